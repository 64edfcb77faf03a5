/*
 * Drives NativeSharing and its Android back end against a simulated Java bridge, plugin and
 * permission device, and checks both the calls that reach the bridge and the outcomes that come
 * back. A test's first NativeSharing::Instance() binds to the plugin and is itself logged, so
 * platform, flags and injected errors are set before it. Outcomes and permission answers are
 * scripted in advance or released by hand, and world.Step runs the frame on which they are
 * delivered.
 */
#include "tavik-common/native-sharing/native_sharing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/math/clock.h"
#include "platform/android-plugins/native_sharing_plugin.h"
#include "platform/android-plugins/plugin_names.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_os.h"
#include "platform/android/android_player.h"
#include "platform/android/simulated_permissions.h"
#include "tavik-common/native-sharing/native_sharing_android.h"
#include "testkit/test_world.h"

namespace TavikCommon {
namespace {

using platform::android::AndroidBridge;
using platform::android::CallRecord;
using platform::android::JavaValue;
using platform::android::PermissionAnswer;
using platform::android::PermissionCallbacks;
using platform::android::SimulatedPermissions;
using platform::android_plugins::kNativeSharingClass;
using platform::android_plugins::kNativeSharingListener;
using platform::android_plugins::NativeSharingPlugin;
using Kind = NativeSharingPlugin::Kind;

// SimulatedPermissions is scripted by this name, so it has to match the string the back end asks
// about.
constexpr const char* kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

// Flattens the bridge's call records to text, one string a call ending in a tag such as [main], so
// that a whole sequence can be compared in order.
std::vector<std::string> Log() {
    std::vector<std::string> log;
    for (const CallRecord& call : AndroidBridge::Get().Calls()) log.push_back(call.ToString());
    return log;
}

class NativeSharingTest : public ::testing::Test {
  protected:
    // The body runs once world is built and before a test first calls NativeSharing::Instance(),
    // which binds to the plugin or not according to this platform. Releases are logged so that the
    // start test can tell which references are let go.
    explicit NativeSharingTest(bool android = true) {
        if (android) engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        bridge.SetLogReleases(true);
    }

    // Serves off Android too: the back end class is the same there, and only its answers differ.
    NativeSharingAndroid& Android() {
        auto* android = dynamic_cast<NativeSharingAndroid*>(NativeSharing::Instance().Platform());
        EXPECT_NE(android, nullptr);
        return *android;
    }

    /// A picture the gallery can copy.
    std::string Picture(const char* name = "shot.png") {
        // The content is just the text png, since the tests look at the name and place of the copy
        // and not at its pixels.
        const std::string path = (world.dataFolder() / name).string();
        engine::File::WriteAllText(path, "png");
        return path;
    }

    /// Handlers that write what they heard into `heard`.
    PermissionCallbacks Recording() {
        // Each answer has its own prefix, so heard shows which handler ran and for which
        // permission, and a second handler would show as an extra entry.
        PermissionCallbacks callbacks;
        callbacks.PermissionGranted = [this](const std::string& name) { heard.push_back("granted " + name); };
        callbacks.PermissionDenied = [this](const std::string& name) { heard.push_back("denied " + name); };
        callbacks.PermissionDeniedAndDontAskAgain = [this](const std::string& name) {
            heard.push_back("never " + name);
        };
        return callbacks;
    }

