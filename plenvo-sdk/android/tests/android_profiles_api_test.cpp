/*
 * Runs profile calls against a simulated Android service and checks the results, the log lines and
 * the recorded Java calls. The fixture starts the layer with one known player, so the tests can
 * compare exact text. Reading the current profile answers inside the call, while a language change
 * has to be awaited. The last test leaves the service out and hands Java records straight to the
 * callbacks that turn them into C++ results.
 */
#include "plenvo-sdk/android/android_profiles_api.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/android/java_map.h"
#include "platform/android/java_string.h"
#include "plenvo-sdk/android/android_profile_callbacks.h"
#include "plenvo-sdk/android/tests/android_fixture.h"
#include "plenvo-sdk/common/current_profile_impl.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games::testing {
namespace {

using platform::android::JavaMap;
using platform::android::JavaString;
using Player::Profiles::CurrentProfileImpl;

class ProfilesTest : public AndroidLayerTest {
  protected:
    // The order matters: the layer is started, the player set and access granted before the log
    // and the recorded calls are cleared. Clearing last keeps start-up traffic out of the exact
    // comparisons, so a test's own first bridge call is at index 0.
    ProfilesTest() {
        Start();
        service->SetPlayer({"p1", "Ada", "en-US", "legacy-7", "secret-token"});
        service->GrantAccessNow();
        world.log().Clear();
        AndroidBridge::Get().ClearCalls();
    }
    Player::Profiles::IProfilesApi& Profiles() { return *Sdk().ProfilesApi(); }
};

TEST_F(ProfilesTest, TheCurrentProfileIsReadAtOnceWithDelegatesOverTheSameProfileObject) {
    auto result = Profiles().GetCurrentProfile();  // answered inside the call, on this thread
    ASSERT_FALSE(result.Error());
    const std::shared_ptr<Player::Profiles::CurrentProfile>& profile = result.Data();
    // Settles the concrete type here, because the static_cast further down relies on it.
    ASSERT_NE(dynamic_cast<CurrentProfileImpl*>(profile.get()), nullptr);
    EXPECT_EQ(profile->PlayerID(), "p1");
    EXPECT_EQ(profile->Handle(), "Ada");
    EXPECT_EQ(profile->PreferredLanguage(), "en-US");
    // The player ID is logged only as a digest, while the handle and language appear as they are.
    EXPECT_EQ(world.log().Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"GetCurrentProfile",
                                        "GetCurrentProfile result is ID=" + PvLog::IdDigest("p1") +
                                            ", handle=Ada, language=en-US"}));
    EXPECT_EQ(AndroidBridge::Get().Calls().at(0).ToString(),
              std::string(platform::plenvo::kSdkEntryClass) + ".getCurrentProfile() [main]");

    world.log().Clear();
    AndroidBridge::Get().ClearCalls();
    const PlenvoResult<std::string> legacy = profile->GetLegacyGamerProfileID();
    ASSERT_FALSE(legacy.Error());
    EXPECT_EQ(legacy.Data(), "legacy-7");
    EXPECT_EQ(world.log().Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"legacyGamerProfileId=" + PvLog::IdDigest("legacy-7")}));
    // The calls were cleared after the profile was read, so finding this one shows that the legacy
    // ID is fetched over the bridge when asked for, not kept from the first read.
    ASSERT_FALSE(AndroidBridge::Get().CallsOf("getLegacyGamerProfileId").empty());

    // Only the log is cleared, so the loop over the calls below covers the legacy ID read as well
    // as the token read. The token has to reach the caller without showing up in a log line or in
    // a call's recorded text.
    world.log().Clear();
    const PlenvoResult<std::string> token =
        static_cast<CurrentProfileImpl&>(*profile).GetLegacyGamerAccessToken();
    EXPECT_EQ(token.Data(), "secret-token");
    for (const auto& line : world.log().Lines())
        EXPECT_EQ(line.message.find("secret-token"), std::string::npos);
    for (const auto& call : AndroidBridge::Get().Calls())
        EXPECT_EQ(call.ToString().find("secret-token"), std::string::npos);
}

TEST_F(ProfilesTest, AProfileReadThatFailsAnswersTheServicesErrorOrAFailure) {
    service->LoseAccess();
    service->Flush();
    // The bridge call itself works here and the service refuses, so the code is the service's own.
    // The second half breaks the call instead, and the code then comes from the converter.
    auto noAccess = Profiles().GetCurrentProfile();
    ASSERT_TRUE(noAccess.Error());
    EXPECT_EQ(noAccess.Error()->code(), platform::plenvo::kErrorNoPlayerAccess);

    world.log().ExpectError("getCurrentProfile failed");
    AndroidBridge::Get().InjectError(platform::plenvo::kSdkEntryClass, "getCurrentProfile", "dead object");
    auto broken = Profiles().GetCurrentProfile();
    ASSERT_TRUE(broken.Error());
    EXPECT_EQ(broken.Error()->code(), AndroidJavaConverter::kBridgeErrorCode);
}

