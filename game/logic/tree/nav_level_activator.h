#pragma once
// Growth-stage face switches: each stage of a growing tree has its own group of walkable faces. When
// the growth enters a new stage, only that stage's group stays active; once the scene has run for a
// second, the scene's first stepped character left without a face by the switch is put on the face
// nearest it. NavLevelActivator takes the growth from a tree driver; DEPRECATED_GearedNavActivator is an
// older slider's actuator and takes the length of its target.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/mechanisms/drivers/deprecated_dragger_actuator.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

/// The stage switch both components share.
struct NavStageSwitch {
    /// Activates the growth's stage group alone when the stage changed. The stage is floor(growth),
    /// kept within the groups.
    static void SetLevel(const std::vector<engine::Ref<engine::Transform>>& navGroups, int& lastBucket,
                         float growthAmount);
};

class NavLevelActivator : public engine::Behaviour {
  public:
    /// One object per stage.
    std::vector<engine::Ref<engine::Transform>> navGroups;
    /// -1 so the first SetLevel always switches.
    int lastBucket = -1;

    void SetLevel(float growthAmount);

    static void RegisterType(engine::TypeBuilder<NavLevelActivator>& builder);
};

class DEPRECATED_GearedNavActivator : public DEPRECATED_DraggerActuator {
  public:
    std::vector<engine::Ref<engine::Transform>> navGroups;
    int lastBucket = -1;

    /// Stores the target; the growth is its length.
    void SetTargetPosition(engine::Vector3 targetPosition) override;

    static void RegisterType(engine::TypeBuilder<DEPRECATED_GearedNavActivator>& builder);
};

}  // namespace GameLogic
