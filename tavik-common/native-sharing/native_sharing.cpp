/*
 * Creates the single sharing object on first use, gives it the Android back end and passes each
 * request on to it. Requests return nothing; outcomes come back through the callback list of the
 * same object.
 */
#include "tavik-common/native-sharing/native_sharing.h"

#include "engine/core/engine.h"
#include "tavik-common/native-sharing/native_sharing_android.h"

namespace TavikCommon {

NativeSharing::~NativeSharing() = default;

NativeSharing& NativeSharing::Instance() {
    if (_instance == nullptr) {
        // The static makes the hook register once per process, although the instance can be
        // dropped and made again many times.
        static const bool hooked = [] {
            engine::Engine::AddResetHook([] { _instance.reset(); });
            return true;
        }();
        (void)hooked;
        // The constructor is private, which rules out make_unique. The instance is stored before
        // Init runs, so a call to Instance() during binding finds it instead of starting another.
        _instance.reset(new NativeSharing());
        _instance->Init();
    }
    return *_instance;
}

void NativeSharing::Init() {
    _platform = std::make_unique<NativeSharingAndroid>();
    _platform->Init();
}

void NativeSharing::Post(const std::string& imagePath, const std::string& message,
                         const std::string& emailSubject) {
    if (_platform != nullptr) _platform->Post(imagePath, message, emailSubject);
}

void NativeSharing::SaveImageToGallery(const std::string& imagePath, const std::string& title,
                                       const std::string& description, const std::string& folder) {
    if (_platform != nullptr) _platform->SaveImageToGallery(imagePath, title, description, folder);
}

void NativeSharing::SendEmail(const std::string& recipient, const std::string& subject,
                              const std::string& message, const std::string& attachmentPath) {
    if (_platform != nullptr) _platform->SendEmail(recipient, subject, message, attachmentPath);
}

}  // namespace TavikCommon