    // Declared first so that it is built before the plugin and destroyed after it: the plugin's
    // gallery folder lies under this world's data folder.
    testkit::TestWorld world;
    AndroidBridge& bridge = AndroidBridge::Get();
    NativeSharingPlugin plugin{{world.dataFolder() / "gallery"}};
    std::vector<std::string> heard;
};

// Passes false, so the fixture does not switch the platform to Android.
class NativeSharingOffAndroidTest : public NativeSharingTest {
  protected:
    NativeSharingOffAndroidTest() : NativeSharingTest(false) {}
};

// Outcomes are scripted and a grant prepared, so a call that did reach the plugin or the device
// would show as an outcome or a handler. The three steps leave room for late delivery, and the
// empty bridge log shows that not even the binding took place.
TEST_F(NativeSharingOffAndroidTest, EveryCallIsIgnoredAndNoOutcomeOrHandlerEverRuns) {
    int outcomes = 0;
    NativeSharing& sharing = NativeSharing::Instance();
    sharing.OnShareCallback.Add([&](bool, const std::string&) { ++outcomes; });
    plugin.ScriptOutcome(Kind::Post, true, "");
    plugin.ScriptOutcome(Kind::Gallery, true, "");
    SimulatedPermissions::Get().ScriptAnswer(kWrite, PermissionAnswer::Granted);

    sharing.Post(Picture(), "", "Subject");
    sharing.SaveImageToGallery(Picture(), "QN2", "QN2", "QN2");
    sharing.SendEmail("dev@x", "S", "M", Picture());
    Android().RequestWritePermissionForGallery(Recording());
    EXPECT_EQ(Android().SDK_INT(), 0);
    world.Step(3);

    EXPECT_EQ(outcomes, 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(bridge.Calls().empty());
    EXPECT_FALSE(std::filesystem::exists(plugin.GalleryFolder()));
}

// The parameter is the development-build flag that init is expected to pass to the plugin.
class NativeSharingStartTest : public NativeSharingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NativeSharingStartTest, ManyInstancesBindThePluginOnceWithTheDevelopmentFlag) {
    engine::Application::SetDevelopmentBuild(GetParam());
    NativeSharing* first = &NativeSharing::Instance();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(&NativeSharing::Instance(), first);
    const std::string p = kNativeSharingClass;
    const std::string player = platform::android::kPlayerClass;
    const std::string activity = platform::android::kActivityClass;
    // The order matters: the plugin is constructed, the activity fetched, init called and the
    // listener set, and only then are the activity and the player class released. The plugin and
    // the version class have no release line because the back end goes on holding them. The ten
    // further Instance() calls add nothing.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         p + ".<init>() [main]",
                         player + ".<class>() [main]",
                         player + ".currentActivity [main]",
                         p + ".init(@" + activity + ", " + (GetParam() ? "true" : "false") + ") [main]",
                         p + ".setListener(@" + kNativeSharingListener + ") [main]",
                         activity + ".<release>() [main]",
                         player + ".<release>() [main]",
                         std::string(platform::android::kBuildVersionClass) + ".<class>() [main]",
                     }));
    EXPECT_EQ(plugin.DevelopmentBuild(), GetParam());
    EXPECT_TRUE(plugin.HasListener());
    EXPECT_EQ(Android().SDK_INT(), platform::android::kDefaultSdkInt);
}

INSTANTIATE_TEST_SUITE_P(DevelopmentBuild, NativeSharingStartTest, ::testing::Bool());

TEST_F(NativeSharingTest, SharesMailsAndGallerySavesReachThePluginAsItsCalls) {
    NativeSharing& sharing = NativeSharing::Instance();
    // Drops the calls logged while the first Instance() was binding, so that only the test's own
    // calls are examined.
    bridge.ClearCalls();
    sharing.Post("/tmp/a.png", "", "Subject");
    sharing.SendEmail("dev@x", "S", "M", "/tmp/f");
    // A mail travels through the plugin's post as well, with the attachment in the path's place,
    // then message and subject. The recipient does not cross the bridge, which the loop below
    // checks in every logged line.
    const std::vector<CallRecord> posts = bridge.CallsOf("post");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].ToString(),
              std::string(kNativeSharingClass) + ".post(\"/tmp/a.png\", \"\", \"Subject\") [main]");
    EXPECT_EQ(posts[1].arguments, "\"/tmp/f\", \"M\", \"S\"");
    for (const std::string& line : Log()) EXPECT_EQ(line.find("dev@x"), std::string::npos) << line;

    // Local time 14:05:09 while UTC reads 13:05:09: the name is made from the local time.
    engine::Clock::SetFixedUtcTicks(engine::Clock::DateToTicks(2024, 2, 3, 13, 5, 9));
    engine::Clock::SetUtcOffsetMinutes(60);
    const std::string picture = Picture();
    sharing.SaveImageToGallery(picture, "QN2", "QN2", "QN2");
    // One second later the stamp ends in 10 instead of 09, so a second save under the same name
    // gets a file of its own.
    engine::Clock::AdvanceSimulated(engine::Clock::kTicksPerSecond);
    sharing.SaveImageToGallery(picture, "QN2", "QN2", "QN2");
    const std::vector<CallRecord> saves = bridge.CallsOf("saveImageToGallery");
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].kind, platform::android::CallKind::Call) << "an instance call";
    // The name is the filename, an underscore and the local stamp; description and folder pass
    // unchanged.
    EXPECT_EQ(saves[0].arguments, "\"" + picture + "\", \"QN2_2024-02-03_14-05-09\", \"QN2\", \"QN2\"");
    EXPECT_EQ(saves[1].arguments, "\"" + picture + "\", \"QN2_2024-02-03_14-05-10\", \"QN2\", \"QN2\"");
    // The folder argument becomes a subfolder of the gallery, and the file ends in .png although
    // the name that was passed has no extension.
    EXPECT_TRUE(std::filesystem::exists(plugin.GalleryFolder() / "QN2" / "QN2_2024-02-03_14-05-09.png"));
    EXPECT_TRUE(std::filesystem::exists(plugin.GalleryFolder() / "QN2" / "QN2_2024-02-03_14-05-10.png"));
}

