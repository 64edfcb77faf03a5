#pragma once
// SocialNetworkService: the process-wide door from photo mode to the device's share sheet and
// gallery. It forwards requests to native sharing, asks for the storage permission first where
// Android needs it, shows the gallery toasts, and tells its subscribers each outcome.
//
// Every request gets exactly one outcome: where the device would never answer (off Android, or with
// no picture to hand over) a failure with an empty response is reported at once, so whoever blocked
// the UI for the request always hears back.

#include <functional>
#include <string>

#include "engine/threading/copy_on_write_list.h"
#include "tavik-common/core/General/service.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SocialNetworkService : public Service<SocialNetworkService> {
  public:
    using ShareHandler = std::function<void(const std::string& response)>;

    /// Told when a share or gallery save succeeded; handlers are removed by the handle Add gave.
    engine::CopyOnWriteList<ShareHandler> onShareSuccess;
    /// Told when it failed.
    engine::CopyOnWriteList<ShareHandler> onShareFailed;

    void Start() override;
    void OnDestroy() override;

    /// Opens the share sheet for the file, with the localised mail subject.
    void ShowShareOptions(const std::string& imgPath);
    /// Saves the file to the gallery, asking for the storage permission first where Android needs it.
    void SaveToGallery(const std::string& imgPath);

    /// The outcome of one share or gallery save; a gallery outcome also shows its toast.
    void OnShareCallback(bool success, const std::string& extraInformation);

    void PermissionCallbacks_PermissionGranted(const std::string& permissionName);
    void PermissionCallbacks_PermissionDenied(const std::string& permissionName);
    void PermissionCallbacks_PermissionDeniedAndDontAskAgain(const std::string& permissionName);

    bool saveToGallery() const { return _saveToGallery; }

    static void RegisterType(engine::TypeBuilder<SocialNetworkService>& builder);

  private:
    static bool OnAndroid();
    void ShowLocalisedToast(const char* textId) const;

    bool _saveToGallery = false;
    bool _subscribed = false;
    engine::CopyOnWriteList<std::function<void(bool, const std::string&)>>::Handle _nativeHandle = 0;
};