TEST_F(ProfilesTest, LanguageChangesAnswerTheServicesTextThroughTheLanguageCallback) {
    auto set = Profiles().SetPreferredLanguage("fr");
    // The request is still open when the call returns. The answer comes later through the
    // callback, which is why the test has to await it.
    EXPECT_FALSE(set.IsCompleted());
    auto setResult = Await(set);
    // The first operand guards the second: an empty setResult must not be dereferenced.
    ASSERT_TRUE(setResult && !setResult->Error());
    EXPECT_EQ(setResult->Data(), "fr");
    // Reads the profile afresh, so the new language must have reached the service and not just
    // been echoed in the answer.
    EXPECT_EQ(Profiles().GetCurrentProfile().Data()->PreferredLanguage(), "fr");
    auto reset = Await(Profiles().ResetPreferredLanguage());
    ASSERT_TRUE(reset && !reset->Error());
    EXPECT_EQ(reset->Data(), "en-US");  // the service's own default
    EXPECT_EQ(world.log().Count(engine::LogLevel::Info, "SetPreferredLanguage"), 1);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Info, "ResetPreferredLanguage"), 1);
    // In a recorded call an object argument is written as @ and its type, and a text argument in
    // quotes. The expected text therefore holds "fr" first and the callback interface second.
    const std::string callback = std::string("@") + platform::plenvo::kResultCallbackInterface;
    EXPECT_EQ(AndroidBridge::Get().CallsOf("setPreferredLanguage").at(0).ToString(),
              std::string(platform::plenvo::kSdkEntryClass) + ".setPreferredLanguage(\"fr\", " + callback +
                  ") [main]");
}

TEST_F(ProfilesTest, AProfilesMapGivesAnErrorEntryAndAProfileEntryAndSkipsOneWithNeither) {
    auto profile = std::make_shared<JavaRecord>("player.Profile");
    profile->Set("handle", JavaValue::Text("Ada")).Set("playerId", JavaValue::Text("p1"));
    auto ok = std::make_shared<JavaRecord>("player.ProfileResult");
    ok->Set("error", JavaValue()).Set("profile", Object(profile));
    // No profile field is set on this record, so an entry with an error has to be readable without
    // one.
    auto failed = std::make_shared<JavaRecord>("player.ProfileResult");
    auto error = std::make_shared<JavaRecord>("sdk.PvError");
    error->Set("code", JavaValue::Int(-7)).Set("message", JavaValue::Text("unknown player"));
    failed->Set("error", Object(error));
    // Both fields are null, so this entry is left out without failing the map: three entries go in
    // and two come out.
    auto neither = std::make_shared<JavaRecord>("player.ProfileResult");
    neither->Set("error", JavaValue()).Set("profile", JavaValue());
    auto map = std::make_shared<JavaMap>(JavaMap::Entries{{JavaValue::Text("a"), Object(ok)},
                                                          {JavaValue::Text("b"), Object(failed)},
                                                          {JavaValue::Text("c"), Object(neither)}});
    auto result = Answer<AndroidGetProfilesCallback>(DataAnswer(Object(map)));
    ASSERT_FALSE(result.Error());
    ASSERT_EQ(result.Data().size(), 2u);
    EXPECT_EQ(result.Data().at("a").Profile()->PlayerID(), "p1");
    EXPECT_EQ(result.Data().at("a").Profile()->Handle(), "Ada");
    EXPECT_EQ(*result.Data().at("b").Error(), PlenvoError(-7, "unknown player"));

    // A value of the wrong kind fails the whole answer, with one line.
    world.log().ExpectError("cannot be read");
    auto wrong = std::make_shared<JavaRecord>("player.ProfileResult");
    // The number 3 stands where an object is expected. Unlike a null profile, it is not skipped.
    wrong->Set("error", JavaValue()).Set("profile", JavaValue::Int(3));
    auto bad = std::make_shared<JavaMap>(JavaMap::Entries{{JavaValue::Text("a"), Object(wrong)}});
    // Cleared just before the bad answer, so the count of one error line below belongs to that
    // answer alone.
    world.log().Clear();
    EXPECT_EQ(Answer<AndroidGetProfilesCallback>(DataAnswer(Object(bad))).Error()->code(),
              AndroidJavaConverter::kParseErrorCode);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);

    // Here the whole data value is a bare Java string, not a record with fields.
    EXPECT_EQ(Answer<AndroidPlayerAuthorizationCodeCallback>(
                  DataAnswer(Object(std::make_shared<JavaString>("c0de"))))
                  .Data(),
              "c0de");
}

}  // namespace
}  // namespace Plenvo::Games::testing
