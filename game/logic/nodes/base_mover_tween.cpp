/*
 * Gives the tween nodes their shared label, target check, failure report and access to the tween
 * service. The two failure helpers log a line and set Error themselves, so a derived node only has
 * to return.
 */
#include "game/logic/nodes/base_mover_tween.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/tween/tween_service.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

std::string BaseMoverTween::InfoWithTarget(const char* kind) const {
    std::string text = kind;
    // A kind of "Move" with a target on "Door" reads "Move", then "Door" on a second line.
    if (const engine::Transform* target = tweenParameters.target.Get())
        text += "\n" + target->gameObject()->name;
    return text;
}

bool BaseMoverTween::CheckTarget() {
    if (tweenParameters.target) return true;
    D::Error("Sequencer", info(), ": the tween has no target; set the target of its tween parameters", this);
    status = Status::Error;
    return false;
}

void BaseMoverTween::FailUnknownType(int value) {
    D::Error("Sequencer", info(), ": unknown tween type", value, this);
    status = Status::Error;
}

TweenService* BaseMoverTween::Service() {
    // Validity is tested before Instance is touched, so a scene with no live service yields null.
    return TweenService::IsValid() ? TweenService::Instance().Get() : nullptr;
}

void BaseMoverTween::RegisterType(engine::TypeBuilder<BaseMoverTween>& builder) {
    builder.Field("tweenParameters", &BaseMoverTween::tweenParameters);
}

}  // namespace GameLogic
