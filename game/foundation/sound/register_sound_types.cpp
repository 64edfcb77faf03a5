/*
 * Describes the sound classes to the reflection layer under text names, with the fields, methods
 * and argument names that can be reached through it. Types with neither a component nor an asset
 * base go through RegisterRecord, the others through RegisterComponent. Members are listed in a
 * lambda here or, for some classes, in a RegisterType of their own.
 */
#include "game/foundation/sound/register_sound_types.h"

#include "engine/assets/scriptable_object.h"
#include "engine/core/game_object.h"
#include "game/foundation/services/registration.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/sound/audio_setting_text_controller.h"
#include "game/foundation/sound/camera_listener.h"
#include "game/foundation/sound/floor_trigger_audio.h"
#include "game/foundation/sound/ormel_event_link.h"
#include "game/foundation/sound/ormel_event_link_fast_forwarder.h"
#include "game/foundation/sound/ormel_event_link_map.h"
#include "game/foundation/sound/ormel_game_object.h"
#include "game/foundation/sound/ormel_listener.h"
#include "game/foundation/sound/panning_object_audio.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/foundation/sound/soundbank_map.h"

namespace {

using engine::GameObject;
using engine::Overload;

}  // namespace

// The strings are what scene data refers to. Renaming a C++ member does not change its string, and
// changing a string breaks the data that uses the old one.
void RegisterSoundTypes() {
    // The extra {nullptr} gives PostEvent's target a default, so a caller may pass the name alone.
    // Two methods share the name "StopAudio", and Overload picks each by its parameter list: the
    // empty one clears the registered list, the GameObject* one stops the sounds of that object.
    // RegisteredObjects and CurrentSend are not listed.
    RegisterRecord<AudioEventManager>("AudioEventManager", [](auto& t) {
        t.StaticMethod("PostEvent", &AudioEventManager::PostEvent, {"eventName", "target"}, {nullptr})
            .StaticMethod("PostRTPC", &AudioEventManager::PostRTPC, {"parameterName", "value", "target"})
            .StaticMethod("PostRTPCGlobal", &AudioEventManager::PostRTPCGlobal, {"parameterName", "value"})
            .StaticMethod("SetSwitch", &AudioEventManager::SetSwitch,
                          {"switchGroup", "switchState", "target"})
            .StaticMethod("RegisterObject", &AudioEventManager::RegisterObject, {"object"})
            .StaticMethod("SetSendBus", &AudioEventManager::SetSendBus, {"busName"})
            .StaticMethod("SwitchSendBusOnGameObjects", &AudioEventManager::SwitchSendBusOnGameObjects)
            .StaticMethod("StopAudio", Overload<>(&AudioEventManager::StopAudio))
            .StaticMethod("StopAudio", Overload<GameObject*>(&AudioEventManager::StopAudio), {"object"})
            .StaticMethod("ForceStopAllAudioObjects", &AudioEventManager::ForceStopAllAudioObjects)
            .StaticMethod("MuteAudio", &AudioEventManager::MuteAudio, {"object"})
            .StaticMethod("UnmuteAudio", &AudioEventManager::UnmuteAudio, {"object"});
    });
    // Lists the camera lookup by name, so it can also be asked for between scene loads.
    RegisterComponent<CameraListener>("CameraListener", [](auto& t) {
        t.Method("UpdateCurrentCamera", &CameraListener::UpdateCurrentCamera);
    });
    RegisterRecord<SoundbankToScenes>("SoundbankToScenes", [](auto& t) {
        t.Field("soundbankName", &SoundbankToScenes::soundbankName)
            .Field("sceneLists", &SoundbankToScenes::sceneLists);
    });
    // The second template argument makes ScriptableObject the base, so this is an asset and not a
    // behaviour.
    RegisterComponent<SoundbankMap, engine::ScriptableObject>(
        "SoundbankMap", [](auto& t) { t.Field("soundbankToScenes", &SoundbankMap::soundbankToScenes); });
    RegisterComponent<SceneAudio>("SceneAudio");
    // An asset type as well; its four fields are plain data and it has no methods.
    RegisterComponent<OrmelEventLink, engine::ScriptableObject>("OrmelEventLink", [](auto& t) {
        t.Field("scene", &OrmelEventLink::scene)
            .Field("eventName", &OrmelEventLink::eventName)
            .Field("sendInFastForward", &OrmelEventLink::sendInFastForward)
            .Field("fastForwardEventName", &OrmelEventLink::fastForwardEventName);
    });
    RegisterComponent<OrmelEventLinkMap, engine::ScriptableObject>(
        "OrmelEventLinkMap", [](auto& t) { t.Field("eventLinks", &OrmelEventLinkMap::eventLinks); });
    // The flag shouldFastForward is not listed: a caller by name can run the replay, but the
    // request must be set from C++.
    RegisterRecord<OrmelEventLinkFastForwarder>("OrmelEventLinkFastForwarder", [](auto& t) {
        t.StaticMethod("FastForwardUpToCurrentScene",
                       &OrmelEventLinkFastForwarder::FastForwardUpToCurrentScene);
    });
    // No lambda is needed, as this class lists its fields and methods in its own RegisterType.
    RegisterComponent<AudioSettingTextController>("AudioSettingTextController");
    // The two event names are data, while the trigger reference and the last state stay internal.
    // A caller by name can realign that state through ForceSyncWithTrigger.
    RegisterComponent<FloorTriggerAudio>("FloorTriggerAudio", [](auto& t) {
        t.Field("onEvent", &FloorTriggerAudio::onEvent)
            .Field("offEvent", &FloorTriggerAudio::offEvent)
            .Method("ForceSyncWithTrigger", &FloorTriggerAudio::ForceSyncWithTrigger);
    });
    // The class's own RegisterType lists its private rectangle, which it can reach and code here
    // cannot.
    RegisterComponent<PanningObjectAudio>("PanningObjectAudio");
    RegisterComponent<OrmelGameObject>("OrmelGameObject");
    // Has no fields or callable methods beyond the engine callbacks, so the name is all there is
    // to register.
    RegisterComponent<OrmelListener>("OrmelListener");
}
