// The test kit's log capture: which error lines a test announced, which it requires, and which came
// unannounced.

#include "testkit/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Texts = std::vector<std::string>;

TEST(LogCapture, AnExpectedErrorIsRequiredAnAllowedOneIsNot) {
    testkit::LogCapture log;
    log.ExpectError("file is damaged");
    log.AllowError("cache is cold");
    EXPECT_EQ(log.MissingErrors(), Texts{"file is damaged"});

    engine::Log::Warning("file is damaged, says a warning");  // only error lines count
    EXPECT_EQ(log.MissingErrors(), Texts{"file is damaged"});
    engine::Log::Error("Save: file is damaged; the old one is kept");
    engine::Log::Error("Save: file is damaged again");
    EXPECT_TRUE(log.MissingErrors().empty());
    EXPECT_TRUE(log.UnexpectedErrors().empty());

    log.Clear();  // forgetting the lines does not forget that the line came
    EXPECT_TRUE(log.MissingErrors().empty());
}

TEST(LogCapture, AnErrorLoggedBeforeItIsAnnouncedCountsAndAnUnannouncedOneIsReported) {
    testkit::LogCapture log;
    engine::Log::Error("Nav: no camera rig");
    engine::Log::Error("Audio: bank missing");
    log.ExpectError("no camera rig");
    EXPECT_TRUE(log.MissingErrors().empty());
    EXPECT_EQ(log.UnexpectedErrors(), Texts{"Audio: bank missing"});

    log.AllowErrors();  // the unexpected check off; what is required stays required
    log.ExpectError("never logged");
    EXPECT_TRUE(log.UnexpectedErrors().empty());
    EXPECT_EQ(log.MissingErrors(), Texts{"never logged"});
    engine::Log::Error("never logged, until now");
}
