#pragma once
// AnimationStartOffset: starts its object's default clip at a random time between 0 and the clip's
// length (both ends possible), so copies of one looping animation run out of step. A missing clip
// player, default clip or clip state is one error line, and nothing plays.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

namespace engine {
class Animation;
}

class AnimationStartOffset : public engine::Behaviour {
  public:
    /// None: the object's own clip player, taken at the start step.
    engine::Ref<engine::Animation> animationComponent;

    void Start() override;

    static void RegisterType(engine::TypeBuilder<AnimationStartOffset>& builder);
};
