/*
 * Runs SharingSample in a simulated Android world, from a named message or direct call down to the
 * request the plugin receives. FramesUntil steps the world until a given call shows in the bridge
 * log, so the tests can check the capture coroutine's timing as well as what it hands over.
 * Permission answers are given by hand, which holds a gallery save between the question and the
 * capture.
 */
#include "tavik-common/native-sharing/sharing_sample.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/render/frame_buffer.h"
#include "engine/scene/messages.h"
#include "platform/android-plugins/native_sharing_plugin.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_os.h"
#include "platform/android/simulated_permissions.h"
#include "tavik-common/native-sharing/native_sharing.h"
#include "tavik-common/native-sharing/register_native_sharing_types.h"
#include "testkit/test_world.h"

namespace TavikCommon {
namespace {

using platform::android::AndroidBridge;
using platform::android::CallRecord;
using platform::android::PermissionAnswer;
using platform::android::SimulatedPermissions;
using platform::android_plugins::NativeSharingPlugin;

constexpr const char* kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

class SharingSampleTest : public ::testing::Test {
  protected:
    SharingSampleTest() {
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        // Registration comes before the spawn and the messages, since a named message finds the
        // sample's methods through it.
        RegisterNativeSharingTypes();
        engine::Screen::SetSize(4, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                engine::FrameBuffer::Screen().SetPixel(x, y, engine::Color32(200, 10, 10, 255));
        sample = world.Spawn<SharingSample>("Sharing");
        world.Step();  // the sample starts
    }
    // The screen size is shared by the whole process, so it is put back for the next test.
    ~SharingSampleTest() override { engine::Screen::ResetForTests(); }

    /// Steps until the plugin saw the call; the frames it took.
    int FramesUntil(const char* method) {
        // A method already in the log returns 0 at once, and a result of 10 can mean that the call
        // never came. shotBeforeCall is refreshed only after frames that end without the call, so
        // it tells whether the file was there one frame earlier.
        int frames = 0;
        while (bridge.CallsOf(method).empty() && frames < 10) {
            world.Step();
            ++frames;
            if (bridge.CallsOf(method).empty())
                shotBeforeCall = engine::File::FileExists(SharingSample::ScreenshotPath());
        }
        return frames;
    }

    testkit::TestWorld world;
    AndroidBridge& bridge = AndroidBridge::Get();
    NativeSharingPlugin plugin{{world.dataFolder() / "gallery"}};
    SharingSample* sample = nullptr;
    bool shotBeforeCall = false;
};

TEST_F(SharingSampleTest, TestSharingPostsTheFramesScreenshotAFrameAfterItIsWritten) {
    // Goes by object and method name as a scene control does, so the registration is tested along
    // with the sample.
    EXPECT_TRUE(engine::SendNamedMessage("Sharing", "TestSharing"));
    EXPECT_EQ(FramesUntil("post"), 3) << "end of frame 1: the capture; 2: the file is there; 3: one more";
    EXPECT_TRUE(shotBeforeCall);
    const std::string path = SharingSample::ScreenshotPath();
    EXPECT_EQ(std::filesystem::path(path).parent_path(),
              std::filesystem::path(engine::Application::GetPersistentDataPath()));
    // A PNG file opens with these four bytes, so this shows an encoded image and not merely an
    // existing file.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G'};
    const auto bytes = engine::File::ReadAllBytes(path);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(std::equal(png.begin(), png.end(), bytes->begin()));
    ASSERT_EQ(plugin.OpenRequests().size(), 1u);
    const NativeSharingPlugin::Request post = plugin.OpenRequests()[0];
    EXPECT_EQ(post.imagePath, path);
    EXPECT_EQ(post.message, SharingSample::kGreeting);
    EXPECT_EQ(post.emailSubject, "subject");
}

TEST_F(SharingSampleTest, AGallerySaveWithoutThePermissionAsksFirstAndOnlyAGrantSaves) {
    // 32 is the highest level at which the permission is asked for; from 33 on the save would go
    // ahead without a question.
    bridge.SetStaticField(platform::android::kBuildVersionClass, platform::android::kSdkIntField,
                          platform::android::JavaValue::Int(32));
    SimulatedPermissions& device = SimulatedPermissions::Get();
    EXPECT_TRUE(engine::SendNamedMessage("Sharing", "SaveToPhotoGallery"));
    world.Step(4);
    ASSERT_EQ(device.OpenRequests(), std::vector<std::string>{kWrite});
    EXPECT_TRUE(device.AnswerOldest(PermissionAnswer::Denied));
    // Four frames are more than the three a capture and save take, so an unwanted save would have
    // shown by now.
    world.Step(4);
    EXPECT_TRUE(bridge.CallsOf("saveImageToGallery").empty()) << "a refusal saves nothing";
    // Not even the capture ran, because the coroutine starts only in the granted handler.
    EXPECT_FALSE(engine::File::FileExists(SharingSample::ScreenshotPath()));

    sample->SaveToPhotoGallery();
    EXPECT_TRUE(device.AnswerOldest(PermissionAnswer::Granted));
    EXPECT_EQ(FramesUntil("saveImageToGallery"), 3)
        << "the grant and the capture in frame 1, the file, one more";
    ASSERT_EQ(plugin.OpenRequests().size(), 1u);
    const NativeSharingPlugin::Request save = plugin.OpenRequests()[0];
    EXPECT_EQ(save.imagePath, SharingSample::ScreenshotPath());
    EXPECT_EQ(save.name, "Screenshot_2024-01-01_00-00-00");
    EXPECT_EQ(save.description, "");
    EXPECT_EQ(save.folder, "");
    // With an empty folder argument the picture lands directly in the gallery folder.
    EXPECT_TRUE(std::filesystem::exists(plugin.GalleryFolder() / "Screenshot_2024-01-01_00-00-00.png"));

    sample->SaveToPhotoGallery();  // held now: no second question
    // No call has this name, so this just runs the full ten frames; waiting for
    // "saveImageToGallery" would return 0 at once, as the first save is already in the log.
    EXPECT_EQ(FramesUntil("<none>"), 10);
    EXPECT_EQ(bridge.CallsOf("saveImageToGallery").size(), 2u);
    // One request was refused and one granted; the third save asked nothing.
    EXPECT_EQ(device.RequestCount(), 2u);
}

TEST_F(SharingSampleTest, ItsOutcomeHandlerListensWhileItLivesAndChangesNothing) {
    NativeSharing& sharing = NativeSharing::Instance();
    // The one subscriber is the sample, added by its Start during the fixture's step.
    EXPECT_EQ(sharing.OnShareCallback.Size(), 1u);
    plugin.ScriptOutcome(NativeSharingPlugin::Kind::Post, false, "cancelled");
    sharing.Post("/tmp/a.png", "", "S");
    world.Step();
    EXPECT_TRUE(world.log().Lines().empty());
    engine::Object::DestroyImmediate(sample->gameObject());
    // The subscription is gone without another frame, so OnDestroy has already run when
    // DestroyImmediate returns.
    EXPECT_EQ(sharing.OnShareCallback.Size(), 0u);
}

}  // namespace
}  // namespace TavikCommon
