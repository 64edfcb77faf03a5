#pragma once
// NativeSharingPlatform: the base of native sharing's back ends. A back end hands an image to the
// device's share sheet or photo gallery, or mails a file; none answers at once: each outcome arrives
// later through NativeSharing::OnShareCallback. The base operations do nothing.

#include <functional>
#include <string>

namespace TavikCommon {

class NativeSharingPlatform {
  public:
    /// The outcome of one share or one gallery save.
    using OnShareCallback = std::function<void(bool success, const std::string& extraInformation)>;

    NativeSharingPlatform() = default;
    virtual ~NativeSharingPlatform() = default;
    NativeSharingPlatform(const NativeSharingPlatform&) = delete;
    NativeSharingPlatform& operator=(const NativeSharingPlatform&) = delete;

    virtual void Init() = 0;
    virtual void Post(const std::string& imagePath, const std::string& message,
                      const std::string& emailSubject) {}
    virtual void SaveImageToGallery(const std::string& imagePath, const std::string& filename,
                                    const std::string& description, const std::string& folder) {}
    virtual void SendEmail(const std::string& recipient, const std::string& subject,
                           const std::string& message, const std::string& attachmentPath) {}
};

}  // namespace TavikCommon