TEST_F(NativeSharingTest, OutcomesReachEverySubscriberOnALaterFrameInTheOrderTheyWereReleased) {
    NativeSharing& sharing = NativeSharing::Instance();
    world.Step();  // nobody subscribed: an outcome goes nowhere
    plugin.ScriptOutcome(Kind::Post, true, "unheard");
    sharing.Post("/tmp/a.png", "", "S");
    // This outcome is spent here and not kept for later subscribers: "unheard" appears in neither
    // list below.
    world.Step();

    std::vector<std::string> first;
    std::vector<std::string> second;
    engine::CopyOnWriteList<NativeSharingPlatform::OnShareCallback>::Handle self = 0;
    // The handle is declared before Add and captured by reference, so it already holds its value
    // when the handler runs on a later frame.
    self = sharing.OnShareCallback.Add([&](bool success, const std::string& information) {
        first.push_back((success ? "ok " : "failed ") + information);
        sharing.OnShareCallback.Remove(self);  // a subscriber leaving from inside its own call
    });
    sharing.OnShareCallback.Add([&](bool success, const std::string& information) {
        second.push_back((success ? "ok " : "failed ") + information);
    });

    // The one scripted outcome was used up by the first post, so both requests stay open until
    // they are released by hand: open[0] is the post, open[1] the save.
    sharing.Post("/tmp/a.png", "", "S");
    sharing.SaveImageToGallery(Picture(), "QN2", "", "");
    // A copy, so the ids can still be used after the requests are answered.
    const std::vector<NativeSharingPlugin::Request> open = plugin.OpenRequests();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_TRUE(plugin.Release(open[1].id, false, "no space"));
    EXPECT_TRUE(plugin.Release(open[0].id, true, "com.example"));
    EXPECT_TRUE(second.empty()) << "never inside the release";
    world.Step();
    // The first subscriber left during the first delivery and misses the second outcome of the
    // same frame. The other hears both, in the order of release (save, then post) and not of
    // request.
    EXPECT_EQ(first, std::vector<std::string>{"failed no space"});
    EXPECT_EQ(second, (std::vector<std::string>{"failed no space", "ok com.example"}));

    plugin.ScriptOutcome(Kind::Post, true, "at once");
    sharing.Post("/tmp/a.png", "", "S");  // answered inside the plugin's own call
    // Still two when Post returns: even an answer given inside the call waits for the next frame.
    EXPECT_EQ(second.size(), 2u);
    world.Step();
    EXPECT_EQ(second.back(), "ok at once");
    EXPECT_FALSE(plugin.Release(open[0].id)) << "answered once";
}

// One device state and what it must lead to: the API level, whether the write permission is held,
// the answer of HasAuthorizedStoragePermission, and how many permission checks it makes to get
// there.
struct StorageCase {
    int sdk;
    bool granted;
    bool expected;
    int queries;
};

class NativeSharingStorageTest : public NativeSharingTest,
                                 public ::testing::WithParamInterface<StorageCase> {};

