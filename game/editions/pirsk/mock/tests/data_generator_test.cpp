/*
 * Tests the mock's settings file and the answers chosen from it, each test in the data folder of
 * its own test world. The fixture moves the process into that folder, so CallbackStates finds its
 * file there, and moves it back afterwards. A test writes its settings before it first touches
 * DataGenerator::Instance, which reads them once. Two tests also go through MessageCenter, to
 * check that the chosen record reaches the listeners of PirskEvent.
 */
#include "game/editions/pirsk/mock/data_generator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/editions/pirsk/messages/message_center.h"
#include "game/editions/pirsk/messages/pirsk_event.h"
#include "testkit/test_world.h"

namespace Pirsk {
namespace {

/// A test working folder holding the settings file with the given text.
class EditorMockTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so world exists before this body asks for its
    // folder, and _previous takes the old directory before it is changed.
    EditorMockTest() : _previous(std::filesystem::current_path()) {
        std::filesystem::current_path(world.dataFolder());
    }
    // The body runs before the members are destroyed, so the process has left the data folder by
    // the time world goes away.
    ~EditorMockTest() override { std::filesystem::current_path(_previous); }

    void WriteSettings(const std::string& text) {
        const std::filesystem::path path = CallbackStates::filePath();
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the next read. Opening it also truncates what an earlier write left.
        std::ofstream(path) << text;
    }

    testkit::TestWorld world;

  private:
    std::filesystem::path _previous;
};

TEST_F(EditorMockTest, TheSettingsFileLivesUnderTheWorkingFolder) {
    EXPECT_EQ(CallbackStates::filePath(), std::filesystem::current_path().string() +
                                              "/Assets/Pirsk/Editor/Resources/CallbackSettings.txt");
}

TEST_F(EditorMockTest, ALoginSettingGivesTheFailureRecordWithThatFlag) {
    WriteSettings(R"({"loginState":"eFlag_MR_UserCancel"})");
    const LoginRet login = DataGenerator::Instance().LoginData();
    EXPECT_EQ(static_cast<int>(login.flag), 2002);
    // Only the flag comes from the settings; the description remains that of the stored failure
    // record.
    EXPECT_EQ(login.desc, DataGenerator::Instance().loginFailure.desc);
    EXPECT_FALSE(DataGenerator::Instance().WakeupData());  // empty wakeupState: no wake-up record

    LoginRet raised;
    PirskEvent::Instance().LoginEvent.Add([&](const LoginRet& ret) { raised = ret; });
    MessageCenter::Instance()->NotifyLogin();
    EXPECT_EQ(raised.flag, eFlag::eFlag_MR_UserCancel);
}

TEST_F(EditorMockTest, ParseConfigTakesOnlyKnownFlagNames) {
    EXPECT_EQ(DataGenerator::ParseConfig(""), 0);
    EXPECT_EQ(DataGenerator::ParseConfig("Foo"), 0);
    EXPECT_EQ(DataGenerator::ParseConfig("eFlag_NeedLogin"), 3001);
    EXPECT_EQ(DataGenerator::ParseConfig("eFlag_Error"), -1);
    // Counting here, before the "eFlagX" call, shows that the empty value, the value without the
    // prefix and the two known names raise no warning.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(DataGenerator::ParseConfig("eFlagX"), 0);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning, "eFlagX"), 1);
}

TEST_F(EditorMockTest, WithoutSettingsTheLoginSucceedsAndAWakeupSettingGivesTheWakeup) {
    // The file leaves out loginState, so that setting stays empty and the login falls back to the
    // success record.
    WriteSettings(R"({"wakeupState":"eFlag_Succ"})");
    EXPECT_EQ(DataGenerator::Instance().LoginData().flag, eFlag::eFlag_Succ);
    EXPECT_EQ(DataGenerator::Instance().LoginData().open_id, DataGenerator::Instance().loginSuccess.open_id);
    const auto wakeup = DataGenerator::Instance().WakeupData();
    ASSERT_TRUE(wakeup);
    EXPECT_EQ(wakeup->flag, eFlag::eFlag_Succ);
    int raised = 0;
    PirskEvent::Instance().WakeupEvent.Add([&](const WakeupRet&) { ++raised; });
    MessageCenter::Instance()->NotifyWakeup();
    EXPECT_EQ(raised, 1);
}

TEST_F(EditorMockTest, UpdateWritesTheSettingsBackAndLoadReadsThem) {
    EXPECT_FALSE(CallbackStates::Load());  // no file yet: nothing, after a warning
    CallbackStates states;
    states.shareState = "eFlag_MR_UserDeny";
    states.nearbyState = "eFlag_LbsLocateFail";
    ASSERT_TRUE(states.Update());
    const auto loaded = CallbackStates::Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->shareState, "eFlag_MR_UserDeny");
    EXPECT_EQ(loaded->nearbyState, "eFlag_LbsLocateFail");
    // A setting that was never assigned comes back empty after the round trip.
    EXPECT_EQ(loaded->loginState, "");

    // This replaces the file that Update wrote, so the failure below comes from parsing and not
    // from a missing file.
    WriteSettings("{not json");
    world.log().ExpectError("CallbackStates");
    EXPECT_FALSE(CallbackStates::Load());
}

}  // namespace
}  // namespace Pirsk
