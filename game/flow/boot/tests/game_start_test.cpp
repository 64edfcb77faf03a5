// Boot: the two-frame start-up that builds the persistent services and asks for the launcher scene once
// per process, and the choice of the first scene the player sees.

#include "game/flow/boot/game_start.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/io/application.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/saves/cloud_storage_plugin_callbacks.h"
#include "game/flow/saves/tests/cloud_saves_fixture.h"
#include "game/foundation/sound/camera_listener.h"
#include "game/foundation/sound/ormel_listener.h"
#include "game/foundation/text/game_text_service.h"
#include "game/front-end/photo/social_network_service.h"
#include "platform/audio/sound_engine.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/core/BuildPipeline/build_info.h"
#include "testkit/game/recording_plenvo_sdk.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

using Strings = std::vector<std::string>;

/// The boot scene over the progress tests' level map (L1, L2, L3; front end "s/FrontEnd.json"), with
/// scenes served empty and every load written down.
struct Boot : progress::World {
    // Paths in the order the scene source is asked to build them; it stays empty until a load is
    // really carried out, not when it is merely requested.
    Strings built;

    // The sound engine is reset here because its state outlives a world: without that, a listener
    // left by an earlier test could satisfy the listener checks.
    Boot() {
        saves::AddSimulatedConfig();
        textsound::AddTable(TextLanguage::English, TextLanguage::English);
        platform::audio::SoundEngine::Reset();
        // The first callback says that every path exists; the second notes the path and reports
        // success without adding any objects, so a load changes nothing but the record.
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  built.push_back(path);
                                                  return true;
                                              }});
    }
    // The source's second callback holds this fixture's address, so it must be replaced before the
    // fixture goes, or a later load would write into a dead vector.
    ~Boot() { engine::SceneManager::SetSceneSource({}); }

    // Finds the first component that is a T or derives from it, by dynamic_cast, and gives its
    // position in the object's list, or -1 when there is none.
    template <class T>
    static int IndexOn(const engine::GameObject& object) {
        const auto& list = object.components();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (dynamic_cast<T*>(list[i]) != nullptr) return static_cast<int>(i);
        return -1;
    }
};

// Steps the world frame by frame: the first must leave the services and the listener in place, the
// second only requests the launcher, and the third carries the request out. A second GameStart
// then has to change nothing.
TEST(GameStart, FrameOneBuildsThePersistentServicesInOrderAndFrameTwoAsksForTheLauncherOncePerProcess) {
    Boot w;
    w.world.Spawn<GameStart>("GameStart");
    // A value other than 60, so the frame rate check below passes only if the start-up wrote it.
    engine::Application::SetTargetFrameRate(30);
    w.world.Step();
    engine::GameObject* global = engine::GameObject::Find(GameStart::GLOBAL_COMPONENTS_NAME);
    ASSERT_NE(global, nullptr);
    // Positions of the services in the sequence they must have on the object. Other components may
    // stand between them: 0, 2, 3 would pass, while 0, 3, 2 would fail at the third entry.
    const int order[] = {Boot::IndexOn<CloudStoragePluginCallbacks>(*global),
                         Boot::IndexOn<SocialGamingNetwork>(*global),
                         Boot::IndexOn<TavikCommon::Cloud::Core::CloudService>(*global),
                         Boot::IndexOn<GameAnalytics>(*global),
                         Boot::IndexOn<TimeTracker>(*global),
                         Boot::IndexOn<PlayerProgressService>(*global),
                         Boot::IndexOn<SocialNetworkService>(*global)};
    // The text service only has to be present; its place among the others is not part of the rule.
    EXPECT_GE(Boot::IndexOn<GameTextService>(*global), 0);
    for (std::size_t i = 0; i < std::size(order); ++i) {
        // Needed beside the order check: a missing service gives -1, and any service after it
        // would then compare as greater and pass.
        EXPECT_GE(order[i], 0) << i;
        if (i > 0) {
            EXPECT_GT(order[i], order[i - 1]) << i;
        }
    }
    // Fatal on failure, because the next check goes through the instance.
    ASSERT_NE(PlayerProgressService::Instance(), nullptr);
    EXPECT_NE(PlayerProgressService::Instance()->playerProgressCloudSync->record(), nullptr)
        << "the progress cloud sync found the gaming network's storage";
    // Being in the persistent scene is what keeps the object alive across the launcher load, and
    // so lets the end of the test still use the same pointer.
    EXPECT_EQ(global->scene(), engine::SceneManager::PersistentScene());
    engine::GameObject* listener = engine::GameObject::Find(GameStart::AUDIO_LISTENER_NAME);
    ASSERT_NE(listener, nullptr);
    EXPECT_NE(listener->GetComponent<OrmelListener>(), nullptr);
    EXPECT_NE(listener->GetComponent<CameraListener>(), nullptr);
    EXPECT_EQ(listener->scene(), engine::SceneManager::PersistentScene());
    const auto& sound = platform::audio::SoundEngine::Get();
    EXPECT_EQ(sound.DefaultListener(), listener->GetInstanceID());
    EXPECT_FALSE(sound.IsEnvironmentAware(listener->GetInstanceID()));
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(engine::Application::GetTargetFrameRate(), 60);

    w.world.Step();
    EXPECT_TRUE(w.built.empty()) << "asked for in frame 2, carried out at the next frame start";
    w.world.Step();
    EXPECT_EQ(w.built, Strings{std::string(GameStart::LAUNCHER_SCENE_NAME)});
    EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty()) << "not through the loading scene";

    // A second boot scene in the same process: nothing more is built or loaded.
    const std::size_t components = global->components().size();
    // Three frames cover the one that could build, the one that could request the launcher and the
    // one that would load it, so a repeat would show in the counts.
    w.world.Spawn<GameStart>("GameStart");
    w.world.Step(3);
    EXPECT_EQ(w.built.size(), 1u);
    EXPECT_EQ(global->components().size(), components);
}

