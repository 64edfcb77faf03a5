/*
 * Tests the placeholder formatting of PvLog and that lines logged from a second thread and from
 * the main one both reach the engine log.
 */
#include "plenvo-sdk/common/pv_log.h"

#include <gtest/gtest.h>

#include <thread>

#include "testkit/log_capture.h"

namespace Plenvo::Games {
namespace {

TEST(PvLog, CompositeFormatReplacesNumberedPlaceholders) {
    EXPECT_EQ(PvLog::Format("PlenvoGamesSdk initialized, version: {0}", {"unversioned"}),
              "PlenvoGamesSdk initialized, version: unversioned");
    EXPECT_EQ(PvLog::Format("{1}-{0}-{1}", {"a", "b"}), "b-a-b");
    // Doubled braces become single ones, while {2} stays as written because only one argument is
    // given.
    EXPECT_EQ(PvLog::Format("{{0}} {2} {x}", {"a"}), "{0} {2} {x}");  // braces, and what is no placeholder
    EXPECT_EQ(PvLog::Text(false), "False");
}

TEST(PvLog, LinesFromAnyThreadGoToTheEngineLog) {
    testkit::LogCapture log;
    std::thread service([] { PvLog::LogF("rank= {0}, playerID={1}", 3, "p1"); });
    PvLog::Log("main");
    // The worker's line is certain to be in the log only after the join.
    service.join();
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 2);
    EXPECT_TRUE(log.Contains("rank= 3, playerID=p1"));
}

}  // namespace
}  // namespace Plenvo::Games
