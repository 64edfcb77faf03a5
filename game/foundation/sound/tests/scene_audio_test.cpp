/*
 * Tests which sound banks a scene loads and drops, and which events mark its start and end. Road
 * sets up two levels that share one bank, and a scene source that puts a new SceneAudio into each
 * loaded scene. Enter switches scenes in game flow's order, and FramesUntilUnloadPass then runs
 * frames until the delayed unloading has happened. The tests compare the engine's call log with
 * loadedLevelBanks, whose content carries over from one scene's SceneAudio to the next.
 */
#include "game/foundation/sound/scene_audio.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/sound/soundbank_map.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

using platform::audio::CallKind;
using platform::audio::CallRecord;

constexpr const char* kForest1 = "scenes/Forest_01.json";
constexpr const char* kForest2 = "scenes/Forest_02.json";
constexpr const char* kCave1 = "scenes/Cave_01.json";

/// Two levels whose scenes each hold one SceneAudio over one sound-bank map, entered the way game flow
/// enters them (next scene's banks, stop event, forget the objects, load).
struct Road {
    textsound::World w;
    SoundbankMap* banks = w.Asset<SoundbankMap>("SoundbankMap");

    Road() {
        SceneList* forest = w.MakeLevel("Forest", {kForest1, kForest2});
        SceneList* cave = w.MakeLevel("Cave", {kCave1});
        // Forest scenes need Forest.bnk and Shared.bnk, the cave needs Shared.bnk and Cave.bnk.
        // Going from one to the other therefore keeps one bank, adds one and frees one. The
        // expected load order is the order of this list.
        banks->soundbankToScenes = {
            {"Forest.bnk", {forest}}, {"Shared.bnk", {forest, cave}}, {"Cave.bnk", {cave}}};
        engine::SceneManager::SetSceneSource(
            {[](const std::string&) { return true; },
             [this](engine::Scene& scene, const std::string&) {
                 auto* audio =
                     engine::GameObject::CreateInScene("SceneAudio", &scene)->AddComponent<SceneAudio>();
                 audio->soundBankMap = banks;
                 audio->startEvent = "start_" + scene.name;
                 audio->stopEvent = "stop_" + scene.name;
                 audio->decodeBanks = true;
                 return true;
             }});
    }
    // The scene source holds a pointer to this object, so it must be cleared before the object
    // goes; a later load would otherwise call into a destroyed Road.
    ~Road() { engine::SceneManager::SetSceneSource({}); }

    void Enter(const std::string& path) {
        // There is no instance before the first scene, so that scene has to load its own banks.
        // Later switches load them through the instance of the scene being left.
        if (SceneAudio::IsValid()) {
            SceneAudio::Instance()->LoadAudioForScene(path);
            // Posted before StopAudio, while the old scene's object is still known to the audio
            // code.
            SceneAudio::Instance()->SendStopEvent();
            AudioEventManager::StopAudio();
        }
        engine::SceneManager::LoadScene(path);
        w.world.Step();
    }

    std::vector<std::string> Banks(CallKind kind) {
        std::vector<std::string> out;
        for (const CallRecord& call : w.Calls(kind)) out.push_back(call.name);
        return out;
    }
    /// Steps until the scene's unload pass ran; the frames it took.
    int FramesUntilUnloadPass(int limit) {
        // Counts from 1, so the result is the number of steps taken. If the limit runs out first,
        // the result is -1.
        for (int frames = 1; frames <= limit; ++frames) {
            w.world.Step();
            if (SceneAudio::Instance()->unloadPassDone()) return frames;
        }
        return -1;
    }
};

using Names = std::vector<std::string>;

