// Photo mode's sharing: share-sheet and gallery outcomes through the Android stand-ins, the focus
// return, the storage permission, the desktop and missing-service roads that would otherwise leave the
// UI blocked, the mandala picture and the preview.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/button.h"
#include "game/front-end/photo/camera_menu_controller.h"
#include "game/front-end/photo/social_network_service.h"
#include "game/front-end/photo/tests/photo_scene.h"
#include "platform/android/simulated_permissions.h"
#include "tavik-common/native-sharing/native_sharing.h"
#include "testkit/case_name.h"

using phototest::Names;
using phototest::PhotoOptions;
using phototest::PhotoScene;
using platform::android::PermissionAnswer;
using platform::android::SimulatedPermissions;
using Kind = platform::android_plugins::NativeSharingPlugin::Kind;

namespace {

constexpr const char* kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";
// The seven keys of the taken picture that a share event repeats; SharedLine adds sharedOn and
// shareResult to make nine. L1_Chunk3 joins the scene's level L1 and its checkpoint 3.
constexpr const char* kTakenKeys =
    "levelName L1 chunkName L1_Chunk3 sceneName L1 cameraTargetName DefaultCameraTarget imageSource "
    "PauseMenu "
    "zoomLevel 1.00 captureSize FullScreen";

/// Photo mode entered from the pause menu, one capture written, the share and gallery buttons bound.
struct SharingScene {
    PhotoScene p;
    engine::Button* share = nullptr;
    engine::Button* gallery = nullptr;

    // The default turns Android on, but a caller who passes options replaces it whole: {.sdk = 32}
    // alone would run as on the desktop, so the Android tests name .android again.
    explicit SharingScene(PhotoOptions options = {.android = true}) : p(options) {
        share = p.s.BoundButton("Share", p.photo, "ShowShareOption");
        gallery = p.s.BoundButton("Gallery", p.photo, "SaveScreenshotToCameraRoll");
        p.photo->ShowCaptureUI();
        PhotoScene::PaintFrame();
        p.photo->StartCoroutine(p.photo->CameraFlash());
        // Twelve frames of 1/16 s give the flash coroutine 0.75 s to write the picture; the shares
        // below need its path.
        p.world().Step(12);
        p.photo->HideShareUI();  // time runs again and the blocker is down for the clicks
        p.s.host->EnableInput();
        p.world().Step(8);
        // Cleared last, so the events of entering and capturing don't mix with those the tests
        // count.
        p.analytics->events.clear();
    }

    std::string Path() const { return p.photo->captureScreenshot.lastScreenshotLocation; }
    Names Shared() const { return p.analytics->Of("screenShotShared"); }
    static std::string SharedLine(const std::string& on, const char* result) {
        return std::string("screenShotShared ") + kTakenKeys + " sharedOn " + on + " shareResult " + result;
    }
    // Requests still waiting in the plugin for an outcome. The list is returned by value, so a
    // test can keep reading an entry after it has released it.
    std::vector<platform::android_plugins::NativeSharingPlugin::Request> Open() const {
        return p.sharingPlugin->OpenRequests();
    }
};

}  // namespace

struct OutcomeCase {
    const char* name;
    bool success;
    const char* response;
    const char* result;
};

class ShareOutcome : public ::testing::TestWithParam<OutcomeCase> {};

// A share runs from the click to an open request in the plugin, which keeps the UI blocked until
// Release gives the outcome and a frame has passed. The response ends up as sharedOn, for a
// failure too: "cancelled" is reported with Failure.
TEST_P(ShareOutcome, UnblocksTheUiShowsNoToastAndReportsTheNineKeys) {
    const OutcomeCase& c = GetParam();
    SharingScene f;
    f.p.s.Click(f.share);
    EXPECT_TRUE(f.p.InputBlocked());
    EXPECT_TRUE(f.p.photo->shareOptionPressed());
    const auto open = f.Open();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].kind, Kind::Post);
    EXPECT_EQ(open[0].imagePath, f.Path());
    EXPECT_EQ(open[0].message, "");
    EXPECT_EQ(open[0].emailSubject, "Email_subject") << "no text tables: the id itself";

    ASSERT_TRUE(f.p.sharingPlugin->Release(open[0].id, c.success, c.response));
    f.p.world().Step();

    EXPECT_TRUE(f.p.devicePlugin->Toasts().empty());
    EXPECT_FALSE(f.p.InputBlocked());
    EXPECT_FALSE(f.p.photo->shareOptionPressed());
    EXPECT_EQ(f.Shared(), Names{SharingScene::SharedLine(c.response, c.result)});
}