// Calls the static set-up directly, with no frame stepped, to show that a repeated call finds the
// service already there instead of adding another.
TEST(GameStart, AddGameTextServiceTwiceGivesOneServiceWithTheSixNeverBoldLanguages) {
    Boot w;
    GameStart::AddGameTextService();
    GameStart::AddGameTextService();
    std::vector<GameTextService*> services;
    GameStart::GetGlobalComponent()->GetComponents(services);
    // Fatal on failure, since the first element is read next.
    ASSERT_EQ(services.size(), 1u);
    std::vector<int> languages;
    // Turned into numbers so a mismatch prints readably; comparing whole vectors also fixes the
    // order and rules out duplicates.
    for (const TextLanguage language : services[0]->nonBoldingLanguages) languages.push_back(int(language));
    EXPECT_EQ(languages, (std::vector<int>{5, 6, 7, 8, 13, 16}));
}

// Each row builds a new world, stores some progress, forgets it in memory, then lets
// LoadFirstScene read it back and choose. The choice is seen through the loading scene's next
// scene, the progress afterwards and the telemetry sent.
TEST(GameStart, LoadFirstSceneReadsTheStoredProgressThenChoosesTheSplashTheFirstLevelOrTheFrontEnd) {
    // What is in the store before the choice. The two unfinished cases are both saved at
    // checkpoint 3, and neither has L1 completed.
    enum class Stored { None, L1Completed, L1HalfPlayed, L2InProgress };
    struct Row {
        const char* name;
        Stored stored;
        const char* splash;
        bool emptyLists;
        bool frontEndListed;
        const char* next;  // the loading scene's next scene
        bool firstTime;    // the first level started with its new-game telemetry
    };
    // The front end is expected as "FrontEnd" when the build record lists its path, and as the
    // plain path when it does not. The splash row expects the splash although L1 is not completed,
    // so the splash is chosen ahead of starting the first level.
    const Row rows[] = {
        {"fresh install", Stored::None, "", false, true, "s/L1a.json", true},
        {"first level half played: started afresh", Stored::L1HalfPlayed, "", false, true, "s/L1a.json",
         true},
        {"first level completed", Stored::L1Completed, "", false, true, "FrontEnd", false},
        {"no levels", Stored::None, "", true, true, "FrontEnd", false},
        {"splash, progress stored", Stored::L2InProgress, "s/Splash.json", false, true, "s/Splash.json",
         false},
        {"front end not in the build", Stored::L1Completed, "", false, false, "s/FrontEnd.json", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Boot w;
        // Declared after the world, so it is destroyed before it; it has to be in place before the
        // choice for the events to be recorded.
        const testkit::InstalledPlenvoSdk sdk;
        // Called directly with no component, so the persistent services exist without stepping a
        // frame; the progress instance is dereferenced below on the strength of this.
        GameStart::FirstGameUpdate(nullptr);
        auto* build = w.Asset<TavikCommon::BuildInfo>("BuildInfo");
        // Names and paths pair up by index, so entry 2 joins "FrontEnd" to its path. In the
        // unlisted row entry 2 keeps the name but has another path, which shows that the lookup
        // goes by path.
        build->levelNames = {"Boot", "Loading", "FrontEnd"};
        build->levelPaths = {"s/Boot.json", "s/Loading.json",
                             row.frontEndListed ? "s/FrontEnd.json" : "s/Other.json"};
        engine::Resources::Add(TavikCommon::BuildInfo::BUILD_INFO_NAME, build);
        PlayerProgressService& progress = *PlayerProgressService::Instance();
        if (row.stored == Stored::L1Completed) progress.CompleteLevel(w.l1);
        if (row.stored == Stored::L1HalfPlayed || row.stored == Stored::L2InProgress) {
            progress.StartLevel(row.stored == Stored::L1HalfPlayed ? w.l1 : w.l2);
            // Any value but the 1 of a fresh start would do: it lets the checks below tell kept
            // progress (3) from a restarted level (1).
            progress.levelsInProgress.back().currentCheckpoint = 3;
        }
        // Saved first and reset after, so whatever the checks find later must have come from the
        // store and not from memory.
        progress.SavePlayerProgress(false);
        progress.ResetSaveData();
        w.map->splashScreen = row.splash;
        if (row.emptyLists) w.map->sceneLists.clear();
        // Announced before the call, and only in the row where the choice has to fall back to the
        // path.
        if (!row.frontEndListed) w.world.log().ExpectError("the build record does not list the front end");

        // Only what the choice itself sends: a completion stored above sends telemetry of its own.
        sdk.sdk->telemetry.events.clear();
        GameStart::LoadFirstScene();
        EXPECT_EQ(LoadingScene::nextSceneToLoad, row.next);
        EXPECT_TRUE(progress.LoadedPlayerProgress);
        EXPECT_EQ(progress.IsLevelComplete("L1"), row.stored == Stored::L1Completed);
        // May be null in rows that do not start the first level, so it is read only inside the
        // branch that first asserts it. For the half-played row the stored 3 must have become 1
        // here.
        const LevelProgress* l1 = progress.GetLevelProgress("L1");
        if (row.firstTime) {
            ASSERT_NE(l1, nullptr);
            EXPECT_EQ(l1->currentCheckpoint, 1) << "a fresh start of the first level";
            EXPECT_TRUE(progress.IsSceneListUnlocked("L1"));
        }
        if (row.stored == Stored::L2InProgress) {
            const LevelProgress* l2 = progress.GetLevelProgress("L2");
            ASSERT_NE(l2, nullptr) << "the splash keeps the stored progress";
            EXPECT_EQ(l2->currentCheckpoint, 3);
        }
        // The new-game pair, in that order, on a start of the first level; nothing at all otherwise.
        Strings sent;
        // Keeps only the event's name, the text before the first space: "a.b x=1" gives "a.b".
        // With no space, find returns npos and substr keeps the whole text.
        for (const std::string& event : sdk.events()) sent.push_back(event.substr(0, event.find(' ')));
        const Strings expected =
            row.firstTime ? Strings{"game.inGame.NewGameStart", "game.inGame.FTUEStart"} : Strings{};
        EXPECT_EQ(sent, expected);
    }
}

}  // namespace

