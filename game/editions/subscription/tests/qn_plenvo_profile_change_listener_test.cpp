// The profile-change listener's language preference, its analytics calls, and the launcher and switch
// without the services they expect.

#include "game/editions/subscription/qn_plenvo_profile_change_listener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/io/player_prefs.h"
#include "engine/ui/image.h"
#include "game/editions/analytics/analytics_provider.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/editions/subscription/plenvo_launcher.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/shared_player_prefs.h"
#include "game/foundation/text/game_text_service.h"
#include "game/front-end/host/ui_service.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/text_and_sound_fixture.h"
#include "testkit/test_world.h"

namespace {

// A profile language tag and the game language expected both from the mapping and in the player's
// stored preference.
struct Row {
    const char* code;
    TextLanguage stored;
};

// Runs in two parts: first a report with no text service present, then the whole table with one.
// The table mixes regional variants, a plain code, an unknown code and a known but unsupported
// language.
TEST(QNPlenvoProfileChangeListener, StoresTheProfileLanguageForThePlayerAndHasTheTextServiceApplyIt) {
    const Row rows[] = {
        {"es", TextLanguage::SpanishLatam},
        {"es-ES", TextLanguage::Spanish},
        {"es-AD", TextLanguage::Spanish},
        {"es-419", TextLanguage::SpanishLatam},
        {"pt", TextLanguage::BrazilianPortuguese},
        {"pt-BR", TextLanguage::BrazilianPortuguese},
        {"pt-PT", TextLanguage::IberianPortuguese},
        {"pt-MO", TextLanguage::IberianPortuguese},
        // Simplified Chinese is not among the edition's languages.
        {"zh-Hans", TextLanguage::ChineseTraditional},
        {"zh-Hant", TextLanguage::ChineseTraditional},
        {"fr-CA", TextLanguage::French},
        {"fr-FR", TextLanguage::French},
        {"en-GB", TextLanguage::English},
        {"sw", TextLanguage::English},
        {"ja", TextLanguage::Japanese},
        // Russian has a locale code but is not a supported language.
        {"ru", TextLanguage::English},
    };
    testkit::TestWorld world;
    // Shared preferences are kept per player under the id as a prefix, so with p7 the language is
    // stored as p7_PLENVO_LANGUAGE.
    engine::PlayerPrefs::SetString(SharedPlayerPrefs::kPlayerIdKey, "p7");
    for (const Row& row : rows) textsound::AddTable(row.stored, row.stored);
    auto* listener = world.Spawn<QNPlenvoProfileChangeListener>("Listener");
    // Announced before the step, because Start runs in it and logs the error. With no handler in
    // this world, the test delivers the reports by calling the listener directly.
    world.log().ExpectError("no profile handler to listen to");
    world.Step();

    // Without a text service the preference is stored and nothing else happens.
    listener->ProfileLocaleChanged("ja");
    // The default of -1 makes a missing preference differ from the expected language value.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("p7_PLENVO_LANGUAGE", -1),
              static_cast<int>(TextLanguage::Japanese));

    // Added only now, so that the report above really ran without a text service.
    GameStart::AddGameTextService();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(QNPlenvoProfileChangeListener::LanguageOfProfile(row.code), row.stored);
        // Korean is not expected by any row. Without this reset, a row such as "pt-BR" could pass
        // on the language left by "pt" before it, even if nothing was applied.
        GameTextService::currentLanguage = TextLanguage::Korean;
        listener->ProfileLocaleChanged(row.code);
        EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges()) << "flushed at once";
        EXPECT_EQ(engine::PlayerPrefs::GetInt("p7_PLENVO_LANGUAGE", -1), static_cast<int>(row.stored));
        EXPECT_EQ(GameTextService::currentLanguage, row.stored) << "applied at once";
    }
}

// Records only session starts and stops, in order. Events are ignored because the listener sends
// none through these two calls.
struct Calls : AnalyticsProvider {
    std::vector<std::string> lines;
    void StartSession(std::string_view id) override { lines.push_back("session " + std::string(id)); }
    void LogEvent(std::string_view) override {}
    void LogEventWithVars(std::string_view, const std::vector<std::string>&) override {}
    void Stop() override { lines.push_back("stop"); }
};

