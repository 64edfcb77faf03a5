/*
 * Checks what the performance and memory test jobs measure, reset and send. JobWorld provides
 * fixed half-second frames, clean script timers and, on request, a loopback HTTP server whose
 * address is stored as the text resource the upload code reads. Tests call the job hooks by hand
 * in the order a run would, then look at the static ScriptTimer, the recorded analytics events or
 * the requests the server received. Uploads need both stepped frames and real time, so their tests
 * wait through StepUntilReceived.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/core/time.h"
#include "engine/io/application.h"
#include "engine/render/texture.h"
#include "game/devtools/testing/integration_upload.h"
#include "game/devtools/testing/memory_test_job.h"
#include "game/devtools/testing/on_device_perf_test_job.h"
#include "game/devtools/testing/performance_test_job.h"
#include "game/devtools/timing/script_timer.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/map/scene_list.h"
#include "game/world/geometry/geo_block.h"
#include "testkit/game/recording_analytics.h"
#include "testkit/loopback_http_server.h"
#include "testkit/test_world.h"

namespace {

using namespace std::chrono_literals;

/// A texture that says how much memory it holds.
class SizedTexture final : public engine::Texture {
  public:
    // The flags go into hideFlags, which decides whether the memory job counts the texture.
    // Constructing one is enough to have it counted, and destroying it takes it out again.
    explicit SizedTexture(std::size_t bytes, int flags = 0) : _bytes(bytes) { hideFlags = flags; }
    std::size_t memorySize() const override { return _bytes; }

  private:
    std::size_t _bytes;
};

constexpr std::size_t kMegabyte = 1024 * 1024;

/// Half-second frames, a development build, clean timers and the "JenkinsServer" text when given.
struct JobWorld {
    testkit::TestWorld world{0.5f};
    std::unique_ptr<testkit::LoopbackHttpServer> server;
    engine::TextAsset* serverText = nullptr;

    JobWorld() {
        // The cap on delta time is set to the frame length so that a frame can count as the full
        // half second the tests calculate with.
        engine::Time::SetMaximumDeltaTime(0.5f);
        engine::Time::SetFrameTime(0.5f);
        engine::Application::SetDevelopmentBuild(true);
        ScriptTimer::Clear();
    }
    ~JobWorld() {
        // Timers are static, so samples left here would show up in the next test.
        ScriptTimer::Clear();
        // Only an asset this world added is unloaded; without a server text there is nothing to
        // remove.
        if (serverText != nullptr) engine::Resources::UnloadAsset(serverText);
        engine::Application::SetDevelopmentBuild(false);
    }
    // The process's other resources (the content root's) stay as they are.
    void SetServerText(const std::string& text) {
        // The previous text goes first, so that only one asset made here is registered under the
        // resource name at a time.
        if (serverText != nullptr) engine::Resources::UnloadAsset(serverText);
        serverText = engine::Object::Create<engine::TextAsset>();
        serverText->SetContent(text);
        engine::Resources::Add(IntegrationUpload::kServerResource, serverText);
    }
    testkit::LoopbackHttpServer& Serve() {
        server = std::make_unique<testkit::LoopbackHttpServer>();
        // The port is known only once the server exists, so the text is written after it. The
        // returned reference stays valid until Serve is called again or this world ends.
        SetServerText("127.0.0.1:" + std::to_string(server->Port()));
        return *server;
    }
    // Steps frames, giving the transfers time, until the server has the requests or the bound passes.
    bool StepUntilReceived(std::size_t count) {
        // Call Serve first, since the server pointer is used unchecked. With a sleep of at least 1
        // ms per frame, 2000 frames wait two seconds or more before giving up, and more requests
        // than asked for also count as success.
        for (int frame = 0; frame < 2000; ++frame) {
            world.Step();
            if (server->Requests().size() >= count) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    // Records one sample under a timer name.
    static void Sample(const std::string& timer) {
        // The tests switch ScriptTimer::recording on before they take a sample.
        ScriptTimer::StartTimer(timer);
        ScriptTimer::EndTimer(timer);
    }
};

SceneList* List(const std::string& name) {
    auto* list = engine::Object::Create<SceneList>();
    // The name matters: the jobs use it as the uploaded file's name and as the prefix of the chunk
    // names in events.
    list->name = name;
    return list;
}

TEST(PerformanceTestJob, HooksSwitchRecordingAndMeasureAFixedStretchOfEachCheckpoint) {
    JobWorld w;
    auto* job = w.world.Spawn<PerformanceTestJob>("Job");
    ScriptTimer::recording = true;
    JobWorld::Sample("Old");
    ScriptTimer::recording = false;

    job->JobSetup();
    EXPECT_TRUE(ScriptTimer::GetChunkNames().empty()) << "set-up starts from clean timers";

    job->StartingLevelList();
    ScriptTimer::recording = true;
    JobWorld::Sample("Loading");
    w.world.Step();  // half a second
    EXPECT_EQ(ScriptTimer::GetChunkNames().size(), 1u) << "the reset waits a second of game time";
    // Together with the step above this makes 1.5 seconds of game time, safely past the one-second
    // wait, whereas the first step reached only 0.5.
    w.world.Step(2);
    EXPECT_TRUE(ScriptTimer::GetChunkNames().empty()) << "a second in, the list's timers start over";

    // Switched off by hand so that the value seen after BeganCheckpoint can only come from the
    // hook.
    ScriptTimer::recording = false;
    job->BeganCheckpoint("C1");
    EXPECT_TRUE(ScriptTimer::recording);
    for (int frame = 1; frame <= 10; ++frame) {
        job->UpdateInGameplay();
        // Each call adds half a second: frame 7 is at 3.5 and frame 8 reaches 4.0, so the job is
        // finished from frame 8 on. Frames 9 and 10 must not push the measured time to 5.0.
        EXPECT_EQ(job->JobFinished(), frame >= 8) << frame;
    }
    EXPECT_EQ(job->perfTimeMeasured(), 4.0f) << "the measure stops at its length";

    job->CompletedCheckpoint("Scene", "C1");
    EXPECT_FALSE(ScriptTimer::recording);
    job->BeganCheckpoint("C2");
    EXPECT_FALSE(job->JobFinished()) << "each checkpoint measures afresh";
}

TEST(PerformanceTestJob, UploadsEachListsAverageFrameRatesWholeToTheServerText) {
    JobWorld w;
    testkit::LoopbackHttpServer& server = w.Serve();
    auto* job = w.world.Spawn<PerformanceTestJob>("Job");
    ScriptTimer::recording = true;
    JobWorld::Sample("L1_Chunk1");
    JobWorld::Sample("L1_Chunk2");
    // Saved before the hook runs, because CompletedLevelList clears the timers. The rates depend
    // on real time, so the upload is compared with this text and not with a constant.
    const std::string csv = ScriptTimer::AverageTimersToCSV();

    job->CompletedLevelList(List("LevelOne"));
    // Checked before a frame is stepped: the upload must have taken its data by now, or it would
    // send an empty table.
    EXPECT_TRUE(ScriptTimer::GetChunkNames().empty()) << "sent, then reset";
    ASSERT_TRUE(w.StepUntilReceived(1));
    const testkit::ReceivedRequest request = server.Requests()[0];
    EXPECT_EQ(request.target, "/index.php");
    ASSERT_EQ(request.parts.size(), 4u);
    EXPECT_EQ(request.parts[0].data, "upload");
    EXPECT_EQ(request.parts[2].data, "IntegrationTest");
    EXPECT_EQ(request.parts[3].fileName, "LevelOne.csv");
    EXPECT_EQ(request.parts[3].contentType, "text/csv");
    EXPECT_EQ(request.parts[3].data, csv);
}

TEST(PerformanceTestJob, OnlyAHostWithAnOptionalPortIsUploadedTo) {
    // A port has to be all digits and lie in 1 to 65535. The rejected hosts contain a path, an at
    // sign, a space or a newline, are empty or begin with a hyphen.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"127.0.0.1:8080", true},
        {"jenkins.dev", true},
        {"build-01:65535", true},
        {"h:1", true},
        {"", false},
        {"evil.dev/steal?x=", false},
        {"user@host", false},
        {"host name", false},
        {"host\n", false},
        {"host:0", false},
        {"host:65536", false},
        {":80", false},
        {"host:", false},
        {"host:8o", false},
        {"a:1:2", false},
        {"-host", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IntegrationUpload::IsValidHost(c.text), c.valid) << c.text;

    JobWorld w;
    testkit::LoopbackHttpServer server;
    w.world.log().ExpectError("not a host or host:port");
    // Address and port are those of a running server and only the suffix is wrong, so an upload
    // that skipped the check would arrive and be noticed.
    w.SetServerText("127.0.0.1:" + std::to_string(server.Port()) + "/other?");
    auto* job = w.world.Spawn<PerformanceTestJob>("Job");
    job->CompletedLevelList(List("L"));
    w.world.Step(3);
    EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error, "not a host"), 1);
    // A refused upload leaves nothing to wait for, so the wait is kept to 100 ms and must time
    // out.
    EXPECT_FALSE(server.WaitForRequests(1, 100ms));
}

TEST(PerformanceTestJob, WithoutTheServerTextTheUploadEndsQuietly) {
    JobWorld w;
    EXPECT_EQ(PerformanceTestJob::GetJenkinsIP(), "");
    auto* job = w.world.Spawn<PerformanceTestJob>("Job");
    job->CompletedLevelList(List("L"));
    w.world.Step(3);
    // A missing server text is a normal state: neither an error nor a warning may be logged.
    EXPECT_TRUE(w.world.log().Lines().empty());
}

TEST(OnDevicePerfTestJob, PostsOneChunkPerformanceEventPerTimerInTimerOrder) {
    JobWorld w;
    auto analytics = std::make_shared<testkit::RecordingAnalytics>();
    GameAnalytics::SetAnalyticsProvider(analytics);
    auto* job = w.world.Spawn<OnDevicePerfTestJob>("Job");
    ScriptTimer::recording = true;
    // The names are deliberately not in alphabetical order, so a job that sorted its timers would
    // fail the comparison below.
    for (const char* timer : {"Z_Chunk1", "A_Chunk2", "M_Chunk3"}) JobWorld::Sample(timer);
    const std::vector<float> rates = ScriptTimer::GetAvgFrameRates();

    job->CompletedLevelList(List("LevelOne"));
    // Removed before the checks, since a failing ASSERT leaves the test at once and would keep the
    // provider installed. The local pointer still holds the recorded events.
    GameAnalytics::SetAnalyticsProvider(nullptr);
    const std::vector<std::string> events = analytics->Of("chunkPerformance");
    ASSERT_EQ(events.size(), 3u);
    const char* names[] = {"Z_Chunk1", "A_Chunk2", "M_Chunk3"};
    for (std::size_t k = 0; k < 3; ++k) {
        // The space after the name makes the match cover the whole value, so a longer name with
        // the same beginning does not pass.
        EXPECT_NE(events[k].find(std::string("chunkName LevelOne_") + names[k] + " "), std::string::npos)
            << events[k];
    }
    EXPECT_TRUE(ScriptTimer::GetChunkNames().empty());
    EXPECT_EQ(rates.size(), 3u);
}

TEST(MemoryTestJob, KeepsEachScenesHighestMemoryAndCountsOnlyVisibleTextures) {
    JobWorld w;
    // Textures loaded elsewhere in the process count too, so results are taken as differences from
    // this baseline.
    const float before = MemoryTestJob::GetTextureMemoryUsage();
    auto* job = w.world.Spawn<MemoryTestJob>("Job");
    EXPECT_TRUE(job->JobFinished());

    std::vector<std::unique_ptr<SizedTexture>> textures;
    textures.push_back(std::make_unique<SizedTexture>(50 * kMegabyte));
    job->CompletedCheckpoint("A", "C1");
    // The new texture is built before the old one is destroyed, so both exist for a moment. The
    // job samples only inside CompletedCheckpoint, when a single one is left.
    textures.back() = std::make_unique<SizedTexture>(40 * kMegabyte);
    job->CompletedCheckpoint("A", "C2");
    textures.back() = std::make_unique<SizedTexture>(60 * kMegabyte);
    job->CompletedCheckpoint("B", "C1");
    // Scene A was sampled at 50 and then 40 and keeps 50, while B has its own maximum of 60.
    EXPECT_EQ(*job->maxTextureMemUsage.Find("A") - before, 50.0f)
        << "the lower second checkpoint is not kept";
    EXPECT_EQ(*job->maxTextureMemUsage.Find("B") - before, 60.0f);
    textures.clear();
    // The text holds absolute megabytes, so it can be compared only when no other texture was
    // loaded at the start.
    if (before == 0.0f) {
        EXPECT_EQ(job->FormatMaxTexMemData(), "A,B,\n50,60,\n");
    }
    EXPECT_EQ(job->FormatMaxMemData(), "A,B,\n0,0,\n") << "this platform reports no device memory";

    // 62 is 63 without bit 0 and is counted, and so is 1, which has bit 0 alone. Neither that bit
    // nor the higher ones are enough on their own to leave a texture out. 61 and 45 lack some of
    // the middle bits and are still left out.
    const struct {
        int flags;
        bool counted;
    } flags[] = {{61, false}, {63, false}, {45, false}, {62, true}, {0, true}, {1, true}};
    for (const auto& f : flags) {
        // Destroyed at the end of each round, so the next case starts from the baseline again. One
        // megabyte must read as 1.0.
        SizedTexture texture(kMegabyte, f.flags);
        EXPECT_EQ(MemoryTestJob::GetTextureMemoryUsage() - before, f.counted ? 1.0f : 0.0f) << f.flags;
    }

    const float geoBefore = MemoryTestJob::GetGeoBlockMemoryUsage();
    auto* block = engine::Object::Create<GeoBlock>();
    block->InitWithID(1);
    EXPECT_GT(MemoryTestJob::GetGeoBlockMemoryUsage(), geoBefore) << "every loaded block is counted";
    block->DestroyFaces();
    engine::Object::DestroyImmediate(block);
}

TEST(MemoryTestJob, TheSuitesEndSendsThreeUploadsAtOnceAndAllArrive) {
    JobWorld w;
    testkit::LoopbackHttpServer& server = w.Serve();
    auto* job = w.world.Spawn<MemoryTestJob>("Job");
    job->CompletedCheckpoint("A", "C1");
    // Ending the suite starts three uploads without waiting for one another, so the requests may
    // reach the server in a different order each time.
    job->CompletedTestSuite();
    ASSERT_TRUE(w.StepUntilReceived(3));
    std::vector<std::string> files;
    for (const testkit::ReceivedRequest& request : server.Requests()) {
        ASSERT_EQ(request.parts.size(), 4u);
        EXPECT_EQ(request.parts[2].data, "IntegrationTest");
        files.push_back(request.parts[3].fileName);
        if (request.parts[3].fileName == "MemoryPressure.csv") {
            EXPECT_EQ(request.parts[3].data, "A,\n0,\n");
        }
    }
    // Sorted because the order of arrival is not fixed; only the set of files matters.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<std::string>{"GeoPressure.csv", "MemoryPressure.csv", "TexturePressure.csv"}));
}

}  // namespace