namespace {

// Dirties the boot and loading statics in one world and checks that making the next world puts
// them back to their defaults, with FASTFORWARD as the one exception.
TEST(GameStart, TheEnginesResetBootsAfreshAndLeavesTheReplayFlagToItsSetter) {
    {
        Boot w;
        w.world.Spawn<GameStart>("GameStart");
        w.world.Step(2);
        // Fatal on failure: if the flags had never been set, finding them false later would prove
        // nothing.
        ASSERT_TRUE(GameStart::firstUpdateRun && GameStart::firstSceneLoaded);
        // Each of these three is the opposite of the value expected after the reset.
        LoadingScene::nextSceneToLoad = "s/L1a.json";
        LoadingScene::ignoreCloudSaving = true;
        LoadingScene::textEnabled = false;
    }
    // Set between the two worlds, so neither the end of the first nor the set-up of the second may
    // clear it without the last check noticing.
    GameStart::FASTFORWARD = true;
    Boot w;
    EXPECT_FALSE(GameStart::firstUpdateRun);
    EXPECT_FALSE(GameStart::firstSceneLoaded);
    EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());
    EXPECT_FALSE(LoadingScene::ignoreCloudSaving);
    EXPECT_TRUE(LoadingScene::textEnabled);
    EXPECT_TRUE(GameStart::FASTFORWARD) << "whoever set it clears it";
    // Put back by hand, because the engine's reset leaves it alone and it would otherwise stay set
    // for later tests in the process.
    GameStart::FASTFORWARD = false;
}

}  // namespace
