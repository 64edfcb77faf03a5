/*
 * Checks how the audio event manager keeps its list of registered objects, applies the reverb send
 * and passes events, parameters and switches to the middleware. Each test builds an Emitters
 * scene, acts through the manager's static functions and then reads the recorded middleware calls,
 * the posts or the list. Order matters in the expectations: the list and the calls that walk it
 * follow the order of registration, with the scene audio object first when its set-up registered
 * it.
 */
#include "game/foundation/sound/audio_event_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/sound/scene_audio.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

using platform::audio::AuxSendValue;
using platform::audio::CallKind;
using platform::audio::CallRecord;
using platform::audio::SoundEngine;

// Built from the name's ID, so expectations can name a bus while the middleware's records hold a
// number.
AuxSendValue Bus(const char* name) {
    return {SoundEngine::GetIDFromString(name), 1.0f};
}

/// A scene with its SceneAudio (reverb "Hall") and two emitters; the log starts after the set-up.
struct Emitters {
    textsound::World w;
    SceneAudio* sceneAudio = nullptr;
    engine::GameObject* door = nullptr;
    engine::GameObject* lamp = nullptr;

    explicit Emitters(bool withSceneAudio = true) {
        if (withSceneAudio) {
            engine::GameObject* object = w.world.Create("SceneAudio");
            sceneAudio = object->AddComponent<SceneAudio>();
        }
        door = w.world.Create("Door");
        lamp = w.world.Create("Lamp");
        if (sceneAudio) sceneAudio->defaultSendBus = "Hall";
        // Set-up ran inside AddComponent with defaultSendBus still empty, so filling the field
        // above comes too late to reach the manager and the bus is set directly.
        AudioEventManager::SetSendBus("Hall");
        w.sound().ClearLog();
    }

    /// (object, bus) of every aux-send call, in order.
    std::vector<std::string> Sends() {
        std::vector<std::string> out;
        // Reading the first send with at(0) throws on a call without sends, which fails the test
        // rather than passing over it.
        for (const CallRecord& call : w.Calls(CallKind::SetAuxSends))
            out.push_back(call.objectName + ":" + std::to_string(call.auxSends.at(0).auxBusId));
        return out;
    }
    std::string Send(const char* object, const char* bus) {
        return std::string(object) + ":" + std::to_string(Bus(bus).auxBusId);
    }
};

// An empty name holds back just the post: the door still joins the list behind the scene audio
// object and gets its send.
TEST(AudioEventManager, EmptyEventNameRegistersAndAppliesTheSendButPostsNothing) {
    Emitters e;
    AudioEventManager::PostEvent("", e.door);
    EXPECT_EQ(AudioEventManager::RegisteredObjects(), (std::vector{e.sceneAudio->gameObject(), e.door}));
    EXPECT_EQ(e.Sends(), std::vector{e.Send("Door", "Hall")});
    EXPECT_TRUE(e.w.Posts().empty());
}

TEST(AudioEventManager, EventWithoutTargetPostsOnTheSceneAudioObject) {
    Emitters e;
    // Empties the list that set-up filled, so the scene audio object found there at the end can
    // have come from the post alone.
    AudioEventManager::StopAudio();
    AudioEventManager::PostEvent("music_start");
    EXPECT_EQ(e.w.Posts(), std::vector<std::string>{"music_start@SceneAudio"});
    EXPECT_EQ(AudioEventManager::RegisteredObjects(), std::vector{e.sceneAudio->gameObject()});
}

