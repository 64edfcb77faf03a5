/*
 * Picks the tween service call that matches the move type and hands the resulting routine to
 * RunTween(). The target check comes first, and each error path returns before RunTween(), so
 * nothing is started for a node that is set up wrongly.
 */
#include "game/logic/nodes/move_tween.h"

#include "engine/reflect/type_builder.h"
#include "game/foundation/tween/tween_service.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void MoveTween::OnExecute() {
    if (!CheckTarget()) return;
    TweenService* service = Service();
    // Stays empty when there is no service, because each case below skips its call then.
    // RunTween() is still reached with the empty routine.
    engine::Routine routine;
    switch (moveType) {
        case MoveType::MoveToPosition:
            if (service != nullptr) routine = service->MoveTo(tweenParameters, toPosition, localSpace);
            break;
        case MoveType::MoveFromToPosition:
            if (service != nullptr)
                routine = service->MoveFromTo(tweenParameters, fromPosition, toPosition, localSpace);
            break;
        case MoveType::MoveToTransform:
            // Checked before the service, so a missing transform is reported even in a scene that
            // has no tween service.
            if (!toTransform) {
                D::Error("Sequencer", info(), ": MoveToTransform has no toTransform; set it on the node",
                         this);
                status = Status::Error;
                return;
            }
            if (service != nullptr) routine = service->MoveToTransform(tweenParameters, toTransform.Get());
            break;
        case MoveType::MoveInDirection:
            if (service != nullptr) routine = service->MoveInDirection(tweenParameters, direction, distance);
            break;
        // Reached only by a value outside the four types, such as 9; the number is passed on for
        // the report.
        default:
            FailUnknownType(static_cast<int>(moveType));
            return;
    }
    RunTween(std::move(routine));
}

void MoveTween::RegisterType(engine::TypeBuilder<MoveTween>& builder) {
    builder.Field("moveType", &MoveTween::moveType)
        .Field("localSpace", &MoveTween::localSpace)
        .Field("fromPosition", &MoveTween::fromPosition)
        .Field("toPosition", &MoveTween::toPosition)
        .Field("toTransform", &MoveTween::toTransform)
        .Field("direction", &MoveTween::direction)
        .Field("distance", &MoveTween::distance);
}

}  // namespace GameLogic