TEST(SceneAudio, FirstSceneLoadsTheGlobalBankThenItsOwnBanksOnce) {
    Road road;
    road.Enter(kForest1);
    EXPECT_EQ(road.Banks(CallKind::LoadBank), (Names{"Varrow_Global.bnk", "Forest.bnk", "Shared.bnk"}));
    for (const CallRecord& call : road.w.Calls(CallKind::LoadBank)) {
        EXPECT_TRUE(call.decodeBank);
        EXPECT_FALSE(call.saveDecodedBank);
    }
    // The global bank is loaded but not listed here, as it belongs to no level.
    EXPECT_EQ(SceneAudio::Instance()->loadedLevelBanks, (Names{"Forest.bnk", "Shared.bnk"}));

    road.w.sound().ClearLog();
    road.Enter(kForest2);
    EXPECT_TRUE(road.Banks(CallKind::LoadBank).empty()) << "a scene whose banks are loaded loads nothing";
    // Enter sends no start event, so the stop event of the scene being left is the only post.
    EXPECT_EQ(road.w.Posts(), Names{"stop_Forest_01@SceneAudio"});
}

TEST(SceneAudio, NextScenesMissingBanksLoadBeforeTheSwitchAndUnneededOnesGoOnceAfterTheDelay) {
    Road road;
    road.Enter(kForest1);
    road.w.sound().ClearLog();
    road.Enter(kCave1);
    EXPECT_EQ(road.Banks(CallKind::LoadBank), Names{"Cave.bnk"});
    // Until the delay has passed, the list holds the banks of both scenes: the new one is appended
    // and nothing is removed yet.
    EXPECT_EQ(SceneAudio::Instance()->loadedLevelBanks, (Names{"Forest.bnk", "Shared.bnk", "Cave.bnk"}));

    // The first frame of the scene already counted one frame time.
    const int frames = road.FramesUntilUnloadPass(400);
    // One is added for the step that Enter already took. The two frames of tolerance absorb
    // rounding when frame times are summed up.
    EXPECT_NEAR((frames + 1) * engine::Time::frameTime(), SceneAudio::kDefaultUnloadDelay,
                2 * engine::Time::frameTime());
    EXPECT_EQ(road.Banks(CallKind::UnloadBank), Names{"Forest.bnk"});
    EXPECT_EQ(SceneAudio::Instance()->loadedLevelBanks, (Names{"Shared.bnk", "Cave.bnk"}));

    // Runs well past the pass, so a pass that repeated itself would show up as a second unload
    // call.
    road.w.world.Step(300);
    EXPECT_EQ(road.Banks(CallKind::UnloadBank).size(), 1u) << "the pass runs once per scene";
    EXPECT_EQ(road.w.sound().LoadedBanks(),
              (std::set<std::string>{"Varrow_Global.bnk", "Shared.bnk", "Cave.bnk"}));
}

TEST(SceneAudio, UnloadPassAlsoDropsTheBankLoadedLast) {
    Road road;
    road.Enter(kForest1);
    // Leaves the list as Forest, Shared, Cave. The next scene is a forest one, so the bank to drop
    // is the last entry, where a loop over a shrinking list could easily miss it.
    SceneAudio::Instance()->LoadAudioForScene(kCave1);
    // Entered without game flow's pre-load (as the settings reset does): Cave.bnk, last in the list,
    // is not needed here.
    road.w.sound().ClearLog();
    AudioEventManager::StopAudio();
    engine::SceneManager::LoadScene(kForest2);
    road.w.world.Step();
    road.FramesUntilUnloadPass(400);
    EXPECT_EQ(road.Banks(CallKind::UnloadBank), Names{"Cave.bnk"});
    EXPECT_EQ(SceneAudio::Instance()->loadedLevelBanks, (Names{"Forest.bnk", "Shared.bnk"}));
}

TEST(SceneAudio, UnloadDelayCountsScaledTime) {
    Road road;
    road.Enter(kForest1);
    // At scale 0 the frames go on but scaled time stands still, so even 600 steps must not bring
    // the pass nearer.
    engine::Time::SetTimeScale(0.0f);
    road.w.world.Step(600);
    EXPECT_FALSE(SceneAudio::Instance()->unloadPassDone());
    engine::Time::SetTimeScale(1.0f);
    // More than 200 further frames shows that the frozen ones were not counted. A pass that does
    // not come gives -1 and fails here too.
    EXPECT_GT(road.FramesUntilUnloadPass(400), 200);
}