TEST(AudioEventManager, EventWithoutTargetOrSceneAudioLogsTheServiceMissOnly) {
    Emitters e(false);
    // The one error comes from the service lookup; the manager adds no warning of its own and
    // makes no middleware call for the missing target.
    e.w.world.log().ExpectError("Service is null!");
    AudioEventManager::PostEvent("music_start");
    EXPECT_EQ(e.w.world.log().Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(e.w.world.log().Count(engine::LogLevel::Warning), 0);
    EXPECT_TRUE(e.w.sound().CallLog().empty());
    EXPECT_TRUE(AudioEventManager::RegisteredObjects().empty());
}

TEST(AudioEventManager, PostingTwiceKeepsOneEntryAndAppliesTheSendTwice) {
    Emitters e;
    AudioEventManager::PostEvent("door_open", e.door);
    AudioEventManager::PostEvent("door_close", e.door);
    EXPECT_EQ(AudioEventManager::RegisteredObjects(), (std::vector{e.sceneAudio->gameObject(), e.door}));
    EXPECT_EQ(e.Sends(), (std::vector{e.Send("Door", "Hall"), e.Send("Door", "Hall")}));
    EXPECT_EQ(e.w.Posts(), (std::vector<std::string>{"door_open@Door", "door_close@Door"}));
}

TEST(AudioEventManager, NewSendBusReachesOldObjectsOnlyWhenSwitched) {
    Emitters e;
    AudioEventManager::RegisterObject(e.door);
    AudioEventManager::RegisterObject(e.lamp);
    const auto sceneAudioId = e.sceneAudio->gameObject()->GetInstanceID();

    AudioEventManager::SetSendBus("Cave");
    // Changing the bus alone touches no registered object, so the door keeps Hall until the switch
    // below visits the list.
    EXPECT_EQ(e.w.sound().AuxSendValues(e.door->GetInstanceID()), std::vector{Bus("Hall")});

    engine::GameObject* torch = e.w.world.Create("Torch");
    AudioEventManager::RegisterObject(torch);
    EXPECT_EQ(e.w.sound().AuxSendValues(torch->GetInstanceID()), std::vector{Bus("Cave")}) << "at once";

    e.w.sound().ClearLog();
    AudioEventManager::SwitchSendBusOnGameObjects();
    EXPECT_EQ(e.Sends(), (std::vector{e.Send("SceneAudio", "Cave"), e.Send("Door", "Cave"),
                                      e.Send("Lamp", "Cave"), e.Send("Torch", "Cave")}));
    EXPECT_EQ(e.w.sound().AuxSendValues(sceneAudioId), std::vector{Bus("Cave")});
}

TEST(AudioEventManager, StopAudioForgetsObjectsWithoutStoppingTheirSounds) {
    Emitters e;
    AudioEventManager::PostEvent("hum", e.lamp);
    // Called without an object, this empties the list and stops nothing, so the next two calls
    // have no object to visit and hum keeps its one playing ID.
    AudioEventManager::StopAudio();
    AudioEventManager::ForceStopAllAudioObjects();
    AudioEventManager::SwitchSendBusOnGameObjects();
    EXPECT_TRUE(e.w.Calls(CallKind::StopAll).empty());
    EXPECT_EQ(e.w.sound().PlayingIds(e.lamp->GetInstanceID()).size(), 1u);
    EXPECT_EQ(e.Sends().size(), 1u) << "only the post's own registration applied a send";
}

TEST(AudioEventManager, ForceStopStopsEveryRegisteredObjectInOrderAndKeepsTheList) {
    Emitters e;
    AudioEventManager::PostEvent("hum", e.lamp);
    AudioEventManager::PostEvent("creak", e.door);
    AudioEventManager::ForceStopAllAudioObjects();
    std::vector<std::string> stopped;
    for (const CallRecord& call : e.w.Calls(CallKind::StopAll)) stopped.push_back(call.objectName);
    // Lamp precedes Door because it posted first, although the door was created first.
    EXPECT_EQ(stopped, (std::vector<std::string>{"SceneAudio", "Lamp", "Door"}));
    EXPECT_TRUE(e.w.sound().PlayingIds(e.door->GetInstanceID()).empty());
    EXPECT_EQ(AudioEventManager::RegisteredObjects().size(), 3u);
}

TEST(AudioEventManager, ObjectDestroyedMidSceneIsNeverPassedToTheMiddleware) {
    Emitters e;
    AudioEventManager::PostEvent("hum", e.lamp);
    AudioEventManager::PostEvent("creak", e.door);
    engine::Object::Destroy(e.lamp);
    // The step carries out the destruction before the log is cleared, so what follows records just
    // the calls made after the lamp is gone.
    e.w.world.Step();
    e.w.sound().ClearLog();

    AudioEventManager::SwitchSendBusOnGameObjects();
    AudioEventManager::ForceStopAllAudioObjects();
    AudioEventManager::RegisterObject(e.door);
    for (const CallRecord& call : e.w.sound().CallLog()) {
        EXPECT_NE(call.objectName, "Lamp") << ToString(call);
        EXPECT_TRUE(call.accepted) << ToString(call);
    }
    EXPECT_EQ(e.w.world.log().Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(AudioEventManager::RegisteredObjects(), (std::vector{e.sceneAudio->gameObject(), e.door}));
}

TEST(AudioEventManager, ParametersAndSwitchesNeitherRegisterNorDefaultTheirTarget) {
    Emitters e;
    // The list is emptied first so that a registration would show. Of the nine calls below, three
    // get through: the named parameter on the door, the named global one, and the first switch.
    // That gives the counts of 2 and 1 further down.
    AudioEventManager::StopAudio();
    AudioEventManager::PostRTPC("mover_speed", 0.5f, e.door);
    AudioEventManager::PostRTPC("mover_speed", 0.5f, nullptr);
    AudioEventManager::PostRTPC("", 0.5f, e.door);
    AudioEventManager::PostRTPCGlobal("music_level", 0.25f);
    AudioEventManager::PostRTPCGlobal("", 0.25f);
    AudioEventManager::SetSwitch("mover_direction", "towards_max", e.door);
    // An empty value is dropped too; passing it on would replace towards_max, which is read back
    // below.
    AudioEventManager::SetSwitch("mover_direction", "", e.door);
    AudioEventManager::SetSwitch("", "towards_min", e.door);
    AudioEventManager::SetSwitch("mover_direction", "towards_min", nullptr);

    EXPECT_TRUE(AudioEventManager::RegisteredObjects().empty());
    EXPECT_EQ(e.w.sound().GetRTPCValue("mover_speed", e.door->GetInstanceID()), 0.5f);
    EXPECT_EQ(e.w.sound().GetRTPCValue("music_level"), 0.25f);
    EXPECT_EQ(e.w.sound().GetSwitch("mover_direction", e.door->GetInstanceID()), "towards_max");
    EXPECT_EQ(e.w.Calls(CallKind::SetRTPCValue).size(), 2u);
    EXPECT_EQ(e.w.Calls(CallKind::SetSwitch).size(), 1u);
    // The null target earlier must not fall back to the scene audio object, as PostEvent does
    // without a target.
    EXPECT_EQ(e.w.sound().GetRTPCValue("mover_speed", e.sceneAudio->gameObject()->GetInstanceID()),
              std::nullopt);
}

TEST(AudioEventManager, MuteAndUnmutePostTheirOwnEventsWithoutRegistering) {
    Emitters e;
    AudioEventManager::StopAudio();
    AudioEventManager::MuteAudio(e.door);
    AudioEventManager::UnmuteAudio(e.door);
    // A scene audio object exists, yet a null target posts nothing: muting has no fallback.
    AudioEventManager::MuteAudio(nullptr);
    EXPECT_EQ(e.w.Posts(), (std::vector<std::string>{"MuteAudioEvent@Door", "UnmuteAudioEvent@Door"}));
    EXPECT_TRUE(AudioEventManager::RegisteredObjects().empty());
}

}  // namespace