INSTANTIATE_TEST_SUITE_P(CameraMenuController, ShareOutcome,
                         ::testing::Values(OutcomeCase{"Success", true, "com.example", "Success"},
                                           OutcomeCase{"Failure", false, "cancelled", "Failure"}),
                         testkit::CaseName());

TEST(CameraMenuController, AFocusReturnWithoutAnOutcomeFailsTheShareAndALateOutcomeStillCounts) {
    SharingScene f;
    f.p.s.Click(f.share);
    engine::Engine::SendFocus(false);
    EXPECT_TRUE(f.Shared().empty()) << "leaving for the share sheet is no outcome";
    engine::Engine::SendFocus(true);
    EXPECT_EQ(f.Shared(), Names{SharingScene::SharedLine("", "Failure")});
    EXPECT_FALSE(f.p.InputBlocked());
    EXPECT_FALSE(f.p.photo->shareOptionPressed());

    // Kept as designed: the late outcome is one more event, and the UI is enabled again.
    f.p.s.host->DisableInput();
    // The plugin still holds the request, although the focus return has already settled the share
    // as failed. Input was disabled again just above so that the unblocking below can only come
    // from this outcome.
    ASSERT_TRUE(f.p.sharingPlugin->Release(f.Open().at(0).id, true, "com.example"));
    f.p.world().Step();
    EXPECT_EQ(f.Shared(), (Names{SharingScene::SharedLine("", "Failure"),
                                 SharingScene::SharedLine("com.example", "Success")}));
    EXPECT_FALSE(f.p.InputBlocked());
    // A second return to the app finds no share waiting, so it must not add a third event.
    engine::Engine::SendFocus(true);
    EXPECT_EQ(f.Shared().size(), 2u) << "nothing pending any more";
}

struct GalleryCase {
    const char* name;
    int sdk;
    /// How the permission dialog is answered; Granted with `asks` false means it is never asked.
    PermissionAnswer answer;
    bool asks;
    bool saves;
};

class GallerySave : public ::testing::TestWithParam<GalleryCase> {};

TEST_P(GallerySave, AsksForTheStoragePermissionOnlyWhereNeededAndToastsOnce) {
    const GalleryCase& c = GetParam();
    SharingScene f({.android = true, .sdk = c.sdk});
    // Withdrawn first, so the save can't pass on a permission granted earlier. At level 33 the
    // scripted answer is Denied and the save goes through all the same, which shows that the
    // answer plays no part there.
    SimulatedPermissions::Get().SetGranted(kWrite, false);
    SimulatedPermissions::Get().ScriptAnswer(kWrite, c.answer);

    f.p.s.Click(f.gallery);
    EXPECT_TRUE(f.p.InputBlocked());
    f.p.world().Step();  // the permission's answer arrives on a later frame

    const auto open = f.Open();
    ASSERT_EQ(open.size(), c.saves ? 1u : 0u);
    if (c.saves) {
        EXPECT_EQ(open[0].kind, Kind::Gallery);
        EXPECT_EQ(open[0].imagePath, f.Path());
        // rfind with start 0 can match only at the front, so this checks the prefix and leaves the
        // rest of the name open.
        EXPECT_EQ(open[0].name.rfind("QN2", 0), 0u);
        EXPECT_EQ(open[0].description, "QN2");
        EXPECT_EQ(open[0].folder, "QN2");
        EXPECT_TRUE(f.p.devicePlugin->Toasts().empty());
        ASSERT_TRUE(f.p.sharingPlugin->Release(open[0].id, true, "gallery"));
        f.p.world().Step();
        EXPECT_EQ(f.p.devicePlugin->Toasts(), Names{"Save_to_gallery_success"});
        EXPECT_EQ(f.Shared(), Names{SharingScene::SharedLine("gallery", "Success")});
    } else {
        // Refused, the save never reaches the plugin: the failure comes from the permission's
        // answer alone, with one toast and one event.
        EXPECT_EQ(f.p.devicePlugin->Toasts(), Names{"Save_to_gallery_failed"}) << "exactly once";
        EXPECT_EQ(f.Shared(), Names{SharingScene::SharedLine("", "Failure")});
    }
    EXPECT_FALSE(f.p.InputBlocked());
}

