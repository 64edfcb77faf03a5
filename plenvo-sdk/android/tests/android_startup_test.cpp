/*
 * Checks how the Android layer starts: the log lines and Java calls it makes, their order, and
 * what is left standing when a step fails. A log sink placed in front of the test world's own
 * looks for the ticker object at the moment init is logged. The first test follows a normal start
 * and then a repeated one. The second breaks one step in each fresh process, then removes the
 * fault and shows the next request getting through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "platform/android/android_player.h"
#include "platform/plenvo/plenvo_names.h"
#include "plenvo-sdk/android/android_java_converter.h"
#include "plenvo-sdk/android/tests/android_fixture.h"
#include "plenvo-sdk/api/plenvo_games_sdk_ticker.h"

namespace Plenvo::Games::testing {
namespace {

/// Notes, as each line is written, whether the ticker object exists yet; then passes the line on.
class TickerWatch final : public engine::ILogSink {
  public:
    explicit TickerWatch(engine::ILogSink* next) : _next(next) {}
    void Write(const engine::LogLine& line) override {
        // Looks for the ticker while the line is being written, because after Start() the object
        // exists and the order could no longer be seen. The text must match exactly.
        if (line.message == "SdkBridge calling init")
            tickerAtInit = engine::GameObject::Find(PlenvoGamesSdkTicker::kObjectName) != nullptr;
        _next->Write(line);
    }
    // Starts as true so that the test also fails if the init line is never written.
    bool tickerAtInit = true;

  private:
    // Borrowed, not owned, so the next sink must outlive this one.
    engine::ILogSink* _next;
};

TEST_F(AndroidLayerTest, StartUpMakesInitialisesAndRegistersTheServiceSdkBeforeTheTickerExists) {
    TickerWatch watch(&world.log());
    engine::Log::SetSink(&watch);
    Start();
    // The watch is a local object, so the world's sink must be back in place before the test ends.
    // Otherwise the log would keep a pointer to a destroyed sink.
    engine::Log::SetSink(&world.log());

    // The service SDK object comes first, then the crash reporter's set-up over it (its own lines are
    // the crash reporter's tests'), then the version line.
    const std::vector<std::string> logged = world.log().Messages(engine::LogLevel::Info);
    const std::vector<std::string> first{"AndroidSdk StaticInit",
                                         "PlenvoGamesSdk BeforeSceneLoad Android Initialize",
                                         "PlenvoGamesSdk loading with Android APIs.",
                                         "AndroidSdk constructor",
                                         "AndroidSdk SetupCrashReporter",
                                         "SdkBridge calling init",
                                         "SdkBridge init called",
                                         "Constructing AndroidCrashReporter",
                                         "AndroidCrashReporter Setup"};
    // Makes sure the range begin() + first.size() exists before it is copied. The log must be
    // strictly longer, because the version line comes after this prefix.
    ASSERT_GT(logged.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(logged.begin(), logged.begin() + first.size()), first);
    EXPECT_EQ(logged.back(),
              std::string("PlenvoGamesSdk initialized, version: ") + platform::plenvo::kSdkVersion);
    EXPECT_FALSE(watch.tickerAtInit);
    EXPECT_NE(engine::GameObject::Find(PlenvoGamesSdkTicker::kObjectName), nullptr);

    std::vector<std::string> calls;
    for (const auto& call : AndroidBridge::Get().Calls()) calls.push_back(call.ToString());
    const std::string entry = platform::plenvo::kSdkEntryClass;
    // Only the opening calls are compared, in order. The current activity is read as a field, so
    // it is recorded without brackets, while method calls have them.
    const std::vector<std::string> made{
        entry + ".<init>() [main]", std::string(platform::android::kPlayerClass) + ".currentActivity [main]",
        std::string(platform::android::kActivityClass) + ".getApplicationContext() [main]",
        entry + ".init(@android.app.Application) [main]",
        entry + ".registerPlenvoCallback(@" + platform::plenvo::kEventCallbackInterface + ") [main]"};
    ASSERT_GT(calls.size(), made.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + made.size()), made);
    EXPECT_EQ(calls.back(), entry + ".getPvgSdkVersion() [main]");
    EXPECT_TRUE(service->IsInitialised());
    EXPECT_TRUE(service->HasEventCallback());
    auto* android = dynamic_cast<AndroidSdk*>(PlenvoGamesSdk::Instance());
    ASSERT_NE(android, nullptr);
    EXPECT_EQ(AndroidSdk::instance(), android);
    ASSERT_NE(android->crashReporter(), nullptr);

    // Made once per process: the APIs and a second start-up reuse it.
    AndroidBridge::Get().ClearCalls();
    Sdk().BlobStoreApi();
    Sdk().AccessApi();
    testkit::RunStartupHooks();
    EXPECT_TRUE(AndroidBridge::Get().CallsOf("<init>").empty());
    // This count is kept by the service and ClearCalls() does not reset it, so 1 is the call from
    // the first start and the second start added none.
    EXPECT_EQ(service->CallCount("init"), 1);
}

TEST_F(AndroidLayerTest, ABridgeFailureIsLoggedAndAnsweredAsAFailedResultNeverThrown) {
    // className and member pick the bridge call to break; logged is the text its error line must
    // contain.
    struct Case {
        const char* name;
        const char* className;
        const char* member;
        const char* logged;
    };
    const Case cases[] = {
        {"the object's creation", platform::plenvo::kSdkEntryClass, "<init>",
         "cannot make the service SDK object"},
        {"init", platform::plenvo::kSdkEntryClass, "init", "init failed"},
        {"the current activity", platform::android::kPlayerClass, platform::android::kCurrentActivityField,
         "no application context"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProcess();  // a fresh process for each case
        world.log().Clear();
        world.log().ExpectError("SdkBridge: ");
        AndroidBridge::Get().InjectError(c.className, c.member, "no such thing", 100);
        Start();
        // At least one and not exactly one, since the step is tried again on each use while the
        // fault lasts.
        EXPECT_GE(world.log().Count(engine::LogLevel::Error, c.logged), 1);
        ASSERT_NE(PlenvoGamesSdk::Instance(), nullptr);  // the layer is installed all the same
        EXPECT_TRUE(world.log().Contains("PlenvoGamesSdk initialized, version: unversioned"));
        EXPECT_TRUE(AndroidSdk::callbackHandle().IsNull());

        // Without the service SDK object a request fails at once.
        auto failed = Sdk().BlobStoreApi()->GetPlayerBlobs();
        // Checked without awaiting, since the failure must be there when the call returns. The
        // assertion also protects the dereference of the result below.
        ASSERT_TRUE(failed.IsCompleted());
        EXPECT_EQ(failed.TryGetResult()->Error()->code(), AndroidJavaConverter::kBridgeErrorCode);

        // Each use tries again: once the fault is gone, the store reaches the service.
        AndroidBridge::Get().ClearInjectedErrors();
        // This process has not been given access yet, so it is granted before the retry; otherwise
        // the list could fail for a reason that has nothing to do with the bridge.
        service->GrantAccessNow();
        auto listed = Await(Sdk().BlobStoreApi()->GetPlayerBlobs());
        ASSERT_TRUE(listed);
        EXPECT_FALSE(listed->Error());
        EXPECT_FALSE(AndroidSdk::callbackHandle().IsNull());
    }

    // A fault in a request itself.
    service->GrantAccessNow();
    // Runs in the last case's process, which has recovered by now. Only writeBlob is broken, so
    // the failure belongs to the request and not to a missing SDK object.
    AndroidBridge::Get().InjectError(platform::plenvo::kSdkEntryClass, "writeBlob", "dead object");
    auto write = Sdk().BlobStoreApi()->WritePlayerBlob(
        "slot_0", Storage::Blobs::BlobContainer(Storage::Blobs::Bytes{1}));
    ASSERT_TRUE(write.IsCompleted());
    EXPECT_EQ(write.TryGetResult()->Error()->code(), AndroidJavaConverter::kBridgeErrorCode);
    EXPECT_EQ(
        world.log().Count(engine::LogLevel::Error, "SdkBridge: writeBlob failed: injected: dead object"), 1);
    // The failed write must not leave a request waiting at the service for an answer.
    EXPECT_TRUE(service->OpenRequests().empty());
}

}  // namespace
}  // namespace Plenvo::Games::testing