// At 32 the permission check decides, so {32, false, false, 1} asks once and answers false. From
// 33 on the answer is true without asking, even when the permission is not held, as in {33, false,
// true, 0}.
TEST_P(NativeSharingStorageTest, ThePermissionIsAskedOnlyUpToApiLevel32) {
    const StorageCase& c = GetParam();
    bridge.SetStaticField(platform::android::kBuildVersionClass, platform::android::kSdkIntField,
                          JavaValue::Int(c.sdk));
    SimulatedPermissions::Get().SetGranted(kWrite, c.granted);
    NativeSharingAndroid& android = Android();
    bridge.ClearCalls();
    EXPECT_EQ(android.HasAuthorizedStoragePermission(), c.expected);
    const std::vector<CallRecord> queries = bridge.CallsOf("checkSelfPermission");
    ASSERT_EQ(queries.size(), static_cast<std::size_t>(c.queries));
    if (c.queries == 1) {
        EXPECT_EQ(queries[0].arguments, "\"android.permission.WRITE_EXTERNAL_STORAGE\"");
    }
    // The level is read from the device exactly once for each answer, also when no permission
    // check follows.
    EXPECT_EQ(bridge.CallsOf(platform::android::kSdkIntField).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ApiLevels, NativeSharingStorageTest,
                         ::testing::Values(StorageCase{32, true, true, 1}, StorageCase{32, false, false, 1},
                                           StorageCase{33, false, true, 0}, StorageCase{34, false, true, 0}));

TEST_F(NativeSharingTest, TheApiLevelIsReadAnewAndARequestReachesExactlyOneHandler) {
    NativeSharingAndroid& android = Android();
    bridge.SetStaticField(platform::android::kBuildVersionClass, platform::android::kSdkIntField,
                          JavaValue::Int(33));
    EXPECT_TRUE(android.HasAuthorizedStoragePermission());
    // Going from 33 to 29 on the same back end turns the answer from true to false, which a level
    // remembered from the start would not do.
    bridge.SetStaticField(platform::android::kBuildVersionClass, platform::android::kSdkIntField,
                          JavaValue::Int(29));
    EXPECT_EQ(android.SDK_INT(), 29);
    EXPECT_FALSE(android.HasAuthorizedStoragePermission());

    const PermissionAnswer answers[] = {PermissionAnswer::Granted, PermissionAnswer::Denied,
                                        PermissionAnswer::DeniedAndDontAskAgain};
    const char* expected[] = {"granted ", "denied ", "never "};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i]);
        // Each round starts with a reset device and an empty list, so a single expected entry
        // means that one handler ran, once, and that it was the right one.
        SimulatedPermissions::Get().Reset();
        heard.clear();
        SimulatedPermissions::Get().ScriptAnswer(kWrite, answers[i]);
        android.RequestWritePermissionForGallery(Recording());
        world.Step();
        EXPECT_EQ(heard, std::vector<std::string>{expected[i] + std::string(kWrite)});
    }
}

// A bridge member that fails while the back end binds, and whether the plugin object is already
// held at that point.
struct StartFault {
    const char* className;
    const char* member;
    bool pluginHeld;
};

class NativeSharingStartFaultTest : public NativeSharingTest,
                                    public ::testing::WithParamInterface<StartFault> {};

// Binding runs through the constructor, currentActivity, init and setListener, and takes the
// version class last. Only a failing constructor leaves no plugin object; the three later faults
// strike when it is already held. In all four cases the version class is not reached, so SDK_INT
// answers 0 without touching the bridge.
TEST_P(NativeSharingStartFaultTest, IsOneErrorLineAndLeavesTheOsVersionUnbound) {
    const StartFault& c = GetParam();
    // The expected error and the injected fault must both be in place before Android(), because
    // that first access runs the binding.
    world.log().ExpectError("injected: no");
    bridge.InjectError(c.className, c.member, "no");
    NativeSharingAndroid& android = Android();
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "NativeSharing"), 1);
    EXPECT_EQ(!android.androidPlugin().IsNull(), c.pluginHeld);
    EXPECT_FALSE(android.HasVersionInfo());
    EXPECT_EQ(android.SDK_INT(), 0);
    EXPECT_TRUE(bridge.CallsOf(platform::android::kSdkIntField).empty()) << "SDK_INT is never read";
    world.Step();  // the frame goes on
    // A failed start does not make later calls build another instance.
    EXPECT_EQ(&NativeSharing::Instance(), &NativeSharing::Instance());
}

INSTANTIATE_TEST_SUITE_P(NativeSharing, NativeSharingStartFaultTest,
                         ::testing::Values(StartFault{kNativeSharingClass, "<init>", false},
                                           StartFault{platform::android::kPlayerClass, "currentActivity",
                                                      true},
                                           StartFault{kNativeSharingClass, "init", true},
                                           StartFault{kNativeSharingClass, "setListener", true}));

}  // namespace
}  // namespace TavikCommon
