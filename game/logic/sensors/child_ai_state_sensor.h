#pragma once
// ChildAIStateSensor: holds while the child's follow status (of its older follow behaviour) is the one
// named.

#include "engine/core/object.h"
#include "game/characters/ai_child_follow_parent_behaviour.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class AIChildCharacter;

namespace GameLogic {

class ChildAIStateSensor : public Sensor {
  public:
    engine::Ref<AIChildCharacter> childCharacter;
    AIChildFollowParentBehaviour::FollowStatus followStatus =
        AIChildFollowParentBehaviour::FollowStatus::Following;

    /// Without a child: an error line; the sensor then never holds.
    void Start() override;
    bool AreConditionsMet() override;

    static void RegisterType(engine::TypeBuilder<ChildAIStateSensor>& builder);
};

}  // namespace GameLogic
