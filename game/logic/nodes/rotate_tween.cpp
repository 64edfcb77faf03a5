/*
 * Maps rotateType to one of the tween service's rotation routines and hands the result to
 * RunTween. The node has no Tick of its own.
 */
#include "game/logic/nodes/rotate_tween.h"

#include "engine/reflect/type_builder.h"
#include "game/foundation/tween/tween_service.h"

namespace GameLogic {

void RotateTween::OnExecute() {
    if (!CheckTarget()) return;
    TweenService* service = Service();
    // Stays empty when there is no service; RunTween is still called with it, so that case is left
    // to the base class.
    engine::Routine routine;
    switch (rotateType) {
        case RotateType::RotateTo:
            if (service != nullptr) routine = service->RotateTo(tweenParameters, to);
            break;
        case RotateType::RotateFromTo:
            if (service != nullptr) routine = service->RotateFromTo(tweenParameters, from, to);
            break;
        case RotateType::RotateAngleAxis:
            if (service != nullptr) routine = service->RotateAngleAxis(tweenParameters, angle, to);
            break;
        // Reached by a stored value outside the three kinds. It fails with the raw number and
        // returns before RunTween, so no tween starts.
        default:
            FailUnknownType(static_cast<int>(rotateType));
            return;
    }
    RunTween(std::move(routine));
}

void RotateTween::RegisterType(engine::TypeBuilder<RotateTween>& builder) {
    builder.Field("rotateType", &RotateTween::rotateType)
        .Field("to", &RotateTween::to)
        .Field("from", &RotateTween::from)
        .Field("angle", &RotateTween::angle);
}

}  // namespace GameLogic
