// The entry class's methods: the synchronous ones answer on the caller's thread; the others queue a
// delivery that carries the request out and answers it from a service thread.

#include <ctime>

#include "engine/core/log.h"
#include "engine/reflect/codecs.h"
#include "platform/android/android_bridge.h"
#include "platform/android/java_list.h"
#include "platform/android/java_string.h"
#include "platform/plenvo/detail/service_core.h"
#include "platform/plenvo/plenvo_names.h"
#include "platform/plenvo/service_answers.h"

namespace platform::plenvo {
namespace {

using android::AndroidBridge;
using android::CallResult;
using android::JavaKind;
using android::JavaValue;
using ScriptedError = std::optional<std::pair<int, std::string>>;

// Upcasts the record to the bridge's base object type and wraps it as an object value, so an
// answer can nest in another: getCurrentProfile wraps a profile, puts it in a data answer and
// wraps that again.
JavaValue AsValue(std::shared_ptr<android::JavaRecord> record) {
    return JavaValue::Object(std::shared_ptr<android::AndroidObject>(std::move(record)));
}

// Builds the failure of a badly formed call. It goes straight back to the caller: nothing is
// queued and the result callback is not called.
CallResult Malformed(std::string_view method, const char* what) {
    return CallResult::Fail(std::string(kSdkEntryClass) + "." + std::string(method) + ": " + what);
}

bool IsObject(const JavaValue& value) {
    return value.kind() == JavaKind::Object;
}

}  // namespace

// Dispatches by name, checking the arguments of a known method before touching its state. The
// mutex is taken in short separate scopes because Request locks it itself, so no branch may hold
// it while calling Request.
CallResult SimulatedService::Core::Handle(std::string_view method, std::span<const JavaValue> args) {
    {
        std::lock_guard lock(mutex);
        // Counted before any check, so malformed calls, unknown names and calls after the stop
        // count too.
        ++callCounts[std::string(method)];
        if (stopped) return CallResult::Fail("the service has stopped");
    }
    auto expect = [&](std::size_t count) { return args.size() == count; };

    if (method == "init") {
        if (!expect(1) || !IsObject(args[0])) return Malformed(method, "takes the application context");
        std::lock_guard lock(mutex);
        initialised = true;
        return CallResult::Ok();
    }
    if (method == "registerPlenvoCallback") {
        if (!expect(1) || !IsObject(args[0])) return Malformed(method, "takes the event callback");
        std::lock_guard lock(mutex);
        // Registering again replaces the earlier callback.
        eventCallback = args[0].AsHandle();
        return CallResult::Ok();
    }
    if (method == "getPvgSdkVersion") {
        if (!expect(0)) return Malformed(method, "takes no arguments");
        return CallResult::Ok(JavaValue::Text(kSdkVersion));
    }
    if (method == "getCurrentProfile") {
        if (!expect(0)) return Malformed(method, "takes no arguments");
        std::lock_guard lock(mutex);
        // A missing init or missing access is a successful call that returns an error answer;
        // CallResult::Fail is kept for misuse of the method. The init check comes first, so a
        // player granted access before init still yields kErrorNotInitialised.
        if (!initialised)
            return CallResult::Ok(AsValue(answers::Error(kErrorNotInitialised, "Not initialised")));
        if (!access)
            return CallResult::Ok(AsValue(answers::Error(kErrorNoPlayerAccess, "No player has access")));
        return CallResult::Ok(AsValue(answers::Data(AsValue(answers::Profile(*access)))));
    }
    if (method == "showPlenvoAccessButton" || method == "hidePlenvoAccessButton") {
        if (!expect(1) || !IsObject(args[0])) return Malformed(method, "takes the current activity");
        std::lock_guard lock(mutex);
        // One branch serves both names: the comparison gives true for show and false for hide.
        buttonShown = method == "showPlenvoAccessButton";
        return CallResult::Ok();
    }
    if (method == "sendCLEvent") {
        if (!expect(2) || !args[0].AsText() || !args[1].AsText())
            return Malformed(method, "takes a name and a JSON text");
        std::lock_guard lock(mutex);
        // The JSON text is recorded as received, without being parsed.
        sentEvents.push_back({*args[0].AsText(), *args[1].AsText()});
        return CallResult::Ok();
    }
    if (method == "shouldEnablePlayerAttribution") {
        if (!expect(0)) return Malformed(method, "takes no arguments");
        std::lock_guard lock(mutex);
        return CallResult::Ok(JavaValue::Bool(attribution));
    }
    if (method == "getCrashReporterConfig") {
        if (!expect(0)) return Malformed(method, "takes no arguments");
        std::lock_guard lock(mutex);
        return CallResult::Ok(AsValue(answers::CrashConfiguration(crashConfig)));
    }
    if (method == "getPvgSymbolicationId") {
        if (!expect(0)) return Malformed(method, "takes no arguments");
        std::lock_guard lock(mutex);
        return CallResult::Ok(JavaValue::Text(symbolicationId));
    }
    if (method == "registerCrashReporterConfigChangeListener") {
        if (!expect(1) || !IsObject(args[0])) return Malformed(method, "takes the listener");
        std::lock_guard lock(mutex);
        configListener = args[0].AsHandle();
        return CallResult::Ok();
    }

    // Requests answered through a result callback, always the last argument.
    if (method == "getBlobs") {
        // The count must be checked before Request, which takes args.back() and so needs at least
        // one argument.
        if (!expect(1)) return Malformed(method, "takes a result callback");
        return Request(method, {}, args);
    }
    if (method == "writeBlob") {
        // Null is accepted as the blob text: AnswerWrite stores an empty blob when it gets no
        // text. Whether a text is valid Base64 is decided at delivery and answered through the
        // callback.
        if (!expect(3) || !args[0].AsText() || !(args[1].IsNull() || args[1].AsText()))
            return Malformed(method, "takes a name, a Base64 text or null, and a result callback");
        return Request(method, *args[0].AsText(), args);
    }
    if (method == "readBlob" || method == "deleteBlob") {
        if (!expect(2) || !args[0].AsText()) return Malformed(method, "takes a name and a result callback");
        return Request(method, *args[0].AsText(), args);
    }
    if (method == "resolveConflict") {
        // Just the type is checked here. An int outside 0 and 1 still becomes a request, and
        // AnswerResolve answers it with kErrorBadRequest.
        if (!expect(3) || !args[0].AsText() || !args[1].AsInt())
            return Malformed(method, "takes a name, the resolution as an int and a result callback");
        return Request(method, *args[0].AsText(), args);
    }
    if (method == "setPreferredLanguage") {
        if (!expect(2) || !args[0].AsText())
            return Malformed(method, "takes a language and a result callback");
        return Request(method, *args[0].AsText(), args);
    }
    if (method == "resetPreferredLanguage" || method == "requestPlayerAccess") {
        if (!expect(1)) return Malformed(method, "takes a result callback");
        return Request(method, {}, args);
    }
    return CallResult::Fail("no method '" + std::string(method) + "' on " + kSdkEntryClass);
}

// Settles the request's error and plan on the caller's thread, then queues a closure that produces
// the answer later. Ok therefore means that the request was queued, even when its answer will be
// an error.
CallResult SimulatedService::Core::Request(std::string_view methodView, std::string subject,
                                           std::span<const JavaValue> args) {
    const JavaValue& callbackValue = args.back();
    if (!IsObject(callbackValue)) return Malformed(methodView, "takes a result callback last");
    const android::ObjectHandle callback = callbackValue.AsHandle();
    const std::string method(methodView);
    // The closure sits in the core's own queue, so a strong pointer in it would keep the core
    // alive through itself.
    std::weak_ptr<Core> weak = weak_from_this();

    // Held until the request is queued, so that requests from several threads take their scripted
    // errors and plans in the same order as they enter the queue.
    std::lock_guard lock(mutex);
    ScriptedError scripted;
    // A used-up list stays in the map, hence the test for empty. With one error scripted for
    // readBlob, the first readBlob takes it and the second finds an empty list and runs normally.
    if (auto it = scriptedErrors.find(method); it != scriptedErrors.end() && !it->second.empty()) {
        scripted = std::move(it->second.front());
        it->second.pop_front();
    }
    // Decided at call time: a request made before init gets this error even if init runs before
    // delivery. It replaces a scripted error, which has been used up by then.
    if (!initialised) scripted = std::make_pair(kErrorNotInitialised, std::string("Not initialised"));
    Plan plan = defaultPlan;
    if (auto it = scriptedPlans.find(method); it != scriptedPlans.end() && !it->second.empty()) {
        plan = it->second.front();
        it->second.pop_front();
    }

    // What the request carries out once delivered, on a service thread.
    std::function<Answer(Core&)> carryOut;
    // The closures capture copies, because args is a view of the caller's values and may be gone
    // by delivery. The subject is copied as well, since it is moved into the queue entry below.
    if (method == "getBlobs") {
        carryOut = [scripted](Core& core) { return core.AnswerGetBlobs(scripted); };
    } else if (method == "writeBlob") {
        carryOut = [scripted, name = subject, base64 = args[1].AsText()](Core& core) {
            return core.AnswerWrite(name, base64, scripted);
        };
    } else if (method == "readBlob") {
        carryOut = [scripted, name = subject](Core& core) { return core.AnswerRead(name, scripted); };
    } else if (method == "deleteBlob") {
        carryOut = [scripted, name = subject](Core& core) { return core.AnswerDelete(name, scripted); };
    } else if (method == "resolveConflict") {
        carryOut = [scripted, name = subject, resolution = *args[1].AsInt()](Core& core) {
            return core.AnswerResolve(name, resolution, scripted);
        };
    } else if (method == "setPreferredLanguage") {
        carryOut = [scripted, language = subject](Core& core) {
            return core.AnswerLanguage(language, scripted);
        };
    } else if (method == "resetPreferredLanguage") {
        carryOut = [scripted](Core& core) { return core.AnswerLanguage(std::nullopt, scripted); };
    } else {  // requestPlayerAccess
        // This branch takes whatever name is left, so a new request method needs its own branch
        // above it or it would be carried out as an access request.
        carryOut = [scripted](Core& core) { return core.AnswerAccess(scripted); };
    }

    const int times = plan.mode == Plan::Mode::Twice ? 2 : 1;
    // The closure must run without the mutex held, because the Answer methods lock it themselves.
    QueueLocked(method, std::move(subject), plan, [weak, callback, times, carryOut = std::move(carryOut)] {
        auto core = weak.lock();
        if (core == nullptr) return;
        // Carried out once, outside the loop: a writeBlob planned as Twice stores one blob and
        // sends the same answer two times.
        const Answer answer = carryOut(*core);
        for (int i = 0; i < times; ++i) {
            {
                // The lock ends before onResult is called, so the callback can make new requests,
                // which need the mutex. The answer is counted even if that call then fails.
                std::lock_guard deliveredLock(core->mutex);
                ++core->delivered;
            }
            const CallResult result = AndroidBridge::Get().Call(callback, "onResult", {AsValue(answer)});
            if (!result) engine::Log::Warning("SimulatedService: onResult failed: " + result.error);
        }
        // Must follow the loop, as a Twice request still needs the callback for its second answer.
        AndroidBridge::Get().Release(callback);  // the service is done with the request
    });
    return CallResult::Ok();
}

// --- Carrying requests out (service threads) ---------------------------------------------------------

std::optional<SimulatedService::Core::Answer> SimulatedService::Core::CommonFailureLocked(
    ScriptedError& scripted) {
    // The caller must hold the mutex. A scripted error wins over missing access, and an empty
    // result guarantees that access is set, which lets callers dereference it without a check of
    // their own.
    if (scripted) return answers::Error(scripted->first, scripted->second);
    if (!access) return answers::Error(kErrorNoPlayerAccess, "No player has access");
    return std::nullopt;
}

// The caller must hold the mutex. The clock moves before it is formatted, so from
// kServerClockStart the first stamp is 2024-01-01T00:00:01Z and each later one is a second further
// on.
std::string SimulatedService::Core::NextServerTimestampLocked() {
    const std::time_t seconds = static_cast<std::time_t>(++serverClock);
    std::tm utc{};
    // The reentrant form fills a local struct, not a buffer shared with other threads.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

SimulatedService::Core::Answer SimulatedService::Core::AnswerGetBlobs(ScriptedError scripted) {
    // The lock covers the folder access too, so the player with access cannot change between the
    // check and the listing.
    std::lock_guard lock(mutex);
    if (auto failure = CommonFailureLocked(scripted)) return *failure;
    std::vector<JavaValue> names;
    for (std::string& name : folder.List(access->playerId)) names.push_back(JavaValue::Text(std::move(name)));
    return answers::Data(JavaValue::Object(std::make_shared<android::JavaList>(std::move(names))));
}

// The checks run in a fixed order: common failures, name, conflict, Base64, size. Broken Base64
// for a blob in conflict therefore answers the conflict, not kErrorBadRequest.
SimulatedService::Core::Answer SimulatedService::Core::AnswerWrite(const std::string& name,
                                                                   const std::optional<std::string>& base64,
                                                                   ScriptedError scripted) {
    std::lock_guard lock(mutex);
    if (auto failure = CommonFailureLocked(scripted)) return *failure;
    // An empty path means the folder has no file name for this blob, which is answered like a name
    // marked invalid.
    if (invalidNames.count(name) != 0 || folder.PathOf(access->playerId, name).empty())
        return answers::Error(kErrorBlobNameInvalid, "Invalid blob name");
    // A conflict is a data answer that carries both sides, not an error, and nothing is written.
    // Conflicts are looked up by blob name alone, whichever player has access.
    if (auto it = conflicts.find(name); it != conflicts.end())
        return answers::Data(
            AsValue(answers::WriteResult(answers::Conflict(it->second.local, it->second.remote))));
    StoredBlob blob;
    if (base64) {
        auto bytes = engine::Base64Decode(*base64);
        if (!bytes) return answers::Error(kErrorBadRequest, "The blob is not valid Base64");
        blob.bytes = std::move(*bytes);
    }
    // The limit applies to the decoded bytes and is inclusive: with a limit of 4194304, a blob of
    // that size is stored and one byte more is refused.
    if (blob.bytes.size() > maxBlobSize) return answers::Error(kErrorBlobTooLarge, "The blob is too large");
    // Stamped before the write because the timestamp is stored with the blob, so the clock also
    // moves when the write then fails.
    blob.serverSyncTimestamp = NextServerTimestampLocked();
    if (folder.Write(access->playerId, name, blob) != BlobFolder::Status::Ok)
        return answers::Error(kErrorStorage, "The blob could not be stored");
    return answers::Data(AsValue(answers::WriteResult(nullptr)));
}

SimulatedService::Core::Answer SimulatedService::Core::AnswerRead(const std::string& name,
                                                                  ScriptedError scripted) {
    std::lock_guard lock(mutex);
    if (auto failure = CommonFailureLocked(scripted)) return *failure;
    if (invalidNames.count(name) != 0) return answers::Error(kErrorBlobNameInvalid, "Invalid blob name");
    // Read before the conflict lookup so that a conflict answer can include the stored copy.
    BlobFolder::ReadOutcome stored = folder.Read(access->playerId, name);
    if (stored.status == BlobFolder::Status::NameTooLong)
        return answers::Error(kErrorBlobNameInvalid, "Invalid blob name");
    std::shared_ptr<android::JavaRecord> container;
    // For any other status the container stays null. A conflict is still answered then, and hides
    // that the stored copy is missing or unreadable.
    if (stored.status == BlobFolder::Status::Ok) container = answers::BlobContainer(stored.blob);
    if (auto it = conflicts.find(name); it != conflicts.end())
        return answers::Data(
            AsValue(answers::ReadResult(answers::Conflict(it->second.local, it->second.remote), container)));
    if (stored.status == BlobFolder::Status::Missing)
        return answers::Error(kErrorBlobNotFound, "Blob not found");
    if (stored.status != BlobFolder::Status::Ok)
        return answers::Error(kErrorStorage, "The stored blob could not be read");
    return answers::Data(AsValue(answers::ReadResult(nullptr, container)));
}

SimulatedService::Core::Answer SimulatedService::Core::AnswerDelete(const std::string& name,
                                                                    ScriptedError scripted) {
    std::lock_guard lock(mutex);
    if (auto failure = CommonFailureLocked(scripted)) return *failure;
    if (invalidNames.count(name) != 0) return answers::Error(kErrorBlobNameInvalid, "Invalid blob name");
    // A conflict stops the deletion, so the stored file stays until the conflict is resolved.
    if (auto it = conflicts.find(name); it != conflicts.end())
        return answers::Data(
            AsValue(answers::DeleteResult(answers::Conflict(it->second.local, it->second.remote))));
    switch (folder.Delete(access->playerId, name)) {
        case BlobFolder::Status::Ok:
            return answers::Data(AsValue(answers::DeleteResult(nullptr)));
        case BlobFolder::Status::Missing:
            return answers::Error(kErrorBlobNotFound, "Blob not found");
        case BlobFolder::Status::NameTooLong:
            return answers::Error(kErrorBlobNameInvalid, "Invalid blob name");
        default:
            return answers::Error(kErrorStorage, "The blob could not be deleted");
    }
}

SimulatedService::Core::Answer SimulatedService::Core::AnswerResolve(const std::string& name, int resolution,
                                                                     ScriptedError scripted) {
    std::lock_guard lock(mutex);
    if (auto failure = CommonFailureLocked(scripted)) return *failure;
    // Resolution 0 keeps the local side and 1 the remote. This is checked before the lookup, so a
    // 2 for a blob without a conflict gives kErrorBadRequest, not kErrorNoConflict.
    if (resolution != 0 && resolution != 1) return answers::Error(kErrorBadRequest, "Unknown resolution");
    auto it = conflicts.find(name);
    if (it == conflicts.end()) return answers::Error(kErrorNoConflict, "No conflict to resolve");
    // Refers into the conflict entry, so the entry must not be erased until the kept side has been
    // stored.
    const std::optional<StoredBlob>& kept = resolution == 0 ? it->second.local : it->second.remote;
    BlobFolder::Status status = BlobFolder::Status::Ok;
    // An absent side stands for a deleted blob, so keeping it deletes the stored file. A file that
    // is already missing counts as success.
    if (kept) {
        StoredBlob blob = *kept;
        blob.serverSyncTimestamp = NextServerTimestampLocked();
        status = folder.Write(access->playerId, name, blob);
    } else if (folder.Delete(access->playerId, name) == BlobFolder::Status::Failed) {
        status = BlobFolder::Status::Failed;
    }
    // Returning here leaves the conflict in place, so the caller can try to resolve it again.
    if (status != BlobFolder::Status::Ok)
        return answers::Error(kErrorStorage, "The kept copy could not be stored");
    conflicts.erase(it);
    return answers::Data(JavaValue());
}

// No language means a reset: back to the scripted player's own language if that player is the one
// with access, else to "en-US". A given language is taken without checking it.
SimulatedService::Core::Answer SimulatedService::Core::AnswerLanguage(
    const std::optional<std::string>& language, ScriptedError scripted) {
    std::lock_guard lock(mutex);
    if (auto failure = CommonFailureLocked(scripted)) return *failure;
    if (language) {
        access->preferredLanguage = *language;
    } else {
        access->preferredLanguage =
            player && player->playerId == access->playerId ? player->preferredLanguage : "en-US";
    }
    return answers::Data(JavaValue::Object(std::make_shared<android::JavaString>(access->preferredLanguage)));
}

// Skips CommonFailureLocked because lacking access is the normal state here. A scripted error ends
// the request before any UI event is sent.
SimulatedService::Core::Answer SimulatedService::Core::AnswerAccess(ScriptedError scripted) {
    bool showUi = false;
    {
        std::lock_guard lock(mutex);
        if (scripted) return answers::Error(scripted->first, scripted->second);
        showUi = showUiOnAccess;
    }
    // Events go out with the mutex free, so a handler can call back into the service.
    if (showUi) {
        DeliverEvent("onPvEvent", SimulatedService::EventMessage("onPlenvoUiVisible", ""));
        DeliverEvent("onPvEvent", SimulatedService::EventMessage("onPlenvoUiHidden", ""));
    }
    std::lock_guard lock(mutex);
    // Looked up after the events, so a refused request still shows and hides the UI, and a refusal
    // or player set meanwhile counts. A refusal wins over a missing player.
    if (refusal) return answers::Error(refusal->first, refusal->second);
    if (!player) return answers::Error(kErrorNoPlayerAccess, "No player to grant access to");
    access = player;
    return answers::Data(AsValue(answers::PlayerAccessInfo(access->playerId)));
}

}  // namespace platform::plenvo
