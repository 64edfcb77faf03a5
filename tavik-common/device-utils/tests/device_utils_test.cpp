/*
 * Runs the device utilities against a scripted plugin and a bridge that records its calls, so both
 * the answers and the exact call lines can be compared. The tests expect binding to happen in the
 * first DeviceUtils::Instance() call; the fixture therefore picks the platform and the plugin's
 * answers in its constructor, and faults are injected before that call. Answers from a dialog or
 * another thread arrive on a frame, which is why the tests step the world before they look for
 * them.
 */
#include "tavik-common/device-utils/device_utils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/io/application.h"
#include "engine/reflect/type_registry.h"
#include "platform/android-plugins/device_utils_plugin.h"
#include "platform/android-plugins/plugin_names.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_player.h"
#include "tavik-common/device-utils/platform_android.h"
#include "testkit/test_world.h"

namespace TavikCommon {
namespace {

using platform::android::AndroidBridge;
using platform::android::CallRecord;
using platform::android_plugins::DeviceUtilsPlugin;
using platform::android_plugins::kDeviceUtilsClass;
using platform::android_plugins::kDeviceUtilsListener;

// Counts how often the dialog's answer reaches the method, which is found by its registered name.
class QuitRecorder : public engine::Behaviour {
  public:
    int quits = 0;
    void QuitApplication() { ++quits; }
};

// Renders the recorded calls in order, each with its thread, such as "[main]", so one comparison
// covers order, arguments and thread.
std::vector<std::string> Log() {
    std::vector<std::string> log;
    for (const CallRecord& call : AndroidBridge::Get().Calls()) log.push_back(call.ToString());
    return log;
}

class DeviceUtilsTest : public ::testing::Test {
  protected:
    // The platform is chosen by a parameter because this constructor runs before the body of a
    // derived fixture's.
    explicit DeviceUtilsTest(bool android = true) {
        if (android) engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        // Makes the bridge record releases too; the tests read their order from the "<release>"
        // lines.
        bridge.SetLogReleases(true);
        // Both answers differ from the base ones (1.0 and false), so a matching result can only
        // have come from the plugin.
        plugin.SetVolume(0.35f);
        plugin.SetHeadPhonePluggedIn(true);
    }

