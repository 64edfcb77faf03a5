/*
 * Checks which analytics events a TestAnalyticsData component posts when its random numbers come
 * from a script. AnalyticsWorld puts a recording provider and a ScriptedRandom into static hooks,
 * marks the game as playing, and clears both hooks when it goes out of scope. A test writes the
 * script, spawns the component, lets it send, and reads the recorded event lines back through
 * Values. The first three draws of a send settle the level, the chunk and whether the player is a
 * repeat one, so the order of the scripted numbers decides what is posted.
 */
#include "game/devtools/testing/test_analytics_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/application.h"
#include "game/editions/analytics/game_analytics.h"
#include "testkit/game/recording_analytics.h"
#include "testkit/test_world.h"

namespace {

/// Uniform numbers from a script: the given ones first, then the tail repeated.
struct ScriptedRandom {
    std::vector<float> head;
    // Must hold at least one number if the code draws past the head, because the index is taken
    // modulo its size. With a head of 3 and a tail of 4, draws 3 to 6 read tail entries 0 to 3 and
    // draw 7 is back at entry 0.
    std::vector<float> tail;
    std::size_t drawn = 0;
    float operator()() {
        const std::size_t i = drawn++;
        return i < head.size() ? head[i] : tail[(i - head.size()) % tail.size()];
    }
};

/// An event line's values by key.
std::map<std::string, std::string> Values(const std::string& line) {
    // The line is read as an event name followed by key and value words split at whitespace. A key
    // without a value is dropped, and the last of two equal keys wins.
    std::istringstream words(line);
    std::string name, key, value;
    words >> name;
    std::map<std::string, std::string> out;
    while (words >> key >> value) out[key] = value;
    return out;
}

struct AnalyticsWorld {
    testkit::TestWorld world;
    std::shared_ptr<testkit::RecordingAnalytics> analytics = std::make_shared<testkit::RecordingAnalytics>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();

    AnalyticsWorld() {
        GameAnalytics::SetAnalyticsProvider(analytics);
        engine::Application::SetPlaying(true);
        // The lambda holds its own reference to the script object, so the head and tail that a
        // test fills in after construction are the ones drawn from.
        TestAnalyticsData::SetRandomSource([r = random] { return (*r)(); });
    }
    ~AnalyticsWorld() {
        // The hooks are static and would outlive this world, so they are emptied here, before the
        // members are destroyed.
        TestAnalyticsData::SetRandomSource({});
        GameAnalytics::SetAnalyticsProvider(nullptr);
    }
};

// Draws (0.75, 0.5) give u = 0.5, v = 0, s = 0.25: the normal number is mean + this factor x deviation.
const float kFactor = 0.5f * std::sqrt(-2.0f * std::log(0.25f) / 0.25f);

TEST(TestAnalyticsData, RandomNormalRedrawsOutsideTheUnitCircle) {
    AnalyticsWorld w;
    // Each try uses two draws mapped from 0..1 to -1..1: 0.9 becomes 0.8, and 0.8² + 0.8² = 1.28
    // is rejected. The pair (1, 0.5) gives s = 1, which must be rejected too. The third pair is
    // accepted, hence six draws in all.
    w.random->head = {0.9f, 0.9f, 1.0f, 0.5f, 0.75f, 0.5f};  // s = 1.28, then exactly 1, then 0.25
    EXPECT_FLOAT_EQ(TestAnalyticsData::RandomNormal(10.0f, 2.0f), 10.0f + kFactor * 2.0f);
    EXPECT_EQ(w.random->drawn, 6u);
}

TEST(TestAnalyticsData, PostsTheLevelsAndChunksTheDrawnPlayerReached) {
    AnalyticsWorld w;
    // Level draw 0.5 reaches level 2 (0.5 < 1 - 0.40 first fails at level 3); chunk draw 0.45 stops at
    // level 2's third chunk (0.45 < 1 - 0.5), so chunks 0 and 1; 0.5 is no repeat player. Then each
    // time is (0.75, 0.5) and the headphones and volume draws 0.99.
    w.random->head = {0.5f, 0.45f, 0.5f};
    // The four numbers repeat, so one draw too many or too few would shift the pattern and a later
    // time would come from the wrong pair.
    w.random->tail = {0.75f, 0.5f, 0.99f, 0.99f};
    w.world.Spawn<TestAnalyticsData>("Data");
    // Nothing calls SendTestData here: a frame alone has to make the component send.
    w.world.Step();

    std::vector<std::string> levels;
    for (const std::string& line : w.analytics->Of("levelComplete")) {
        auto v = Values(line);
        levels.push_back(v["levelName"]);
        EXPECT_EQ(v["headPhonesOn"], "False");
        EXPECT_EQ(v["audioVolume"], "0");
        EXPECT_EQ(v["numTimesCompletedBefore"], "0");
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"LevelOne", "LevelOnePlusOne", "LevelThree"}));

    const struct {
        const char* chunk;
        float mins;
    } chunks[] = {
        {"LevelOne_Chunk1", 1},        {"LevelOne_Chunk2", 2},        {"LevelOne_Chunk3", 2},
        {"LevelOne_Chunk4", 3},        {"LevelOne_Chunk5", 2},        {"LevelOnePlusOne_CachoA", 3},
        {"LevelOnePlusOne_CachoB", 2}, {"LevelOnePlusOne_CachoC", 5}, {"LevelOnePlusOne_CachoD", 2},
        {"LevelThree_TrozoI", 10},     {"LevelThree_TrozoII", 3},
    };
    const std::vector<std::string> posted = w.analytics->Of("chunkComplete");
    ASSERT_EQ(posted.size(), std::size(chunks));
    for (std::size_t i = 0; i < posted.size(); ++i) {
        SCOPED_TRACE(posted[i]);
        auto v = Values(posted[i]);
        EXPECT_EQ(v["chunkName"], chunks[i].chunk);
        // The deviation is a quarter of the chunk's mean. kFactor is about 1.665, so a mean of 1
        // gives about 1.416 minutes, rounded up to 2, and a mean of 10 gives about 14.16, rounded
        // up to 15.
        const float minutes = chunks[i].mins + kFactor * chunks[i].mins * 0.25f;
        EXPECT_NEAR(std::stof(v["rawTimeMins"]), minutes, 1e-4f);
        EXPECT_EQ(v["roundedTime"], std::to_string(static_cast<int>(std::ceil(minutes))));
        EXPECT_EQ(v["headPhonesOn"], "False");
        EXPECT_EQ(v["audioVolume"], "0");
    }
}