// Levels 33 and 32 sit on either side of the limit: at 33 the save goes ahead without the storage
// permission, at 32 it hangs on the answer, and both kinds of refusal end the same way.
INSTANTIATE_TEST_SUITE_P(
    CameraMenuController, GallerySave,
    ::testing::Values(GalleryCase{"Level33SavesAtOnce", 33, PermissionAnswer::Denied, false, true},
                      GalleryCase{"Level32Granted", 32, PermissionAnswer::Granted, true, true},
                      GalleryCase{"Level32Denied", 32, PermissionAnswer::Denied, true, false},
                      GalleryCase{"Level32NeverAskAgain", 32, PermissionAnswer::DeniedAndDontAskAgain, true,
                                  false}),
    testkit::CaseName());

TEST(CameraMenuController, AFailedGallerySaveShowsItsFailureToast) {
    SharingScene f;
    f.p.s.Click(f.gallery);
    // Here the save gets as far as the plugin and fails there, unlike the refusals above. No frame
    // is needed before the request opens, and at() throws if there is none.
    ASSERT_TRUE(f.p.sharingPlugin->Release(f.Open().at(0).id, false, "no space"));
    f.p.world().Step();
    EXPECT_EQ(f.p.devicePlugin->Toasts(), Names{"Save_to_gallery_failed"});
    EXPECT_EQ(f.Shared(), Names{SharingScene::SharedLine("no space", "Failure")});
}

TEST(CameraMenuController, AGrantedPermissionWithPhotoModeGoneFailsWithOneErrorLine) {
    SharingScene f({.android = true, .sdk = 32});
    SimulatedPermissions::Get().SetGranted(kWrite, false);
    SimulatedPermissions::Get().ScriptAnswer(kWrite, PermissionAnswer::Granted);
    Names failures;
    f.p.sharing->onShareFailed.Add(
        [&](const std::string& response) { failures.push_back("failed " + response); });
    // Asked of the service directly, which outlives photo mode. The answer comes on a later frame,
    // so photo mode can be destroyed between the request and its answer.
    f.p.sharing->SaveToGallery(f.Path());
    engine::Object::DestroyImmediate(f.p.photo->gameObject());
    f.p.world().log().ExpectError("no photo mode");
    f.p.world().Step();
    EXPECT_EQ(failures, Names{"failed "});
    EXPECT_TRUE(f.Open().empty());
}

// Off Android nothing ever answers, and with no service nothing can: every request is settled at once.
TEST(CameraMenuController, OnTheDesktopSharesAndGallerySavesFailAtOnceAndUnblockTheUi) {
    // Without Android the scene makes no plugin, so sharingPlugin is null and Open() must not be
    // called here.
    SharingScene f({.android = false});
    f.p.s.Click(f.share);
    EXPECT_FALSE(f.p.InputBlocked());
    EXPECT_FALSE(f.p.photo->shareOptionPressed());
    f.p.s.Click(f.gallery);
    EXPECT_FALSE(f.p.InputBlocked());
    EXPECT_EQ(f.Shared(),
              (Names{SharingScene::SharedLine("", "Failure"), SharingScene::SharedLine("", "Failure")}));
}

TEST(CameraMenuController, WithoutTheSharingServiceBothRequestsLogItAndFailAtOnce) {
    SharingScene f({.withSharing = false});
    f.p.world().log().ExpectError("Service is null! SocialNetworkService");
    f.p.s.Click(f.share);
    EXPECT_FALSE(f.p.InputBlocked());
    f.p.s.Click(f.gallery);
    EXPECT_FALSE(f.p.InputBlocked());
    EXPECT_EQ(f.Shared().size(), 2u);
}

TEST(CameraMenuController, SubscriptionsToSharingLastFromStartToDestruction) {
    PhotoScene p({.android = true});
    TavikCommon::NativeSharing& native = TavikCommon::NativeSharing::Instance();
    // The native side is a single instance that outlives the scene, so a subscription left behind
    // would still be there for the next test. The service holds the one on it, photo mode the two
    // on the service.
    EXPECT_EQ(native.OnShareCallback.Size(), 1u);
    EXPECT_EQ(p.sharing->onShareSuccess.Size(), 1u);
    EXPECT_EQ(p.sharing->onShareFailed.Size(), 1u);
    // Photo mode goes first, so its unsubscribing is seen while the service is still alive.
    engine::Object::DestroyImmediate(p.photo->gameObject());
    EXPECT_EQ(p.sharing->onShareSuccess.Size(), 0u);
    EXPECT_EQ(p.sharing->onShareFailed.Size(), 0u);
    engine::Object::DestroyImmediate(p.sharing->gameObject());
    EXPECT_EQ(native.OnShareCallback.Size(), 0u);
}