TEST(SceneAudio, GameStartupIsPostedOnlyBeforeTheFirstStartEventOfTheProcess) {
    Road road;
    road.Enter(kForest1);
    SceneAudio::Instance()->SendStartEvent();
    road.Enter(kForest2);
    // This call goes to the second scene's instance, so the record that game_startup was posted
    // cannot live in a single SceneAudio.
    SceneAudio::Instance()->SendStartEvent();
    SceneAudio::ResetPauseMenuAudioState();
    EXPECT_EQ(road.w.Posts(),
              (Names{"game_startup@SceneAudio", "start_Forest_01@SceneAudio", "stop_Forest_01@SceneAudio",
                     "start_Forest_02@SceneAudio", "game_pause_state_initialise@SceneAudio"}));
}

TEST(SceneAudio, EmptyStartEventStillPostsGameStartup) {
    textsound::World w;
    auto* audio = w.world.Spawn<SceneAudio>("SceneAudio");
    audio->SendStartEvent();
    audio->SendStopEvent();
    EXPECT_EQ(w.Posts(), Names{"game_startup@SceneAudio"});
}

TEST(SceneAudio, SetUpAppliesTheDefaultBusAndRegistersItsObject) {
    textsound::World w;
    engine::GameObject* object = w.world.Create("SceneAudio");
    // The object is inactive while the component is added, so set-up waits for SetActive(true) and
    // finds defaultSendBus already filled in.
    object->SetActive(false);
    auto* audio = object->AddComponent<SceneAudio>();
    audio->defaultSendBus = "Hall";
    object->SetActive(true);
    EXPECT_EQ(AudioEventManager::RegisteredObjects(), std::vector{object});
    EXPECT_EQ(w.sound().AuxSendValues(object->GetInstanceID()),
              (std::vector{platform::audio::AuxSendValue{
                  platform::audio::SoundEngine::GetIDFromString("Hall"), 1.0f}}));
}

TEST(SceneAudio, BanksOfAMalformedMapAreSkippedWithAnErrorLine) {
    Road road;
    road.w.world.log().ExpectError("names no bank");
    SceneList* forest = road.banks->soundbankToScenes[0].sceneLists[0].Get();
    road.banks->soundbankToScenes.push_back({"", {forest}});
    // The null level is skipped and the forest after it still counts. Forest.bnk is now named
    // twice for this scene: the query returns both entries, but the bank is recorded as loaded
    // once.
    road.banks->soundbankToScenes.push_back({"Forest.bnk", {nullptr, forest}});
    road.Enter(kForest1);
    EXPECT_EQ(SceneAudio::Instance()->GetSoundbanksForScene(kForest1),
              (Names{"Forest.bnk", "Shared.bnk", "Forest.bnk"}));
    EXPECT_EQ(SceneAudio::Instance()->loadedLevelBanks, (Names{"Forest.bnk", "Shared.bnk"}));
}

TEST(SceneAudio, BankThatFailsToLoadIsNotRecorded) {
    Road road;
    road.w.world.log().ExpectError("Shared.bnk");
    road.w.sound().ScriptBankResult("Shared.bnk", platform::audio::BankResult::FileNotFound);
    road.Enter(kForest1);
    EXPECT_EQ(SceneAudio::Instance()->loadedLevelBanks, Names{"Forest.bnk"});
    // Forest.bnk is still needed and Shared.bnk was not recorded, so the pass finds nothing to
    // unload.
    road.FramesUntilUnloadPass(400);
    EXPECT_TRUE(road.Banks(CallKind::UnloadBank).empty());
}

}  // namespace
