// The chunk-complete report of triggers that the level's analytics map names: its set-up at the start
// step, the one event it sends and the counters it moves.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/editions/analytics/analytics_event_map.h"
#include "game/editions/analytics/analytics_provider.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "game/logic/trigger.h"
#include "testkit/game/recording_analytics.h"
#include "testkit/game/trigger_scene.h"

namespace {

using Names = std::vector<std::string>;

using RecordingProvider = testkit::RecordingAnalytics;

// The active scene, the level's scene list and the map entries all share this one string, because
// the match is exact down to letter case.
constexpr const char* kScenePath = "scenes/Forest_02.json";

/// Level "Forest" holding the active scene, whose analytics map names the trigger "trg-bridge" on the
/// object "Bridge" as the end of chunk "Crossing"; the flow, progress and play-time services; and a
/// trigger that fires in the first frame.
struct AnalyticsScene : triggertest::TriggerScene {
    // First, so the assets below can be listed in it.
    std::vector<engine::Ref<engine::Object>> assets;
    // The fixture keeps its own share of the provider, so the tests can read the recorded events
    // after handing it to GameAnalytics.
    std::shared_ptr<RecordingProvider> analytics = std::make_shared<RecordingProvider>();
    AnalyticsEventMap* map = Asset<AnalyticsEventMap>("ForestAnalytics");
    SceneList* level = Asset<SceneList>("Forest");
    LevelMap* levelMap = Asset<LevelMap>("LevelMap");
    GameFlowService* flow = world.Spawn<GameFlowService>("Flow");
    PlayerProgressService* progress = world.Spawn<PlayerProgressService>("GlobalComponents");
    // Sits on the progress service's object, so it has to be declared after progress: members are
    // initialised in the order of their declaration.
    TimeTracker* tracker = progress->gameObject()->AddComponent<TimeTracker>();
    GameLogic::Trigger* trigger = nullptr;
    triggertest::CountingSensor* sensor = nullptr;

    AnalyticsScene() {
        GameAnalytics::SetAnalyticsProvider(analytics);
        // The path must be in place before the first frame, since the trigger's start step
        // compares it with the levels and the map entries.
        engine::SceneManager::GetActiveScene()->path = kScenePath;
        level->scenes = {"scenes/Forest_01.json", kScenePath};
        level->analytics = map;
        // Both entries match the trigger equally well and differ only in the event name, so
        // reading "Crossing" back proves that the first match wins.
        map->analyticsEvents = {{"trg-bridge", "Bridge", kScenePath, "Crossing"},
                                {"trg-bridge", "Bridge", kScenePath, "Later entry"}};
        levelMap->sceneLists = {level};
        flow->levelMap = levelMap;
        flow->enableStartSequence = false;
        trigger = world.Spawn<GameLogic::Trigger>("Bridge");
        trigger->SetId("trg-bridge");
        // The sensor starts out false, so stepping the world runs the start step without firing. A
        // test sets answer to true when it wants the firing.
        sensor = AddSensor(trigger, false);
    }
    ~AnalyticsScene() {
        // The fixture destroys the assets it created. The references are checked first, because an
        // asset may already be gone by then.
        for (const engine::Ref<engine::Object>& asset : assets)
            if (engine::Object* live = asset.Get()) engine::Object::DestroyImmediate(live);
    }

    /// One frame of the given length: the start steps run in the first one.
    void StepSeconds(float seconds) {
        // The maximum is raised along with the frame time, or a frame of 150 s would be cut down
        // to the usual limit. Both values are static, so they are restored after the step for
        // whatever runs next.
        engine::Time::SetMaximumDeltaTime(seconds);
        engine::Time::SetFrameTime(seconds);
        world.Step();
        engine::Time::SetFrameTime(1.0f / 60.0f);
        engine::Time::SetMaximumDeltaTime(engine::Time::kDefaultMaximumDeltaTime);
    }

    // Creates a named asset and records it in assets for the destructor. Member initialisers call
    // it, so it may touch only members declared before them.
    template <class T>
    T* Asset(const char* name) {
        T* asset = engine::Object::Create<T>();
        asset->name = name;
        assets.emplace_back(asset);
        return asset;
    }
};

}  // namespace