// ---- The mandala picture and the preview ----

TEST(CaptureScreenshot, RenderingTheMandalaFillsATextureOnceAndWritesNoFile) {
    PhotoScene p;
    int renders = 0;
    p.camera->AddAfterRenderCallback([&](engine::Camera&) { ++renders; });
    p.photo->CaptureScreenshotToTexture();
    EXPECT_EQ(p.photo->captureScreenshot.mandalaScreenshot.Get(), nullptr) << "only at the frame's end";
    p.world().Step();
    const engine::Texture2D* picture = p.photo->captureScreenshot.mandalaScreenshot.Get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 1080);
    EXPECT_EQ(picture->height(), 1920);
    EXPECT_EQ(picture->format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(renders, 1);
    // Passes if the target was never set or was set back to null; a texture left there would take
    // the camera's picture off the screen.
    EXPECT_FALSE(p.camera->targetTexture.WasSet() && p.camera->targetTexture != nullptr);
    EXPECT_FALSE(engine::File::Exists(p.ScreenshotPath()));
}

TEST(CaptureScreenshot, SharingTheMandalaPreviewWritesTheMandalaFirstEvenAfterThePreviewWasCleared) {
    PhotoScene p({.android = true});
    p.photo->CaptureScreenshotToTexture();
    p.world().Step();
    engine::Texture2D* mandala = p.photo->captureScreenshot.mandalaScreenshot.Get();
    // One red pixel marks the picture, so the file read back at the end can be recognised as the
    // mandala.
    mandala->SetPixel(0, 0, engine::Color(1, 0, 0, 1));
    mandala->Apply();
    p.photo->ShowMandalaPreview();
    EXPECT_EQ(p.preview->sprite->texture(), mandala);

    p.photo->ClearScreenshotPreviewImage();
    ASSERT_TRUE(engine::IsAlive(mandala)) << "the preview does not own the mandala";
    p.photo->ShowShareOption();

    const auto open = p.sharingPlugin->OpenRequests();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].imagePath, p.ScreenshotPath());
    // The 1 x 1 size is a placeholder: LoadImage resizes the texture to the picture in the file,
    // hence the width of 1080 below.
    engine::Texture2D* read = engine::Texture2D::Create(1, 1);
    ASSERT_TRUE(read->LoadImage(*engine::File::ReadAllBytes(p.ScreenshotPath())));
    EXPECT_EQ(read->width(), 1080);
    EXPECT_EQ(engine::Color32(read->GetPixel(0, 0)), engine::Color32(255, 0, 0, 255));
}

TEST(CaptureScreenshot, APreviewShowsTheWholeTextureCentredAtItsOwnAspect) {
    PhotoScene p;
    CaptureScreenshot& capture = p.photo->captureScreenshot;
    // Turned off first, so a null texture that enabled the preview would show.
    p.preview->SetEnabled(false);
    capture.SetPreviewScreenShotWithTexture(nullptr);
    EXPECT_FALSE(p.preview->enabled()) << "no texture: nothing";

    // Unequal sides keep width and height apart: the pivot, given in pixels, is 300 / 2 = 150 and
    // 100 / 2 = 50.
    engine::Texture2D* texture = engine::Texture2D::Create(300, 100);
    capture.SetPreviewScreenShotWithTexture(texture);
    EXPECT_TRUE(p.preview->enabled());
    const engine::Sprite* sprite = p.preview->sprite.Get();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->rect(), engine::Rect(0, 0, 300, 100));
    EXPECT_EQ(sprite->pivot(), engine::Vector2(150, 50));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);
    EXPECT_TRUE(p.preview->preserveAspect);

    // Only the capture's reference is cleared; p.preview still names the image, so its sprite can
    // be checked to be the old one.
    capture.screenshotPreview = {};
    capture.SetPreviewScreenShotWithTexture(engine::Texture2D::Create(2, 2));
    EXPECT_EQ(p.preview->sprite.Get(), sprite) << "no preview image: nothing";
}
