/*
 * Describes the tween parameters, the tween service and two sound components to the type registry,
 * giving their fields and methods the names by which they are found. Each type has its own check,
 * so one that is already registered is skipped while the others are still added. The service and
 * the sound components state Behaviour as their base; TweenParameters has fields only.
 */
#include "game/foundation/tween/register_tween_and_audio_component_types.h"

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/foundation/sound/floor_trigger_audio.h"
#include "game/foundation/sound/panning_object_audio.h"
#include "game/foundation/tween/tween_parameters.h"
#include "game/foundation/tween/tween_service.h"

namespace {

using engine::Unregistered;

}  // namespace

void RegisterTweenAndAudioComponentTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    // The names are strings written apart from the members they point to, so renaming a member in
    // C++ does not change the name that data must use.
    if (Unregistered<TweenParameters>())
        TypeRegistry::Register<TweenParameters>("TweenParameters", kGameModule)
            .Field("target", &TweenParameters::target)
            .Field("curve", &TweenParameters::curve)
            .Field("duration", &TweenParameters::duration)
            .Field("audioStartEvent", &TweenParameters::audioStartEvent)
            .Field("audioStopEvent", &TweenParameters::audioStopEvent)
            .Field("audioPositionParameter", &TweenParameters::audioPositionParameter);
    // The names in braces label a method's arguments in order, as in MoveFromTo(parameters, from,
    // to, localSpace), so a changed signature needs its list changed too.
    if (Unregistered<TweenService>())
        TypeRegistry::Register<TweenService>("TweenService", kGameModule)
            .Base<Behaviour>()
            .Method("MoveFromTo", &TweenService::MoveFromTo, {"parameters", "from", "to", "localSpace"})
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
    if (Unregistered<FloorTriggerAudio>())
        TypeRegistry::Register<FloorTriggerAudio>("FloorTriggerAudio", kGameModule)
            .Base<Behaviour>()
            .Field("onEvent", &FloorTriggerAudio::onEvent)
            .Field("offEvent", &FloorTriggerAudio::offEvent)
            .Method("ForceSyncWithTrigger", &FloorTriggerAudio::ForceSyncWithTrigger);
    if (Unregistered<PanningObjectAudio>()) {
        // The builder is kept in a variable because PanningObjectAudio adds the rest of its own
        // description through RegisterType, which takes the builder as its argument.
        auto builder = TypeRegistry::Register<PanningObjectAudio>("PanningObjectAudio", kGameModule);
        builder.Base<Behaviour>();
        PanningObjectAudio::RegisterType(builder);
    }
}