TEST(QNPlenvoProfileChangeListener, StartsAndStopsAnalyticsWithThePlayerId) {
    testkit::TestWorld world;
    auto calls = std::make_shared<Calls>();
    GameAnalytics::SetAnalyticsProvider(calls);
    // A plain local object is enough: Start is not run, and the two analytics methods use no state
    // of the listener.
    QNPlenvoProfileChangeListener listener;
    listener.StartAnalytics("p1");
    listener.StopAnalytics();
    EXPECT_EQ(calls->lines, (std::vector<std::string>{"session p1", "stop"}));
    // The provider is held globally, so it is removed before the test ends. The call after it then
    // checks that a missing provider is tolerated.
    GameAnalytics::SetAnalyticsProvider(nullptr);
    listener.StartAnalytics("p1");  // no provider: nothing to reach
}

/// A level map that opens a splash scene; every scene build is counted.
struct BareScene {
    testkit::TestWorld world;
    std::vector<std::string> loads;
    BareScene() {
        // The second function stands in for building a scene: it notes the path and reports
        // success, so the size of the list is the number of loads.
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  loads.push_back(path);
                                                  return true;
                                              }});
        auto* map = testkit::MakeAsset<LevelMap>("LevelMap");
        map->splashScreen = "Splash";
        auto* flow = world.Spawn<GameFlowService>("GameFlowService");
        flow->levelMap = map;
        flow->enableStartSequence = false;  // the launcher scene plays no title card
    }
    // The installed function holds this object's address. Left in place, a later scene load would
    // write into a destroyed list.
    ~BareScene() { engine::SceneManager::SetSceneSource({}); }
};

// Each missing part must be reported and then passed over. The hand-over happens in the first step
// and the load itself in the next, which is why the two are checked separately.
TEST(PlenvoLauncher, WithoutCloudServiceHandlerOrFaderItLoadsTheFirstSceneAtOnce) {
    BareScene s;
    s.world.log().ExpectError("no splash fader");
    s.world.log().ExpectError("no profile handler");
    s.world.log().ExpectError("no cloud service");
    auto* launcher = s.world.Spawn<PlenvoLauncher>("PlenvoLauncher");
    s.world.Step();
    EXPECT_TRUE(launcher->handedOver()) << "in its start step";
    s.world.Step();  // the load, which takes the launcher with its scene
    EXPECT_EQ(s.loads.size(), 1u);
}

TEST(QNPlenvoProfileChangeListener, ASwitchWithoutUiCloudOrProgressStillReachesTheFirstScene) {
    BareScene s;
    s.world.log().ExpectError("no profile handler to listen to");
    s.world.log().ExpectError("no player progress service");
    s.world.log().ExpectError("no UI service in the scene");
    s.world.log().ExpectError("no cloud service");
    auto* listener = s.world.Spawn<QNPlenvoProfileChangeListener>("Listener");
    // The load removes the scene's objects, and the listener must survive it to be asked for its
    // state afterwards.
    engine::GameObject::DontDestroyOnLoad(listener->gameObject());
    s.world.Step();
    // With no fade to await and no slots to ask, this call already runs the reset and the
    // completion, and stops at the one-frame wait. The steps below cover that frame and the load.
    listener->ProfileChanged("p2", "p1");
    s.world.Step(3);
    EXPECT_FALSE(listener->switching());
    EXPECT_EQ(s.loads.size(), 1u);
}

// Covers the recovery in OnDestroy, which matters because the progress service outlives the
// listener and would otherwise keep refusing to save.
TEST(QNPlenvoProfileChangeListener, DestroyedDuringASwitchItTurnsSavingBackOn) {
    BareScene s;
    s.world.log().ExpectError("no profile handler to listen to");
    // Allowed and not required, since the switch is stopped during its fade, before it looks for
    // the cloud service.
    s.world.log().AllowError("no cloud service");
    s.world.log().ExpectError("destroyed during a profile switch");
    auto* progress = s.world.Spawn<PlayerProgressService>("Progress");
    // A UI host, so that the switch is still fading when its object goes.
    auto* host = s.world.Spawn<UIService>("UI");
    host->fadeImage = engine::GameObject::Create("Fade", host->transform())->AddComponent<engine::Image>();
    auto* listener = s.world.Spawn<QNPlenvoProfileChangeListener>("Listener");
    s.world.Step();
    listener->ProfileChanged("p2", "p1");
    // Holds without a step in between, as the switch turns saving off before its first yield.
    EXPECT_TRUE(progress->DisableSaving);
    engine::Object::Destroy(listener);
    s.world.Step(3);
    EXPECT_FALSE(progress->DisableSaving);
    // The coroutine ended with its object, so it never came to loading the first scene.
    EXPECT_TRUE(s.loads.empty());
}

}  // namespace
