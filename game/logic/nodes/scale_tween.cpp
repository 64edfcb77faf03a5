/*
 * Starts a scale tween on the inherited target. A start first checks the target, then picks the
 * service call by scaleType and hands the resulting routine to the base class through RunTween, so
 * this code holds no per-frame logic or progress of its own.
 */
#include "game/logic/nodes/scale_tween.h"

#include "engine/reflect/type_builder.h"
#include "game/foundation/tween/tween_service.h"

namespace GameLogic {

void ScaleTween::OnExecute() {
    if (!CheckTarget()) return;
    TweenService* service = Service();
    engine::Routine routine;
    switch (scaleType) {
        case ScaleType::ScaleTo:
            if (service != nullptr) routine = service->ScaleTo(tweenParameters, to);
            break;
        case ScaleType::ScaleFromTo:
            if (service != nullptr) routine = service->ScaleFromTo(tweenParameters, from, to);
            break;
        default:
            FailUnknownType(static_cast<int>(scaleType));
            return;
    }
    // With no tween service the routine is still default-constructed here, and RunTween gets it
    // just the same. The unknown-type branch has already returned.
    RunTween(std::move(routine));
}

void ScaleTween::RegisterType(engine::TypeBuilder<ScaleTween>& builder) {
    builder.Field("scaleType", &ScaleTween::scaleType)
        .Field("to", &ScaleTween::to)
        .Field("from", &ScaleTween::from);
}

}  // namespace GameLogic
