/*
 * Drives the Java bridge, the permission calls and the simulated device together, checking what is
 * logged, which handler runs and whether handles come back. A test sets up the device or the
 * bridge, makes a request, then steps the world, since answers arrive on a later frame and not
 * inside the request. Handlers write into one list of texts that the tests compare whole. Handle
 * counts taken before and after show that nothing stays held.
 */
#include "platform/android/android_os.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/io/application.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_player.h"
#include "platform/android/java_class.h"
#include "platform/android/permission.h"
#include "platform/android/simulated_permissions.h"
#include "testkit/test_world.h"

namespace platform::android {
namespace {

constexpr const char* kCamera = "android.permission.CAMERA";

class AndroidOsTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the platform is set after the world has done
    // its resetting.
    AndroidOsTest() { engine::Application::SetPlatform(engine::RuntimePlatform::Android); }

    /// Callbacks that write what they heard into `heard`.
    PermissionCallbacks Recording() {
        // The handlers capture the fixture, so they must not run after the test ends. The three
        // prefixes differ so that one list shows both which handler ran and in what order.
        PermissionCallbacks callbacks;
        callbacks.PermissionGranted = [this](const std::string& name) { heard.push_back("granted " + name); };
        callbacks.PermissionDenied = [this](const std::string& name) { heard.push_back("denied " + name); };
        callbacks.PermissionDeniedAndDontAskAgain = [this](const std::string& name) {
            heard.push_back("never " + name);
        };
        return callbacks;
    }

    testkit::TestWorld world;  // resets the bridge and the device's permissions
    AndroidBridge& bridge = AndroidBridge::Get();
    SimulatedPermissions& device = SimulatedPermissions::Get();
    std::vector<std::string> heard;
};

TEST_F(AndroidOsTest, AClassReferenceIsLoggedHeldAndGivenBackWhenItGoes) {
    // Must be on before the inner scope ends, or the fourth log entry expected below would be
    // absent.
    bridge.SetLogReleases(true);
    const std::size_t before = bridge.LiveHandleCount();
    {
        // The inner scope ends the life of this reference, and with it the one extra live handle
        // counted inside.
        Read<JavaClass> version = JavaClass::Find(kBuildVersionClass);
        ASSERT_TRUE(version) << version.error;
        EXPECT_EQ(version.value.GetStaticInt(kSdkIntField).value, kDefaultSdkInt);
        bridge.SetStaticField(kBuildVersionClass, kSdkIntField, JavaValue::Int(29));
        EXPECT_EQ(version.value.GetStaticInt(kSdkIntField).value, 29);  // read anew each time
        EXPECT_EQ(bridge.LiveHandleCount(), before + 1);
    }
    EXPECT_EQ(bridge.LiveHandleCount(), before);
    // The log is turned into text before the lookups further down add calls of their own. It holds
    // four entries: the lookup, two reads and the release. Setting the static field from the test
    // leaves no entry.
    std::vector<std::string> log;
    for (const CallRecord& call : bridge.Calls()) log.push_back(call.ToString());
    const std::string v = kBuildVersionClass;
    EXPECT_EQ(log, (std::vector<std::string>{v + ".<class>() [main]", v + ".SDK_INT [main]",
                                             v + ".SDK_INT [main]", v + ".<release>() [main]"}));

    const Read<JavaClass> missing = JavaClass::Find("com.example.Missing");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "no class com.example.Missing");
    // The injected text comes back behind the prefix "injected: ", in place of the result of a
    // normal lookup.
    bridge.InjectError(kPlayerClass, "<class>", "no class loader");
    EXPECT_EQ(JavaClass::Find(kPlayerClass).error, "injected: no class loader");
}