TEST(TestAnalyticsData, TheFarthestAndTheShortestRunsAndARepeatPlayer) {
    const struct {
        float levelDraw;
        float chunkDraw;
        std::size_t levels;
        std::size_t chunks;
    } cases[] = {
        {0.99f, 0.99f, 5, 18},  // passes every level and every chunk of the last
        {0.05f, 0.0f, 1, 1},    // fails the first level: level 0 with its first chunk
    };
    for (const auto& c : cases) {
        // Lives for one case only. Its destructor clears the static hooks, so it has to be gone
        // before the next world installs its own.
        AnalyticsWorld w;
        w.random->head = {c.levelDraw, c.chunkDraw, 0.5f};
        w.random->tail = {0.75f, 0.5f, 0.0f, 0.0f};
        w.world.Spawn<TestAnalyticsData>("Data")->SendTestData();
        EXPECT_EQ(w.analytics->Of("levelComplete").size(), c.levels) << c.levelDraw;
        EXPECT_EQ(w.analytics->Of("chunkComplete").size(), c.chunks) << c.levelDraw;
    }

    AnalyticsWorld w;
    // 0.05 is a repeat player: each completed-before count is the next draw x 5 rounded up.
    w.random->head = {0.05f, 0.0f, 0.05f};
    // 0.61 x 5 = 3.05, which rounds up to 4. The count takes one more draw than in the cases
    // above, so the repeating tail has five numbers.
    w.random->tail = {0.75f, 0.5f, 0.61f, 0.0f, 0.0f};
    w.world.Spawn<TestAnalyticsData>("Data")->SendTestData();
    for (const std::string& line : w.analytics->events) {
        // Matches only at the start of the line, which is where the event name stands.
        if (line.rfind("levelComplete", 0) == 0 || line.rfind("chunkComplete", 0) == 0) {
            EXPECT_EQ(Values(line)["numTimesCompletedBefore"], "4") << line;
        }
    }
}

TEST(TestAnalyticsData, SendsNothingWhenTheGameIsNotPlaying) {
    AnalyticsWorld w;
    engine::Application::SetPlaying(false);
    w.world.log().ExpectError("Can only send data when playing");
    w.world.Spawn<TestAnalyticsData>("Data")->SendTestData();
    EXPECT_TRUE(w.analytics->Of("levelComplete").empty());
    EXPECT_TRUE(w.analytics->Of("chunkComplete").empty());
    // The playing check must come before the first draw, not just before the posting.
    EXPECT_EQ(w.random->drawn, 0u);
    // The AnalyticsWorld destructor does not touch the playing flag, so the test puts it back
    // itself.
    engine::Application::SetPlaying(true);
}

}  // namespace
