/*
 * Captures the screen and hands the picture to NativeSharing. Both entry points end in the
 * coroutine CaptureThen, whose flag picks share or gallery save; on Android the save may first go
 * through a permission request and start the coroutine from its granted handler. Start subscribes
 * to share outcomes and OnDestroy takes the subscription back.
 */
#include "tavik-common/native-sharing/sharing_sample.h"

#include <utility>

#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/render/screen_capture.h"
#include "platform/android/permission.h"
#include "tavik-common/native-sharing/native_sharing.h"
#include "tavik-common/native-sharing/native_sharing_android.h"

namespace TavikCommon {

void SharingSample::Start() {
    _subscription = NativeSharing::Instance().OnShareCallback.Add(
        [this](bool success, const std::string& extraInformation) {
            OnShareCallback(success, extraInformation);
        });
}

void SharingSample::OnDestroy() {
    // The subscribed lambda holds a bare this, so it must be removed before the sample is gone;
    // zero means Start never subscribed.
    if (_subscription != 0) NativeSharing::Instance().OnShareCallback.Remove(_subscription);
    _subscription = 0;
}

std::string SharingSample::ScreenshotPath() {
    return engine::Path::Combine(engine::Application::GetPersistentDataPath(), kScreenshotFile);
}

void SharingSample::TestSharing() {
    StartCoroutine(CaptureThen(true));
}

void SharingSample::SaveToPhotoGallery() {
    if (engine::Application::GetPlatform() == engine::RuntimePlatform::Android) {
        auto* android = dynamic_cast<NativeSharingAndroid*>(NativeSharing::Instance().Platform());
        if (android != nullptr && !android->HasAuthorizedStoragePermission()) {
            platform::android::PermissionCallbacks callbacks;
            engine::Ref<SharingSample> self(this);  // the answer may come after the sample is gone
            // Only the granted handler is set, so a refusal ends here without a capture.
            callbacks.PermissionGranted = [self](const std::string&) {
                if (self != nullptr) self->StartCoroutine(self->CaptureThen(false));
            };
            android->RequestWritePermissionForGallery(std::move(callbacks));
            return;
        }
    }
    StartCoroutine(CaptureThen(false));
}

engine::Routine SharingSample::CaptureThen(bool share) {
    co_yield engine::WaitForEndOfFrame();
    const std::string path = ScreenshotPath();
    engine::ScreenCapture::SavePNG(path);
    // The wait is made before the yield: a temporary with captures inside a yield expression is
    // destroyed twice by the compiler this house builds with.
    engine::YieldInstruction untilWritten =
        engine::WaitUntil([&path] { return engine::File::FileExists(path); });
    // The predicate refers to path by reference, which holds because path lives in the coroutine's
    // frame across the yields.
    co_yield std::move(untilWritten);
    co_yield nullptr;
    if (share) {
        NativeSharing::Instance().Post(path, kGreeting, kSubject);
    } else {
        NativeSharing::Instance().SaveImageToGallery(path, kGalleryTitle, "", "");
    }
}

}  // namespace TavikCommon