TEST_F(AndroidOsTest, ReleasesAreLoggedOnlyWhenAsked) {
    bridge.Release(bridge.FindClass(kPlayerClass).value.AsHandle());
    EXPECT_TRUE(bridge.CallsOf("<release>").empty());
    bridge.SetLogReleases(true);
    bridge.Release(bridge.FindClass(kPlayerClass).value.AsHandle());
    // One entry and not two: turning the log on does not bring back the release made before it.
    EXPECT_EQ(bridge.CallsOf("<release>").size(), 1u);
    engine::Engine::Reset();
    bridge.Release(bridge.FindClass(kPlayerClass).value.AsHandle());
    // Empty means two things here: the entry from before the reset is gone, and the release after
    // it was not written.
    EXPECT_TRUE(bridge.CallsOf("<release>").empty()) << "a reset turns the release log off";
}

TEST_F(AndroidOsTest, EachAnswerReachesItsOwnHandlerOnALaterFrame) {
    // One row per answer: the answer to script, the single text expected in `heard`, and whether
    // the permission is held afterwards.
    struct Case {
        PermissionAnswer answer;
        const char* heard;
        bool heldAfter;
    };
    const Case cases[] = {
        {PermissionAnswer::Granted, "granted android.permission.CAMERA", true},
        {PermissionAnswer::Denied, "denied android.permission.CAMERA", false},
        {PermissionAnswer::DeniedAndDontAskAgain, "never android.permission.CAMERA", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        // Without this, the grant from the first row would still be in force in the second, and
        // the check that the permission is not yet held would fail.
        device.Reset();
        heard.clear();
        const std::size_t live = bridge.LiveHandleCount();
        EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kCamera));
        // Scripted before the request, so the answer is ready and a single step is enough to
        // deliver it.
        device.ScriptAnswer(kCamera, c.answer);
        Permission::RequestUserPermission(kCamera, Recording());
        EXPECT_TRUE(heard.empty()) << "never inside the request";
        world.Step();
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(Permission::HasUserAuthorizedPermission(kCamera), c.heldAfter);
        EXPECT_EQ(bridge.LiveHandleCount(), live) << "the device gives the callbacks back";
    }
}

TEST_F(AndroidOsTest, AnUnscriptedDialogWaitsForTheTestAndDontAskAgainSticks) {
    Permission::RequestUserPermission(kCamera, Recording());
    // Three frames pass to show that time alone does not answer an unscripted dialog.
    world.Step(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(device.OpenRequests(), std::vector<std::string>{kCamera});
    EXPECT_TRUE(device.AnswerOldest(PermissionAnswer::DeniedAndDontAskAgain));
    // The line above answered the one open request, so there is nothing left for this answer to
    // reach and the call reports false.
    EXPECT_FALSE(device.AnswerOldest(PermissionAnswer::Granted));
    world.Step();
    // This second request gets no answer from the test, yet its handler runs after one step. That
    // is why the list below holds the same text twice.
    Permission::RequestUserPermission(kCamera, Recording());
    world.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"never android.permission.CAMERA",
                                               "never android.permission.CAMERA"}));
    EXPECT_TRUE(device.OpenRequests().empty()) << "no dialog once the user said never";
}

TEST_F(AndroidOsTest, OffAndroidNothingIsAskedAndNoHandlerRuns) {
    // Replaces the Android platform chosen by the fixture.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    // The device would say yes to both the query and the request, so the refusals below can come
    // only from the platform.
    device.SetGranted(kCamera, true);
    device.ScriptAnswer(kCamera, PermissionAnswer::Granted);
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kCamera));
    Permission::RequestUserPermission(kCamera, Recording());
    world.Step(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(bridge.Calls().empty());
}

TEST_F(AndroidOsTest, ARefusedRequestIsLoggedAndAnswersNobody) {
    // Announced before the request that logs it. The end of the line is the injected text "busy"
    // behind its prefix.
    world.log().ExpectError("Permission: cannot request android.permission.CAMERA: injected: busy");
    bridge.InjectError(kPermissionsClass, "requestPermission", "busy");
    const std::size_t live = bridge.LiveHandleCount();
    Permission::RequestUserPermission(kCamera, Recording());
    world.Step();
    EXPECT_TRUE(heard.empty());
    // The request failed before any answer could come, and the handle count still has to return to
    // where it was.
    EXPECT_EQ(bridge.LiveHandleCount(), live);
}

}  // namespace
}  // namespace platform::android
