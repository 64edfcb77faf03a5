#pragma once
// NativeSharing: hands an image file to the device's share sheet or photo gallery, or mails a file. One
// per process, made on the first Instance() with the Android back end, which binds the Android plugin
// only when the game runs on Android. Outcomes arrive later, on the main thread, through OnShareCallback;
// shares and gallery saves raise the same callback, so a subscriber that must tell them apart keeps its
// own note of what it asked for. Main thread only.
//
// The engine's reset (tests) drops the instance with the bridge's objects; the next Instance() binds anew.

#include <memory>
#include <string>

#include "engine/threading/copy_on_write_list.h"
#include "tavik-common/native-sharing/native_sharing_platform.h"

namespace TavikCommon {

class NativeSharing {
  public:
    /// Never fails: a plugin that cannot be bound is logged and leaves every call without effect.
    static NativeSharing& Instance();

    void Post(const std::string& imagePath, const std::string& message, const std::string& emailSubject);
    void SaveImageToGallery(const std::string& imagePath, const std::string& title,
                            const std::string& description, const std::string& folder);
    void SendEmail(const std::string& recipient, const std::string& subject, const std::string& message,
                   const std::string& attachmentPath);

    /// Subscribers add their handler when they start and remove it (by its handle) when they go; a
    /// handler may remove itself while it is called.
    engine::CopyOnWriteList<NativeSharingPlatform::OnShareCallback> OnShareCallback;

    /// The back end; set once by the first Instance().
    NativeSharingPlatform* Platform() const { return _platform.get(); }

    ~NativeSharing();
    NativeSharing(const NativeSharing&) = delete;
    NativeSharing& operator=(const NativeSharing&) = delete;

  private:
    NativeSharing() = default;
    void Init();

    inline static std::unique_ptr<NativeSharing> _instance;
    std::unique_ptr<NativeSharingPlatform> _platform;
};

}  // namespace TavikCommon
