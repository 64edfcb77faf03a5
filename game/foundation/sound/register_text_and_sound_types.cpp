/*
 * Registers the text types and then a set of sound types with the type registry, through one entry
 * point. Each type is guarded by an Unregistered test, so one that is already in the registry is
 * left as it is and the entry point can share types with other registration code. A registration
 * gives the base class first where there is one, then the fields and methods. Classes with a
 * RegisterType of their own receive the builder and add their members themselves.
 */
#include "game/foundation/sound/register_text_and_sound_types.h"

#include "engine/assets/scriptable_object.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/sound/audio_setting_text_controller.h"
#include "game/foundation/sound/camera_listener.h"
#include "game/foundation/sound/ormel_event_link.h"
#include "game/foundation/sound/ormel_event_link_fast_forwarder.h"
#include "game/foundation/sound/ormel_event_link_map.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/foundation/sound/soundbank_map.h"
#include "game/foundation/text/game_text.h"
#include "game/foundation/text/game_text_collection.h"
#include "game/foundation/text/game_text_service.h"

namespace {

using engine::GameObject;
using engine::Overload;
using engine::TypeRegistry;

using engine::Unregistered;

// The guards are separate for each type, so a type registered elsewhere does not keep the rest
// from being added.
void RegisterTextTypes() {
    using FontType = GameTextCollection::FontType;
    using FontTypePair = GameTextCollection::FontTypePair;
    // The guard also saves building the list of entries when the enum is already known.
    if (Unregistered<TextLanguage>()) {
        std::vector<engine::EnumEntry> values;
        // Takes the names from ToString and the numbers from the loop: a count of 3 would give
        // entries 0, 1 and 2. This relies on the languages being numbered from 0 without gaps, and
        // a new language is picked up once kTextLanguageCount covers it.
        for (std::int32_t number = 0; number < kTextLanguageCount; ++number)
            values.push_back({std::string(ToString(static_cast<TextLanguage>(number))), number});
        TypeRegistry::RegisterEnum<TextLanguage>("TextLanguage", kGameModule, std::move(values));
    }
    // Unlike the languages, these names and numbers are written out by hand, so a change to
    // FontType must be repeated here. An entry left out would have no name in the registry.
    if (Unregistered<FontType>())
        TypeRegistry::RegisterEnum<FontType>(
            "GameTextCollection.FontType", kGameModule,
            {{"TitleDecorative", 0}, {"TitleRegular", 1}, {"TitleLight", 2}, {"NormalFont", 3}});
    // A nested type is registered under a dotted name that includes its outer class; the short
    // alias exists only inside this function.
    if (Unregistered<FontTypePair>())
        TypeRegistry::Register<FontTypePair>("GameTextCollection.FontTypePair", kGameModule)
            .Field("type", &FontTypePair::type)
            .Field("font", &FontTypePair::font);
    // A plain record: it names no base class, unlike the collection below.
    if (Unregistered<GameTextContent>())
        TypeRegistry::Register<GameTextContent>("GameTextContent", kGameModule)
            .Field("id", &GameTextContent::id)
            .Field("text", &GameTextContent::text);
    // The ScriptableObject base makes the collection an asset. Its two lookups are callable by
    // name, with "id" and "fontType" as the argument names.
    if (Unregistered<GameTextCollection>())
        TypeRegistry::Register<GameTextCollection>("GameTextCollection", kGameModule)
            .Base<engine::ScriptableObject>()
            .Field("language", &GameTextCollection::language)
            .Field("fontTypes", &GameTextCollection::fontTypes)
            .Field("textContents", &GameTextCollection::textContents)
            .Method("GetText", &GameTextCollection::GetText, {"id"})
            .Method("GetFont", &GameTextCollection::GetFont, {"fontType"});
    // GetDeviceLanguage and SaveLanguagePref are static and need no service object; the methods
    // registered with Method are called on an instance.
    if (Unregistered<GameTextService>())
        TypeRegistry::Register<GameTextService>("GameTextService", kGameModule)
            .Base<engine::Behaviour>()
            .Field("nonBoldingLanguages", &GameTextService::nonBoldingLanguages)
            .Method("SetDefaultLanguage", &GameTextService::SetDefaultLanguage)
            .Method("ForceLanguage", &GameTextService::ForceLanguage, {"language"})
            .Method("GetText", &GameTextService::GetText, {"id"})
            .Method("AllowBolding", &GameTextService::AllowBolding)
            .StaticMethod("GetDeviceLanguage", &GameTextService::GetDeviceLanguage)
            .StaticMethod("SaveLanguagePref", &GameTextService::SaveLanguagePref, {"textLanguage"});
    // The builder gets a name here because it is used twice: once for the base class, then by
    // GameText::RegisterType, which adds the members.
    if (Unregistered<GameText>()) {
        auto builder = TypeRegistry::Register<GameText>("GameText", kGameModule);
        builder.Base<engine::Behaviour>();
        GameText::RegisterType(builder);
    }
}

// Local to this source file through the unnamed namespace, and separate from the global function
// of the same name. Declaring that one here too, by including its header, would make the call at
// the end ambiguous. This list is also the shorter one: it has no FloorTriggerAudio,
// PanningObjectAudio, OrmelGameObject or OrmelListener.
void RegisterSoundTypes() {
    // The default of nullptr lets a caller by name post an event without a target, which then goes
    // to the scene audio object. The argument names follow the order of the C++ parameters and
    // must be changed together with them. The two StopAudio entries differ by parameter list
    // alone, so each needs its Overload to tell the compiler which function is meant.
    if (Unregistered<AudioEventManager>())
        TypeRegistry::Register<AudioEventManager>("AudioEventManager", kGameModule)
            .StaticMethod("PostEvent", &AudioEventManager::PostEvent, {"eventName", "target"}, {nullptr})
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
    // The Behaviour base has to be stated here, since this direct form takes it from the Base
    // call.
    if (Unregistered<CameraListener>())
        TypeRegistry::Register<CameraListener>("CameraListener", kGameModule)
            .Base<engine::Behaviour>()
            .Method("UpdateCurrentCamera", &CameraListener::UpdateCurrentCamera);
    // Registered without a base class, as a record of two fields.
    if (Unregistered<SoundbankToScenes>())
        TypeRegistry::Register<SoundbankToScenes>("SoundbankToScenes", kGameModule)
            .Field("soundbankName", &SoundbankToScenes::soundbankName)
            .Field("sceneLists", &SoundbankToScenes::sceneLists);
    // An asset with a single field and no methods listed.
    if (Unregistered<SoundbankMap>())
        TypeRegistry::Register<SoundbankMap>("SoundbankMap", kGameModule)
            .Base<engine::ScriptableObject>()
            .Field("soundbankToScenes", &SoundbankMap::soundbankToScenes);
    // The base is set first, then SceneAudio::RegisterType receives the same builder for the
    // members.
    if (Unregistered<SceneAudio>()) {
        auto builder = TypeRegistry::Register<SceneAudio>("SceneAudio", kGameModule);
        builder.Base<engine::Behaviour>();
        SceneAudio::RegisterType(builder);
    }
    // The field strings match the C++ names one for one. Both fast-forward fields are included,
    // although the replay of a whole level does not read them.
    if (Unregistered<OrmelEventLink>())
        TypeRegistry::Register<OrmelEventLink>("OrmelEventLink", kGameModule)
            .Base<engine::ScriptableObject>()
            .Field("scene", &OrmelEventLink::scene)
            .Field("eventName", &OrmelEventLink::eventName)
            .Field("sendInFastForward", &OrmelEventLink::sendInFastForward)
            .Field("fastForwardEventName", &OrmelEventLink::fastForwardEventName);
    // Only the list is reachable by name; GetEventLinksUpToScene is left to C++ callers such as
    // the replay.
    if (Unregistered<OrmelEventLinkMap>())
        TypeRegistry::Register<OrmelEventLinkMap>("OrmelEventLinkMap", kGameModule)
            .Base<engine::ScriptableObject>()
            .Field("eventLinks", &OrmelEventLinkMap::eventLinks);
    // No base and no fields: the type serves as a name under which its static replay method can be
    // called.
    if (Unregistered<OrmelEventLinkFastForwarder>())
        TypeRegistry::Register<OrmelEventLinkFastForwarder>("OrmelEventLinkFastForwarder", kGameModule)
            .StaticMethod("FastForwardUpToCurrentScene",
                          &OrmelEventLinkFastForwarder::FastForwardUpToCurrentScene);
    // Passing the builder on keeps the member list in one place, next to the class, whichever
    // function registers it.
    if (Unregistered<AudioSettingTextController>()) {
        auto builder =
            TypeRegistry::Register<AudioSettingTextController>("AudioSettingTextController", kGameModule);
        builder.Base<engine::Behaviour>();
        AudioSettingTextController::RegisterType(builder);
    }
}

}  // namespace

// A second call finds the types registered by the first and adds nothing.
void RegisterTextAndSoundTypes() {
    RegisterTextTypes();
    RegisterSoundTypes();
}
