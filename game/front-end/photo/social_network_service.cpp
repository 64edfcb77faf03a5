/*
 * Hands share and gallery requests to native sharing and turns each answer into a call to the
 * success or the failure subscribers. Native sharing answers later through the handler that Start
 * adds; off Android, or without a picture, the code calls OnShareCallback itself. _saveToGallery
 * tells a gallery save from a share: SaveToGallery sets it, OnShareCallback reads and clears it.
 * Without the storage permission SaveToGallery stops early, and the permission callbacks either
 * start it again or report a failure.
 */
#include "game/front-end/photo/social_network_service.h"

#include "engine/io/application.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/text/game_text_service.h"
#include "game/front-end/photo/camera_menu_controller.h"
#include "platform/android/permission.h"
#include "tavik-common/device-utils/device_utils.h"
#include "tavik-common/native-sharing/native_sharing.h"
#include "tavik-common/native-sharing/native_sharing_android.h"

namespace {

constexpr const char* kLog = "SocialNetworkService";
constexpr const char* kGalleryName = "QN2";

// Without a text service the id itself is the text, so a caller always has something to show.
std::string Localised(const char* id) {
    if (engine::Ref<GameTextService> texts = GameTextService::Instance()) return texts->GetText(id);
    return id;
}

}  // namespace

bool SocialNetworkService::OnAndroid() {
    return engine::Application::GetPlatform() == engine::RuntimePlatform::Android;
}

void SocialNetworkService::Start() {
    // The handler keeps a Ref and checks it on each call, so an answer that finds the component
    // gone is dropped.
    engine::Ref<SocialNetworkService> self(this);
    _nativeHandle = TavikCommon::NativeSharing::Instance().OnShareCallback.Add(
        [self](bool success, const std::string& extraInformation) {
            if (SocialNetworkService* service = self.Get())
                service->OnShareCallback(success, extraInformation);
        });
    _subscribed = true;
}

void SocialNetworkService::OnDestroy() {
    Service<SocialNetworkService>::OnDestroy();
    // An object destroyed before Start ran added no handler, and its handle is still the initial
    // 0, so there is nothing to remove.
    if (_subscribed) TavikCommon::NativeSharing::Instance().OnShareCallback.Remove(_nativeHandle);
    _subscribed = false;
}

void SocialNetworkService::ShowShareOptions(const std::string& imgPath) {
    if (imgPath.empty()) {
        D::Error(kLog, "No screenshot to share");
        OnShareCallback(false, "");
        return;
    }
    TavikCommon::NativeSharing::Instance().Post(imgPath, "", Localised("Email_subject"));
    // Only the Android back end ever answers; elsewhere the request ends here.
    if (!OnAndroid()) OnShareCallback(false, "");
}

void SocialNetworkService::SaveToGallery(const std::string& imgPath) {
    TavikCommon::NativeSharing& sharing = TavikCommon::NativeSharing::Instance();
    if (OnAndroid()) {
        // With another back end the cast gives null, and the save goes on without the permission
        // step.
        auto* android = dynamic_cast<TavikCommon::NativeSharingAndroid*>(sharing.Platform());
        if (android != nullptr && !android->HasAuthorizedStoragePermission()) {
            engine::Ref<SocialNetworkService> self(this);
            platform::android::PermissionCallbacks callbacks;
            callbacks.PermissionDenied = [self](const std::string& name) {
                if (SocialNetworkService* service = self.Get())
                    service->PermissionCallbacks_PermissionDenied(name);
            };
            callbacks.PermissionGranted = [self](const std::string& name) {
                if (SocialNetworkService* service = self.Get())
                    service->PermissionCallbacks_PermissionGranted(name);
            };
            callbacks.PermissionDeniedAndDontAskAgain = [self](const std::string& name) {
                if (SocialNetworkService* service = self.Get())
                    service->PermissionCallbacks_PermissionDeniedAndDontAskAgain(name);
            };
            android->RequestWritePermissionForGallery(std::move(callbacks));
            // The request is parked here: imgPath is not kept, and the outcome comes from one of
            // the three callbacks.
            return;
        }
    }
    // Set after the permission step, so a denied request does not mark itself as a gallery save,
    // and before the empty-path check, so that failure still shows the gallery toast.
    _saveToGallery = true;
    if (imgPath.empty()) {
        D::Error(kLog, "No screenshot to save to the gallery");
        OnShareCallback(false, "");
        return;
    }
    sharing.SaveImageToGallery(imgPath, kGalleryName, kGalleryName, kGalleryName);
    if (!OnAndroid()) OnShareCallback(false, "");
}

void SocialNetworkService::ShowLocalisedToast(const char* textId) const {
    TavikCommon::DeviceUtils::Instance().ShowToast(Localised(textId));
}

void SocialNetworkService::OnShareCallback(bool success, const std::string& extraInformation) {
    if (_saveToGallery && !engine::Application::IsEditor())
        ShowLocalisedToast(success ? "Save_to_gallery_success" : "Save_to_gallery_failed");
    // Cleared before the subscribers run, so a handler that starts another gallery save keeps the
    // flag it has just set.
    _saveToGallery = false;
    if (success)
        onShareSuccess.Invoke(extraInformation);
    else
        onShareFailed.Invoke(extraInformation);
}

void SocialNetworkService::PermissionCallbacks_PermissionGranted(const std::string& /*permissionName*/) {
    if (!OnAndroid()) return;
    // The permission dialog may answer after photo mode's scene has gone.
    if (!CameraMenuController::IsValid()) {
        D::Error(kLog, "The storage permission was granted with no photo mode to save from");
        OnShareCallback(false, "");
        return;
    }
    // The path is read again from the capture record, so the picture saved is the last one written
    // when the answer comes. An empty path ends in SaveToGallery's own failure branch.
    SaveToGallery(CameraMenuController::Instance()->captureScreenshot.lastScreenshotLocation);
}

void SocialNetworkService::PermissionCallbacks_PermissionDenied(const std::string& /*permissionName*/) {
    if (!OnAndroid()) return;
    // The toast is shown here because _saveToGallery was not set for the parked request, so
    // OnShareCallback would not show it.
    ShowLocalisedToast("Save_to_gallery_failed");
    OnShareCallback(false, "");
}

void SocialNetworkService::PermissionCallbacks_PermissionDeniedAndDontAskAgain(
    const std::string& permissionName) {
    // A permanent refusal ends like a plain one, with one toast and one failure.
    PermissionCallbacks_PermissionDenied(permissionName);
}

void SocialNetworkService::RegisterType(engine::TypeBuilder<SocialNetworkService>& builder) {
    builder.Method("ShowShareOptions", &SocialNetworkService::ShowShareOptions, {"imgPath"})
        .Method("SaveToGallery", &SocialNetworkService::SaveToGallery, {"imgPath"});
}
