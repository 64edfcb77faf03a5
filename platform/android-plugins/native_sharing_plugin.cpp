/*
 * Plays the Android half of image sharing and gallery saves for code that calls through
 * AndroidBridge. The constructor registers a class whose handlers reach the shared Core through
 * weak pointers. A share or a well-formed save becomes a Request, which Open either parks in the
 * open list or answers at once with an outcome scripted for its kind. Parked requests wait for
 * Release, and both routes end in Deliver, which posts the listener call to the main thread.
 * Core's mutex guards the handles, the flags, the scripted outcomes and the open list, and is let
 * go before Deliver takes it again.
 */
#include "platform/android-plugins/native_sharing_plugin.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/threading/main_thread_dispatcher.h"
#include "platform/android-plugins/plugin_names.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_object.h"

namespace platform::android_plugins {

using android::AndroidBridge;
using android::CallResult;
using android::JavaValue;
using android::ObjectHandle;

namespace {

struct Outcome {
    bool success = true;
    std::string information;
};

// A Java null counts as empty text, while a value of another kind gives nullopt, which the callers
// turn into a failed call.
std::optional<std::string> TextOrEmpty(const JavaValue& value) {
    if (value.IsNull()) return std::string();
    return value.AsText();
}

/// A gallery name or folder is one plain name: it may not climb out of the gallery or into a subfolder.
bool IsPlainName(const std::string& name) {
    // An empty name passes here, so Copy refuses an empty picture name itself and lets an empty
    // folder mean the gallery's root. "QN2_1" passes and "../escape" fails on its slash. An
    // embedded zero byte is refused because the system's file calls would end the path there.
    return name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

struct NativeSharingPlugin::Core {
    explicit Core(std::filesystem::path folder) : galleryFolder(std::move(folder)) {}

    // Const after construction, so Copy and GalleryFolder() read it without the mutex.
    const std::filesystem::path galleryFolder;
    mutable std::mutex mutex;
    bool initialised = false;
    bool developmentBuild = false;
    ObjectHandle activity;  // the plugin's own handles: the caller releases its local ones
    ObjectHandle listener;
    // First in, first out for each kind; a scripted share outcome is not used up by a save.
    std::map<Kind, std::deque<Outcome>> scripted;
    std::vector<Request> open;
    // Raised before use, so the first request gets id 1 and 0 remains the mark of a request that
    // was not opened.
    std::uint64_t lastId = 0;

    // The caller holds the mutex. The new object is resolved before the old handle is released, so
    // a bad argument leaves the slot as it was. Add makes a second handle to the same object,
    // which stays valid when the caller releases the one it passed.
    CallResult Keep(ObjectHandle& slot, const JavaValue& value, const char* what) {
        AndroidBridge& bridge = AndroidBridge::Get();
        auto object = bridge.Resolve(value.AsHandle());
        if (object == nullptr) return CallResult::Fail(std::string(what) + " needs an object");
        bridge.Release(slot);
        slot = bridge.Add(std::move(object));
        return CallResult::Ok();
    }

    /// Opens the request, or answers it at once when an outcome is scripted for its kind.
    void Open(Request request) {
        std::optional<Outcome> outcome;
        {
            std::lock_guard lock(mutex);
            request.id = ++lastId;
            auto& queue = scripted[request.kind];
            if (!queue.empty()) {
                outcome = std::move(queue.front());
                queue.pop_front();
            } else {
                open.push_back(std::move(request));
                return;
            }
        }
        // Outside the lock, because Deliver locks the same mutex. The request was moved away only
        // on the branch that returned, so its kind is still valid here.
        Deliver(request.kind, std::move(*outcome));
    }

    void Deliver(Kind kind, Outcome outcome) {
        ObjectHandle to;
        {
            std::lock_guard lock(mutex);
            // The listener is chosen when the outcome is delivered, not when the request was made.
            // The posted task copies the handle and holds no Core, so it can still run after the
            // plugin is gone; the bridge then answers the released handle with a failed result.
            to = listener;
        }
        engine::MainThreadDispatcher::Instance().Post([to, kind, outcome = std::move(outcome)] {
            if (to.IsNull()) return;  // nobody listens: the outcome goes nowhere, as on the device
            AndroidBridge::Get().Call(
                to, kind == Kind::Post ? "PostCallback" : "SavedToPhotoGalleryCallback",
                {JavaValue::Bool(outcome.success), JavaValue::Text(outcome.information)});
        });
    }

    // Wrong argument counts or kinds fail the call itself and open no request. A copy that goes
    // wrong still returns Ok and shows in the request's default outcome instead.
    CallResult Save(std::span<const JavaValue> args) {
        if (args.size() != 4) return CallResult::Fail("saveImageToGallery takes 4 arguments");
        Request request;
        request.kind = Kind::Gallery;
        auto path = args[0].AsText();
        auto name = args[1].AsText();
        auto description = TextOrEmpty(args[2]);
        auto folder = TextOrEmpty(args[3]);
        if (!path || !name || !description || !folder)
            return CallResult::Fail("saveImageToGallery takes a path, a name, a description and a folder");
        request.imagePath = *path;
        request.name = *name;
        request.description = *description;
        request.folder = *folder;
        // Must come before Open, which moves the request away and may answer it at once. The file
        // is therefore copied even when a scripted outcome then replaces the default one.
        Copy(request);
        Open(std::move(request));
        return CallResult::Ok();
    }

    // Runs without the mutex, as it touches just the caller's request and the constant folder.
    // With name "QN2_1", folder "QN2" and image "shot.png" the target is QN2/QN2_1.png under the
    // gallery.
    void Copy(Request& request) const {
        if (request.name.empty() || !IsPlainName(request.name) || !IsPlainName(request.folder)) {
            request.defaultSuccess = false;
            request.defaultInformation = "invalid gallery name";
            return;
        }
        const std::filesystem::path source(request.imagePath);
        const std::filesystem::path into = galleryFolder / request.folder;
        std::error_code ec;
        // A folder that already exists is no error. The error_code overloads report file system
        // failures through ec, which becomes the outcome's text below, rather than by throwing.
        std::filesystem::create_directories(into, ec);
        if (!ec)
            std::filesystem::copy_file(source, into / (request.name + source.extension().string()),
                                       std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            request.defaultSuccess = false;
            request.defaultInformation = "cannot save " + request.imagePath + ": " + ec.message();
        }
    }
};

NativeSharingPlugin::NativeSharingPlugin(Options options)
    : _core(std::make_shared<Core>(std::move(options.galleryFolder))) {
    // The bridge's handlers get a weak pointer so that they do not keep the Core alive; each locks
    // it for the length of its call.
    std::weak_ptr<Core> weak = _core;
    AndroidBridge& bridge = AndroidBridge::Get();
    const auto gone = [] { return CallResult::Fail(std::string(kNativeSharingClass) + " is gone"); };

    // An object may outlive the plugin. Its lock then yields null and the call takes the same way
    // to the base class as an unknown method.
    class SharingObject final : public android::AndroidObject {
      public:
        explicit SharingObject(std::weak_ptr<Core> core)
            : AndroidObject(kNativeSharingClass), _core(std::move(core)) {}
        CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override {
            auto core = _core.lock();
            if (method == "saveImageToGallery" && core != nullptr) return core->Save(args);
            return AndroidObject::Invoke(method, args);
        }

      private:
        std::weak_ptr<Core> _core;
    };

    // Has to precede the SetStaticMethod calls: registering replaces the class's whole entry and
    // would wipe methods set earlier.
    bridge.RegisterClass(kNativeSharingClass, [weak](std::span<const JavaValue> args) {
        if (!args.empty())
            return CallResult::Fail(std::string(kNativeSharingClass) + " takes no constructor arguments");
        return CallResult::Ok(JavaValue::Object(std::make_shared<SharingObject>(weak)));
    });
    bridge.SetStaticMethod(kNativeSharingClass, "init", [weak, gone](std::span<const JavaValue> args) {
        auto core = weak.lock();
        if (core == nullptr) return gone();
        if (args.size() != 2 || !args[1].AsBool())
            return CallResult::Fail("init takes an activity and a bool");
        std::lock_guard lock(core->mutex);
        // A failed Keep returns before the flags change, so a refused init leaves the earlier
        // state standing.
        CallResult kept = core->Keep(core->activity, args[0], "init");
        if (!kept) return kept;
        core->initialised = true;
        core->developmentBuild = *args[1].AsBool();
        return CallResult::Ok();
    });
    bridge.SetStaticMethod(kNativeSharingClass, "setListener", [weak, gone](std::span<const JavaValue> args) {
        auto core = weak.lock();
        if (core == nullptr) return gone();
        if (args.size() != 1) return CallResult::Fail("setListener takes a listener");
        std::lock_guard lock(core->mutex);
        return core->Keep(core->listener, args[0], "setListener");
    });
    // The path must be text but is stored without looking at the file; message and subject may be
    // null.
    bridge.SetStaticMethod(kNativeSharingClass, "post", [weak, gone](std::span<const JavaValue> args) {
        auto core = weak.lock();
        if (core == nullptr) return gone();
        if (args.size() != 3) return CallResult::Fail("post takes 3 arguments");
        auto path = args[0].AsText();
        auto message = TextOrEmpty(args[1]);
        auto subject = TextOrEmpty(args[2]);
        if (!path || !message || !subject)
            return CallResult::Fail("post takes a path, a message and a subject");
        Request request;
        request.kind = Kind::Post;
        request.imagePath = *path;
        request.message = *message;
        request.emailSubject = *subject;
        core->Open(std::move(request));
        return CallResult::Ok();
    });
}

NativeSharingPlugin::~NativeSharingPlugin() {
    AndroidBridge& bridge = AndroidBridge::Get();
    // Unregistering first stops new static calls and constructions from finding the class before
    // its handles go.
    bridge.UnregisterClass(kNativeSharingClass);
    std::lock_guard lock(_core->mutex);
    bridge.Release(_core->activity);
    bridge.Release(_core->listener);
}

bool NativeSharingPlugin::IsInitialised() const {
    std::lock_guard lock(_core->mutex);
    return _core->initialised;
}

bool NativeSharingPlugin::DevelopmentBuild() const {
    std::lock_guard lock(_core->mutex);
    return _core->developmentBuild;
}

bool NativeSharingPlugin::HasListener() const {
    std::lock_guard lock(_core->mutex);
    // Asks the bridge rather than the slot: after a bridge reset the stored handle is stale and
    // this turns false.
    return AndroidBridge::Get().IsAlive(_core->listener);
}

const std::filesystem::path& NativeSharingPlugin::GalleryFolder() const {
    return _core->galleryFolder;
}

// Requests already open are not touched. With two outcomes scripted for Post, the next two shares
// use them in order and a third stays open.
void NativeSharingPlugin::ScriptOutcome(Kind kind, bool success, std::string extraInformation) {
    std::lock_guard lock(_core->mutex);
    _core->scripted[kind].push_back({success, std::move(extraInformation)});
}

std::vector<NativeSharingPlugin::Request> NativeSharingPlugin::OpenRequests() const {
    std::lock_guard lock(_core->mutex);
    return _core->open;
}

bool NativeSharingPlugin::Release(std::uint64_t id, bool success, std::string extraInformation) {
    Kind kind = Kind::Post;
    {
        std::lock_guard lock(_core->mutex);
        auto it = std::find_if(_core->open.begin(), _core->open.end(),
                               [id](const Request& request) { return request.id == id; });
        if (it == _core->open.end()) return false;
        // Copied out before the erase invalidates the iterator, since Deliver needs it after the
        // lock ends.
        kind = it->kind;
        _core->open.erase(it);
    }
    _core->Deliver(kind, {success, std::move(extraInformation)});
    return true;
}

// Copies the request and drops the lock, because the other Release locks again. That one looks the
// id up anew, so if another thread answered in between, this returns false and no second outcome
// is sent.
bool NativeSharingPlugin::Release(std::uint64_t id) {
    std::optional<Request> request;
    {
        std::lock_guard lock(_core->mutex);
        for (const Request& open : _core->open)
            if (open.id == id) request = open;
    }
    if (!request) return false;
    return Release(id, request->defaultSuccess, request->defaultInformation);
}

std::vector<android::CallRecord> NativeSharingPlugin::Calls() const {
    std::vector<android::CallRecord> mine;
    // The bridge hands out a copy of its log, so moving records out of it leaves the log intact.
    for (android::CallRecord& call : AndroidBridge::Get().Calls())
        if (call.className == kNativeSharingClass) mine.push_back(std::move(call));
    return mine;
}

}  // namespace platform::android_plugins
