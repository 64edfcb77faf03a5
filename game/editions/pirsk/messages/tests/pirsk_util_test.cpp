/*
 * Tests PirskUtil::Log against the Android logger class that the publisher setup registers. With
 * the platform set to Android and the class registered, lines reach LoggerLines under a fixed tag,
 * and the engine log stays free of them. Without that setup, or when the logger call fails, the
 * text is lost and an engine error line takes its place. Expected errors are announced to the test
 * world before the call that raises them.
 */
#include "game/editions/pirsk/messages/pirsk_util.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/io/application.h"
#include "platform/android/android_bridge.h"
#include "platform/pirsk-adapter/android/pirsk_publisher_classes.h"
#include "testkit/test_world.h"

namespace Pirsk {
namespace {

TEST(PirskUtil, WritesThroughTheAndroidLoggerWithItsTagFromAnyThread) {
    testkit::TestWorld world;
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    platform::pirsk::RegisterPublisherClasses();
    PirskUtil::Log("main line");
    std::thread library([] { PirskUtil::Log("library line"); });
    // Joining before the lines are read fixes their order, so the main thread's line is at index 0
    // and the other thread's at index 1.
    library.join();
    const auto lines = platform::pirsk::LoggerLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].tag, "PIRSK Tavik");
    EXPECT_EQ(lines[0].line, "main line");
    EXPECT_EQ(lines[1].line, "library line");
    EXPECT_FALSE(world.log().Contains("main line"));
}

TEST(PirskUtil, WithoutTheLoggerClassEachLineIsAnError) {
    // Off Android the class is never bound: a desktop run logs this error for every line.
    testkit::TestWorld world;
    world.log().ExpectError("Android Logger is null!");
    PirskUtil::Log("desktop line");
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "Android Logger is null!"), 1);
    EXPECT_FALSE(world.log().Contains("desktop line"));
}

TEST(PirskUtil, AFailingLoggerCallIsLogged) {
    testkit::TestWorld world;
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    platform::pirsk::RegisterPublisherClasses();
    // The error is injected after registration and before the log call, so the logger class exists
    // and it is the call to its "d" method that fails.
    platform::android::AndroidBridge::Get().InjectError(platform::pirsk::kLoggerClass, "d", "logger gone");
    world.log().ExpectError("logger gone");
    PirskUtil::Log("lost line");
    EXPECT_TRUE(platform::pirsk::LoggerLines().empty());
}

}  // namespace
}  // namespace Pirsk
