/*
 * Drives the uploader's routine by hand against a loopback HTTP server and checks what arrives
 * there. The fixture pins what the form is built from, namely the device identifier, scene name
 * and clock, so that the folder and file name can be predicted. Host, clock, scenes and build flag
 * are static state shared between tests, which is why TearDown puts them back.
 */
#include "game/devtools/timing/script_timer_uploader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/application.h"
#include "engine/math/clock.h"
#include "platform/http/digest.h"
#include "testkit/log_capture.h"
#include "testkit/loopback_http_server.h"

namespace {

using namespace std::chrono_literals;

class ScriptTimerUploaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::SetDevelopmentBuild(true);
        engine::Application::SetDeviceUniqueIdentifier("device-1234");
        engine::SceneManager::SceneForNewObjects()->name = "Forest";
        // Day 3 and month 2 differ, so swapping them would show: the date in the file name must
        // read 2024-03-2, with only the day padded.
        engine::Clock::SetFixedUtcTicks(engine::Clock::DateToTicks(2024, 2, 3, 13, 5, 9));
        engine::Clock::SetUtcOffsetMinutes(60);  // local 14:05:09
        ScriptTimerUploader::SetUploadHost(_server.Address());
    }
    void TearDown() override {
        ScriptTimerUploader::SetUploadHost("");
        engine::Clock::Reset();
        engine::SceneManager::Reset();
        engine::Application::SetDevelopmentBuild(false);
    }
    // Steps the routine once a "frame" until it ends; false when it is still running after the bound.
    static bool RunToEnd(engine::Routine routine) {
        // With at least 1 ms of sleep per step, 5000 steps give a transfer five seconds or more
        // before the helper gives up.
        for (int frame = 0; frame < 5000; ++frame) {
            if (!routine.MoveNext()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    testkit::LoopbackHttpServer _server;
    testkit::LogCapture _log;
};

TEST_F(ScriptTimerUploaderTest, PostsTheUploadFormOnce) {
    ASSERT_TRUE(RunToEnd(ScriptTimerUploader::UploadData("a,b,\n16.5,\xE2\x82\xAC,\n")));
    // The local copy keeps the reference to its first element valid for the rest of the test.
    auto requests = _server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const testkit::ReceivedRequest& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/index.php");
    EXPECT_TRUE(request.Header("content-type").starts_with("multipart/form-data; boundary="));

    struct Expected {
        const char* name;
        std::string data;
        const char* fileName;
        const char* contentType;
    };
    // Computed with the same function the uploader uses, so the test checks what is hashed and
    // where it is sent, not the digest algorithm.
    const std::string folder = platform::http::Sha256Hex("device-1234");
    // Parts are compared by index, so their order counts too. A null fileName means that the part
    // must carry no file name at all.
    const Expected expected[] = {
        {"action", "upload", nullptr, ""},
        {"file", "file", nullptr, ""},
        {"folder", folder, nullptr, ""},
        {"file", "a,b,\n16.5,\xE2\x82\xAC,\n", "Forest--2024-03-2--14-05-09-PerfRecord.csv", "text/csv"},
    };
    ASSERT_EQ(request.parts.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const testkit::ReceivedPart& part = request.parts[i];
        EXPECT_EQ(part.name, expected[i].name);
        EXPECT_EQ(part.data, expected[i].data);
        EXPECT_EQ(part.hasFileName, expected[i].fileName != nullptr);
        if (expected[i].fileName != nullptr) {
            EXPECT_EQ(part.fileName, expected[i].fileName);
        }
        EXPECT_EQ(part.contentType, expected[i].contentType);
    }
    // The identifier itself never leaves the device.
    EXPECT_EQ(request.body.find("device-1234"), std::string::npos);
}

TEST_F(ScriptTimerUploaderTest, DeadOrMissingEndpointsEndQuietly) {
    // One host has a port where nothing listens, the other is empty. The empty one stands for a
    // missing endpoint only while the environment variable is unset, since an empty setting falls
    // back to it.
    const std::string hosts[] = {
        "http://127.0.0.1:" + std::to_string(testkit::LoopbackHttpServer::ClosedPort()),
        "",
    };
    for (const std::string& host : hosts) {
        ScriptTimerUploader::SetUploadHost(host);
        EXPECT_TRUE(RunToEnd(ScriptTimerUploader::UploadData("x"))) << host;
    }
    EXPECT_TRUE(_log.Lines().empty());
    EXPECT_TRUE(_server.Requests().empty());
}

TEST_F(ScriptTimerUploaderTest, NothingIsSentOutsideDevelopmentBuilds) {
    engine::Application::SetDevelopmentBuild(false);
    EXPECT_TRUE(RunToEnd(ScriptTimerUploader::UploadData("x")));
    EXPECT_EQ(_log.Count(engine::LogLevel::Info, "development builds only"), 1);
    // The wait gives a stray request time to arrive, where an immediate look at the server could
    // miss it.
    EXPECT_FALSE(_server.WaitForRequests(1, 200ms));
}

// Runs without the fixture, so it clears the host setting and the environment variable itself;
// both are shared by the whole process.
TEST(ScriptTimerUploaderAddressTest, EndpointIsTheHostSettingWithTheUploadPath) {
    ScriptTimerUploader::SetUploadHost("https://dev.example:8443/");
    EXPECT_EQ(ScriptTimerUploader::UPLOAD_ADDRESS(), "https://dev.example:8443/index.php");
    ScriptTimerUploader::SetUploadHost("");
    ::unsetenv(ScriptTimerUploader::kUploadHostVariable);
    EXPECT_EQ(ScriptTimerUploader::UPLOAD_ADDRESS(), "");
    ::setenv(ScriptTimerUploader::kUploadHostVariable, "http://uploads.dev.invalid:81", 1);
    EXPECT_EQ(ScriptTimerUploader::UPLOAD_ADDRESS(), "http://uploads.dev.invalid:81/index.php");
    ::unsetenv(ScriptTimerUploader::kUploadHostVariable);
}

}  // namespace