    testkit::TestWorld world;
    AndroidBridge& bridge = AndroidBridge::Get();
    DeviceUtilsPlugin plugin;
};

class DeviceUtilsOffAndroidTest : public DeviceUtilsTest {
  protected:
    DeviceUtilsOffAndroidTest() : DeviceUtilsTest(false) {}
};

TEST_F(DeviceUtilsOffAndroidTest, EveryOperationGivesTheBaseAnswerWithoutTouchingTheBridge) {
    struct Case {
        const char* name;
        std::function<void(DeviceUtils&)> check;
    };
    const Case cases[] = {
        {"GetVolume", [](DeviceUtils& d) { EXPECT_EQ(d.GetVolume(), 1.0f); }},
        {"IsHeadPhonePluggedIn", [](DeviceUtils& d) { EXPECT_FALSE(d.IsHeadPhonePluggedIn()); }},
        {"GetMemoryUsage", [](DeviceUtils& d) { EXPECT_EQ(d.GetMemoryUsage(), 0u); }},
        {"ShowToast", [](DeviceUtils& d) { d.ShowToast("Saved"); }},
        {"ShowExitAppPrompt",
         [](DeviceUtils& d) { d.ShowExitAppPrompt("t", "m", "Yes", "No", "LevelSelect", "Quit"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(DeviceUtils::Instance());
        // Gives work queued for the main thread its chance to run before the call list is checked.
        world.Step();
        EXPECT_TRUE(bridge.Calls().empty());
    }
    // The toast and the prompt return nothing, so the proof that they did nothing is the absence
    // of toasts, alerts and log lines.
    EXPECT_TRUE(plugin.Toasts().empty());
    EXPECT_TRUE(plugin.OpenAlerts().empty());
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST_F(DeviceUtilsTest, TheFirstInstanceBindsThePluginOnceAndItsAnswersComeBackUnchanged) {
    DeviceUtils* first = &DeviceUtils::Instance();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(&DeviceUtils::Instance(), first);
    // The trailing underscore keeps this name from hiding the fixture's plugin.
    const std::string plugin_ = kDeviceUtilsClass;
    const std::string player = platform::android::kPlayerClass;
    const std::string activity = platform::android::kActivityClass;
    // Eleven Instance calls leave a single binding sequence. The activity has to be released
    // before the player class, so the order of the last two lines matters.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         plugin_ + ".<init>() [main]",
                         player + ".<class>() [main]",
                         player + ".currentActivity [main]",
                         plugin_ + ".setActivity(@" + activity + ") [main]",
                         plugin_ + ".setListener(@" + kDeviceUtilsListener + ") [main]",
                         activity + ".<release>() [main]",
                         player + ".<release>() [main]",
                     }));
    EXPECT_TRUE(plugin.HasActivity());
    EXPECT_TRUE(plugin.HasListener());

    // Drops the binding calls, so the comparison below sees only the operations. The memory query
    // must add no line to it.
    bridge.ClearCalls();
    EXPECT_EQ(first->GetVolume(), 0.35f);
    EXPECT_TRUE(first->IsHeadPhonePluggedIn());
    EXPECT_EQ(first->GetMemoryUsage(), 0u) << "the plugin has no memory figure";
    first->ShowToast("Auth failed");
    EXPECT_EQ(plugin.Toasts(), std::vector<std::string>{"Auth failed"});
    EXPECT_EQ(Log(), (std::vector<std::string>{plugin_ + ".getVolume() [main]",
                                               plugin_ + ".isHeadPhonePluggedIn() [main]",
                                               plugin_ + ".showToast(\"Auth failed\") [main]"}));
}

TEST_F(DeviceUtilsTest, TheExitPromptsConfirmCallsTheNamedMethodAndAReportedButtonRaisesOnReceived) {
    // The prompt names its target by text, so the method must be registered before a confirm can
    // find it; the object's name has to match "LevelSelect" as well.
    engine::TypeRegistry::Register<QuitRecorder>("Tests.QuitRecorder", "tests")
        .Base<engine::Behaviour>()
        .Method("QuitApplication", &QuitRecorder::QuitApplication);
    auto* levelSelect = world.Spawn<QuitRecorder>("LevelSelect");
    DeviceUtils& device = DeviceUtils::Instance();
    bridge.ClearCalls();

    device.ShowExitAppPrompt("t", "m", "Yes", "No", "LevelSelect", "QuitApplication");
    ASSERT_EQ(bridge.CallsOf("showAlert").size(), 1u);
    EXPECT_EQ(bridge.CallsOf("showAlert")[0].arguments,
              "\"t\", \"m\", \"Yes\", \"No\", \"LevelSelect\", \"QuitApplication\", true");
    ASSERT_EQ(plugin.OpenAlerts().size(), 1u);
    EXPECT_TRUE(plugin.Cancel());
    // Two frames leave room for a late message, so a count of zero means that none was sent.
    world.Step(2);
    EXPECT_EQ(levelSelect->quits, 0) << "a cancel changes nothing";

    device.ShowExitAppPrompt("t", "m", "Yes", "No", "LevelSelect", "QuitApplication");
    EXPECT_TRUE(plugin.Confirm());
    EXPECT_EQ(levelSelect->quits, 0) << "the answer comes on a frame";
    world.Step();
    EXPECT_EQ(levelSelect->quits, 1);

    std::vector<int> received;
    // The returned token is kept because Remove needs it further down.
    const auto subscription = device.OnReceived.Add([&](int index) { received.push_back(index); });
    plugin.SetReportsButtonIndex(true);
    device.ShowExitAppPrompt("t", "m", "Yes", "No", "LevelSelect", "QuitApplication");
    EXPECT_TRUE(plugin.Cancel());
    // An index that belongs to none of the prompt's two buttons: it must come through unchanged,
    // as the listener checks only the type and not the range.
    EXPECT_TRUE(plugin.SelectButton(7));
    world.Step();
    EXPECT_EQ(received, (std::vector<int>{DeviceUtilsPlugin::kCancelButton, 7}));
    // Reporting an index is separate from calling the named method, so the count stays at the one
    // earlier confirm.
    EXPECT_EQ(levelSelect->quits, 1);

    device.OnReceived.Remove(subscription);
    EXPECT_TRUE(plugin.SelectButton(2));
    world.Step();  // nobody subscribed: nothing happens, nothing is logged
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(DeviceUtilsTest, AButtonReportedFromAnotherThreadIsHeardOnTheMainThread) {
    std::vector<std::thread::id> heardOn;
    DeviceUtils::Instance().OnReceived.Add([&](int) { heardOn.push_back(std::this_thread::get_id()); });
    // The handler is called directly, without the plugin, which leaves the test free to choose the
    // thread.
    PlatformAndroid::PluginCallbacks callbacks;
    const std::vector<platform::android::JavaValue> args{platform::android::JavaValue::Int(3)};
    std::thread android([&] { EXPECT_TRUE(callbacks.Invoke("ButtonSelected", args).ok); });
    // After the join the call has returned Ok, yet nothing has been heard: the index waits in the
    // dispatcher until the next step.
    android.join();
    EXPECT_TRUE(heardOn.empty());
    world.Step();
    EXPECT_EQ(heardOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    // An empty argument list is refused before any dispatch.
    EXPECT_FALSE(callbacks.Invoke("ButtonSelected", {}).ok);
}

// One way for binding to fail: which bridge member fails, and what must remain afterwards.
struct BindingFault {
    const char* className;
    const char* member;
    bool pluginHeld;
    // False also when the player class was never obtained, since there is then nothing to release.
    bool playerReleased;
};

class DeviceUtilsBindingFaultTest : public DeviceUtilsTest,
                                    public ::testing::WithParamInterface<BindingFault> {};

TEST_P(DeviceUtilsBindingFaultTest, IsOneErrorLineAndKeepsWhatWasBound) {
    const BindingFault& c = GetParam();
    // Announced, like the injection below it, before Instance, because binding logs its error
    // during that call.
    world.log().ExpectError("injected: no");
    bridge.InjectError(c.className, c.member, "no");

    DeviceUtils& device = DeviceUtils::Instance();
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "DeviceUtils"), 1);
    auto* android = dynamic_cast<PlatformAndroid*>(device.device());
    ASSERT_NE(android, nullptr);
    EXPECT_EQ(!android->androidPlugin().IsNull(), c.pluginHeld);
    const std::vector<CallRecord> releases = bridge.CallsOf("<release>");
    // The player class must be the last release, after the activity's if there was one.
    EXPECT_EQ(!releases.empty() && releases.back().className == platform::android::kPlayerClass,
              c.playerReleased);
    // Counts the plugin object, the listener proxy and the plugin's own hold on the activity. A
    // fault in setListener leaves all three; a fault in "<init>" leaves none. The proxy is made
    // only after setActivity succeeded, so it counts for that one fault alone.
    EXPECT_EQ(bridge.LiveHandleCount(), (c.pluginHeld ? 1u : 0u) +
                                            (c.member == std::string("setListener") ? 1u : 0u) +
                                            (plugin.HasActivity() ? 1u : 0u))
        << "no local reference is left behind";
    world.Step();  // the frame goes on
    device.ShowToast("hello");
    // A plugin made before the fault still shows toasts; without one the message is dropped.
    EXPECT_EQ(plugin.Toasts().size(), c.pluginHeld ? 1u : 0u);
    EXPECT_EQ(&DeviceUtils::Instance(), &device) << "binding is not retried";
}

// One row for each checked step of Init, in the order they run, so each later row has more bound
// before it fails.
INSTANTIATE_TEST_SUITE_P(
    DeviceUtils, DeviceUtilsBindingFaultTest,
    ::testing::Values(BindingFault{kDeviceUtilsClass, "<init>", false, false},
                      BindingFault{platform::android::kPlayerClass, "<class>", true, false},
                      BindingFault{platform::android::kPlayerClass, "currentActivity", true, true},
                      BindingFault{kDeviceUtilsClass, "setActivity", true, true},
                      BindingFault{kDeviceUtilsClass, "setListener", true, true}));

}  // namespace
}  // namespace TavikCommon
