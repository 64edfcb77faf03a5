/*
 * Describes TweenParameters as a record and TweenService as a component. Each registration call
 * takes the type's name and a callback that adds the members to the builder it is handed. The
 * callbacks are generic lambdas, so the builder's type is not spelled out here.
 */
#include "game/foundation/tween/register_tween_types.h"

#include "game/foundation/services/registration.h"
#include "game/foundation/tween/tween_parameters.h"
#include "game/foundation/tween/tween_service.h"

void RegisterTweenTypes() {
    // RegisterTweenAndAudioComponentTypes lists the same six fields under the same names, so a
    // renamed or added field needs the same edit there.
    RegisterRecord<TweenParameters>("TweenParameters", [](auto& t) {
        t.Field("target", &TweenParameters::target)
            .Field("curve", &TweenParameters::curve)
            .Field("duration", &TweenParameters::duration)
            .Field("audioStartEvent", &TweenParameters::audioStartEvent)
            .Field("audioStopEvent", &TweenParameters::audioStopEvent)
            .Field("audioPositionParameter", &TweenParameters::audioPositionParameter);
    });
    // The argument names follow the order of each method's parameters. The same eleven methods are
    // listed in RegisterTweenAndAudioComponentTypes and have to be kept in step.
    RegisterComponent<TweenService>("TweenService", [](auto& t) {
        t.Method("MoveFromTo", &TweenService::MoveFromTo, {"parameters", "from", "to", "localSpace"})
            .Method("MoveTo", &TweenService::MoveTo, {"parameters", "to", "localSpace"})
            .Method("MoveToTransform", &TweenService::MoveToTransform, {"parameters", "endTransform"})
            .Method("MoveInDirection", &TweenService::MoveInDirection,
                    {"parameters", "direction", "distance"})
            .Method("RotateFromTo", &TweenService::RotateFromTo, {"parameters", "from", "to"})
            .Method("RotateTo", &TweenService::RotateTo, {"parameters", "to"})
            .Method("RotateAngleAxis", &TweenService::RotateAngleAxis, {"parameters", "angle", "axis"})
            .Method("RotateThroughAngleAxis", &TweenService::RotateThroughAngleAxis,
                    {"parameters", "angle", "axis"})
            .Method("ScaleTo", &TweenService::ScaleTo, {"parameters", "to"})
            .Method("ScaleFromTo", &TweenService::ScaleFromTo, {"parameters", "from", "to"})
            .Method("TweenCamera", &TweenService::TweenCamera, {"targetCameraGO", "duration"});
    });
}