// Each case breaks one condition of the match and expects no report at all. The changes run after
// the fixture is built but before the first frame, which is the only moment at which the start
// step can still see them.
TEST(TriggerAnalytics, TheStartStepTakesTheFirstEntryMatchingTheTriggersIdNameAndScene) {
    const struct {
        const char* label;
        void (*change)(AnalyticsScene&);
        const char* eventName;  // empty: no report set up
    } cases[] = {
        {"a match: the first entry", [](AnalyticsScene&) {}, "Crossing"},
        {"no flow service", [](AnalyticsScene& s) { engine::Object::DestroyImmediate(s.flow); }, ""},
        {"no level holds the scene",
         [](AnalyticsScene&) { engine::SceneManager::GetActiveScene()->path = "scenes/Other.json"; }, ""},
        {"the level has no map", [](AnalyticsScene& s) { s.level->analytics = nullptr; }, ""},
        {"another id", [](AnalyticsScene& s) { s.trigger->SetId("trg-Bridge"); }, ""},
        {"another object name", [](AnalyticsScene& s) { s.trigger->gameObject()->name = "bridge"; }, ""},
        {"a scene path in other letter case",
         [](AnalyticsScene& s) {
             for (AnalyticsEventEntry& entry : s.map->analyticsEvents) entry.scene = "scenes/forest_02.json";
         },
         ""},
        {"an entry for another scene",
         [](AnalyticsScene& s) {
             for (AnalyticsEventEntry& entry : s.map->analyticsEvents) entry.scene = "scenes/Forest_01.json";
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AnalyticsScene s;
        c.change(s);
        s.world.Step();
        EXPECT_EQ(s.trigger->analyticsEventName(), c.eventName);
        // The flag and the name must agree: sendAnalytics() is true exactly when the case expects
        // an event name.
        EXPECT_EQ(s.trigger->sendAnalytics(), *c.eventName != '\0');
        // Without a report set up, a firing sends nothing.
        s.sensor->answer = true;
        s.world.Step();
        EXPECT_TRUE(s.trigger->triggered);
        EXPECT_EQ(s.analytics->events.size(), *c.eventName != '\0' ? 1u : 0u);
    }
}

// The times are chosen around the rounding rule: halves go to the even neighbour, so 2.5 becomes 2
// while 3.5 becomes 4, and 2.75 simply goes up to 3. The raw time is sent unrounded beside it.
TEST(TriggerAnalytics, AFiringReportsTheChunkOnceAndMovesTheCounters) {
    const struct {
        const char* label;
        float seconds;
        int before;
        const char* minutes;
        const char* rounded;
    } cases[] = {
        {"2.5 minutes round to 2", 150.0f, 0, "2.5", "2"},
        {"3.5 minutes round to 4", 210.0f, 3, "3.5", "4"},
        {"2.75 minutes round to 3", 165.0f, 1, "2.75", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AnalyticsScene s;
        // The event carries the count as it was before this firing, and the stored count then goes
        // up by one. With 3 stored, the event says 3 and the service afterwards says 4.
        s.progress->SetNumTimesChunkHasBeenCompleted("Forest", "Crossing", c.before);
        s.sensor->answer = true;
        // One long frame does everything: the start step sets up the report, the tracker gains the
        // full time, and the poll fires. 150 s / 60 gives the 2.5 minutes of the first case.
        s.StepSeconds(c.seconds);
        ASSERT_TRUE(s.trigger->triggered);
        // The event joins level and chunk with an underscore, whereas the progress service takes
        // the two names separately.
        EXPECT_EQ(s.analytics->events,
                  Names{std::string("chunkComplete levelName Forest chunkName Forest_Crossing rawTimeMins ") +
                        c.minutes + " roundedTime " + c.rounded + " numTimesCompletedBefore " +
                        std::to_string(c.before) + " headPhonesOn False audioVolume 1"});
        EXPECT_EQ(s.progress->GetNumTimesChunkHasBeenFinished("Forest", "Crossing"), c.before + 1);
        EXPECT_FLOAT_EQ(s.tracker->MinsPlayingCurrentChunk(), 0.0f) << "the next chunk starts now";
        EXPECT_TRUE(s.trigger->areAnalyticsSent());

        // Sent once per trigger, however often it is asked or forced.
        s.trigger->SendAnalytics();
        // Forcing off clears the triggered flag, so the forced on that follows is a real second
        // firing and not a repeat that the flag could have held back.
        s.trigger->ForceOffAction();
        s.trigger->ForceOnAction();
        EXPECT_EQ(s.analytics->events.size(), 1u);
        EXPECT_EQ(s.progress->GetNumTimesChunkHasBeenFinished("Forest", "Crossing"), c.before + 1);
    }
}

// The services are looked for again when the report is sent. The first frame therefore runs with
// all of them present, so that the report is set up, and only then is one removed.
TEST(TriggerAnalytics, AMissingServiceIsReportedOnceAndNothingIsSent) {
    const struct {
        const char* label;
        void (*remove)(AnalyticsScene&);
    } cases[] = {
        {"no flow service", [](AnalyticsScene& s) { engine::Object::DestroyImmediate(s.flow); }},
        {"no time tracker", [](AnalyticsScene& s) { engine::Object::DestroyImmediate(s.tracker); }},
        {"no progress service", [](AnalyticsScene& s) { engine::Object::DestroyImmediate(s.progress); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AnalyticsScene s;
        s.world.Step();
        ASSERT_TRUE(s.trigger->sendAnalytics());
        c.remove(s);
        s.world.log().ExpectError("SendAnalytics: chunk Crossing not reported");
        s.sensor->answer = true;
        s.world.Step();
        // A second request after the failed one must stay silent too: the log count below remains
        // at one, so a failed attempt is not retried.
        s.trigger->SendAnalytics();
        EXPECT_TRUE(s.trigger->triggered);
        EXPECT_TRUE(s.analytics->events.empty());
        EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "SendAnalytics: chunk Crossing not reported"),
                  1);
    }
}
