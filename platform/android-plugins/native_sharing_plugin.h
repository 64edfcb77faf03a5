#pragma once
// NativeSharingPlugin: the native-sharing plugin's Android side, simulated, with the control surface
// tests and the host script it through. While it lives, the bridge knows kNativeSharingClass (made with
// no arguments) and answers, as the plugin does:
//   static "init"(activity, development build) and "setListener"(a kNativeSharingListener proxy);
//   static "post"(image path, message, subject): the share sheet opens and the call returns at once;
//   "saveImageToGallery"(image path, name, description, folder) on an object: the file is copied into
//   the stand-in's gallery folder at once, as <folder>/<name><the image's extension> (a save under a
//   name that is there already replaces it), and the call returns.
// Each share or save is a request whose outcome ("PostCallback" or "SavedToPhotoGalleryCallback" with
// success and a free text) the test releases later, or never; an outcome scripted for the kind answers
// the next request as soon as it is made. Outcomes reach the game on the main thread through the
// engine's main-thread queue, in the order they were released, never inside the game's own call.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/call_record.h"

namespace platform::android_plugins {

class NativeSharingPlugin {
  public:
    enum class Kind { Post, Gallery };

    struct Request {
        std::uint64_t id = 0;
        Kind kind = Kind::Post;
        std::string imagePath;
        std::string message;       ///< a share's text
        std::string emailSubject;  ///< a share's subject
        std::string name;          ///< a save's gallery name
        std::string description;
        std::string folder;
        /// The outcome a release without values gives: success, or why the copy failed.
        bool defaultSuccess = true;
        std::string defaultInformation;
    };

    struct Options {
        std::filesystem::path galleryFolder;  ///< where saved images arrive
    };

    explicit NativeSharingPlugin(Options options);
    /// The class leaves the bridge; open requests are dropped unanswered.
    ~NativeSharingPlugin();
    NativeSharingPlugin(const NativeSharingPlugin&) = delete;
    NativeSharingPlugin& operator=(const NativeSharingPlugin&) = delete;

    bool IsInitialised() const;
    /// The development-build flag "init" was given.
    bool DevelopmentBuild() const;
    bool HasListener() const;
    const std::filesystem::path& GalleryFolder() const;

    /// The next request of the kind is answered with this outcome as soon as it is made (queued).
    void ScriptOutcome(Kind kind, bool success, std::string extraInformation);
    /// Requests made and not answered yet, oldest first.
    std::vector<Request> OpenRequests() const;
    /// Answers a request with the outcome given, or with its default one; false for an unknown id.
    bool Release(std::uint64_t id, bool success, std::string extraInformation);
    bool Release(std::uint64_t id);
    /// The bridge's log of this class's calls, in order.
    std::vector<android::CallRecord> Calls() const;

    struct Core;

  private:
    std::shared_ptr<Core> _core;
};

}  // namespace platform::android_plugins
