/*
 * Stands in for the sound middleware: it plays nothing, but checks each call, keeps the state the
 * call would set and records it. A call that changes sound state runs Begin, then its checks, then
 * Record, so refused calls are recorded too. Refuse logs the reason and marks the record, and
 * Require finds the live object or refuses. Records go into a ring of fixed capacity and, when
 * tracing is on, into a text that Flush writes out. Queries leave no record and treat a destroyed
 * object as unregistered.
 */
#include "platform/audio/sound_engine.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"

// Index: process-wide instance; game objects; events; game parameters and switches; busses;
// listener and positions; banks; log and trace.

namespace platform::audio {
namespace {

// FNV-1, 32-bit: the id must never change between runs, since data and traces keep the numbers.
constexpr std::uint32_t kFnvOffsetBasis = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;

// False for NaN as well as for either infinity.
bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const SoundPose& pose) {
    return IsFinite(pose.position) && IsFinite(pose.front) && IsFinite(pose.top);
}

// Gives "game object 7 ('Door')", or "game object 7" when no name is known.
std::string Describe(GameObjectId id, std::string_view name) {
    std::string text = "game object " + std::to_string(id);
    if (!name.empty()) text += " ('" + std::string(name) + "')";
    return text;
}

// Through the engine's atomic write: a crash leaves the old trace or the new one, and two processes
// tracing to one file each leave a whole trace of their own.
bool WriteTrace(const std::filesystem::path& path, const std::string& text) {
    // A bare file name has an empty folder part and needs no folder made. Otherwise the folder is
    // created if absent, and the text is written only once the folder is there.
    const std::string folder = engine::Path::GetDirectoryName(path.string());
    const bool written =
        (folder.empty() || engine::File::DirectoryExists(folder) || engine::File::CreateDirectory(folder)) &&
        engine::File::WriteAllText(path.string(), text);
    if (!written)
        engine::Log::Error("SoundEngine: could not write the trace file '" + path.string() +
                           "'; check that its folder is writable");
    return written;
}

// Bank names come from level data: one that leaves the bank folder is refused (by the path check's own
// error line) before anything outside is looked at.
bool BankFileExists(const std::filesystem::path& folder, const std::string& name) {
    const auto file = engine::Path::SafeCombine(folder.string(), name);
    return file.has_value() && engine::File::FileExists(*file);
}

// Returns the pointer by reference so that Reset can put a new engine in its place.
SoundEngine*& Instance() {
    // Never destroyed: nothing of ours runs during static destruction; the host flushes at shutdown.
    static SoundEngine* instance = new SoundEngine();
    return instance;
}

}  // namespace

// --- Process-wide instance -----------------------------------------------------------------------

SoundEngine::~SoundEngine() {
    // Writes out the trace gathered so far, which is how a Reset keeps the old engine's trace.
    Flush();
}

SoundEngine& SoundEngine::Get() {
    // The reference dies with the next Reset, so it should be fetched again and not stored across
    // one.
    return *Instance();
}

void SoundEngine::Reset() {
    SoundEngine*& instance = Instance();
    // Deleted before the new one is made, so the old trace is written first. Objects, banks,
    // parameters, scripts and the call log all go with it.
    delete instance;
    instance = new SoundEngine();
}

// --- Game objects --------------------------------------------------------------------------------

bool SoundEngine::RegisterGameObject(GameObjectId id, std::string_view name) {
    CallRecord call = Begin(CallKind::RegisterGameObject, id);
    // Begin filled in the name from an earlier registration, if there was one; the record should
    // show the name asked for now.
    call.objectName = name;
    if (id < 1) {
        Refuse(call, "game object ids start at 1 (pass the engine object's instance id)",
               engine::LogLevel::Error);
    } else {
        auto found = _objects.find(id);
        if (found != _objects.end() && found->second.IsDestroyed()) {
            _objects.erase(found);  // a destroyed object's state must not carry over
        }
        // Finds or creates. Registering a live id again changes its name but keeps its parameters,
        // switches, sends and pose.
        GameObjectState& state = _objects[id];
        state.name = name;
        // Its sounds then never regrow their list.
        state.playing.reserve(kPlayingCapacityPerObject);
    }
    // Read before the record is moved into the log; the other calls do the same with their
    // results.
    const bool accepted = call.accepted;
    Record(std::move(call));
    return accepted;
}

bool SoundEngine::RegisterGameObject(const engine::Object& object) {
    if (!object.IsAlive()) {
        CallRecord call = Begin(CallKind::RegisterGameObject, object.GetInstanceID());
        call.objectName = object.name;
        Refuse(call, "the object was destroyed");
        Record(std::move(call));
        return false;
    }
    // The overload writes the record, so this path must not begin one of its own or the call would
    // be logged twice.
    if (!RegisterGameObject(object.GetInstanceID(), object.name)) return false;
    // Links the state to the engine object, which registering by id alone does not do.
    _objects[object.GetInstanceID()].object = engine::Ref<const engine::Object>(&object);
    return true;
}

bool SoundEngine::UnregisterGameObject(GameObjectId id) {
    CallRecord call = Begin(CallKind::UnregisterGameObject, id);
    // A destroyed object may still be unregistered: that is how its owner cleans up.
    if (_objects.erase(id) == 0) {
        Refuse(call, Describe(id, {}) + " is not registered");
    } else if (_listener == id) {
        // With the listener gone there is no object to move, so SetListenerPosition is refused
        // until a new one is set.
        _listener = kGlobalGameObject;
    }
    const bool accepted = call.accepted;
    Record(std::move(call));
    return accepted;
}

bool SoundEngine::IsRegistered(GameObjectId id) const {
    return FindLive(id) != nullptr;
}

bool SoundEngine::SetEnvironmentAware(GameObjectId id, bool aware) {
    CallRecord call = Begin(CallKind::SetEnvironmentAware, id);
    call.enabled = aware;
    // On failure Require has already logged and marked the call, so there is nothing more to do
    // here.
    if (GameObjectState* object = Require(call)) object->environmentAware = aware;
    const bool accepted = call.accepted;
    Record(std::move(call));
    return accepted;
}

bool SoundEngine::IsEnvironmentAware(GameObjectId id) const {
    const GameObjectState* object = FindLive(id);
    return object != nullptr && object->environmentAware;
}

// --- Events --------------------------------------------------------------------------------------

PlayingId SoundEngine::PostEvent(std::string_view eventName, GameObjectId id) {
    CallRecord call = Begin(CallKind::PostEvent, id);
    call.name = eventName;
    // The object is checked before the name, and the second check is skipped if the first fails,
    // so a call is refused for one reason at most.
    if (GameObjectState* object = Require(call);
        object != nullptr && RequireName(call, "event name", eventName)) {
        // After 4294967295 the counter wraps to 0, and the second increment moves it on to 1.
        if (++_lastPlayingId == 0) ++_lastPlayingId;  // 0 is the failed post
        call.playingId = _lastPlayingId;
        // At capacity the oldest id is dropped to make room, so the list stays within the space
        // reserved at registration.
        if (object->playing.size() >= kPlayingCapacityPerObject)
            object->playing.erase(object->playing.begin());
        object->playing.push_back(call.playingId);
    }
    // Still 0 if the post was refused, since Begin hands out records with that value.
    const PlayingId playingId = call.playingId;
    Record(std::move(call));
    return playingId;
}

bool SoundEngine::StopAll(GameObjectId id) {
    CallRecord call = Begin(CallKind::StopAll, id);
    // Id 0 has no entry in the object table, so it must be handled before Require, which would
    // refuse it.
    if (id == kGlobalGameObject) {
        for (auto& [objectId, object] : _objects) object.playing.clear();
    } else if (GameObjectState* object = Require(call)) {
        object->playing.clear();
    }
    const bool accepted = call.accepted;
    Record(std::move(call));
    return accepted;
}

void SoundEngine::StopAll() {
    StopAll(kGlobalGameObject);
}

std::vector<PlayingId> SoundEngine::PlayingIds(GameObjectId id) const {
    const GameObjectState* object = FindLive(id);
    return object != nullptr ? object->playing : std::vector<PlayingId>{};
}

// --- Game parameters and switches ----------------------------------------------------------------

bool SoundEngine::SetRTPCValue(std::string_view name, float value, GameObjectId id) {
    CallRecord call = Begin(CallKind::SetRTPCValue, id);
    call.name = name;
    call.value = value;
    // Points at the table to write, global or the object's own. It stays null when Require has
    // refused the call.
    std::map<std::string, float, std::less<>>* parameters = nullptr;
    if (id == kGlobalGameObject) {
        parameters = &_globalParameters;
    } else if (GameObjectState* object = Require(call)) {
        parameters = &object->parameters;
    }
    if (parameters != nullptr && RequireName(call, "game parameter name", name)) {
        // A NaN or infinity is refused and the earlier value stays in force.
        if (std::isfinite(value)) {
            // Set in place when known: a name's text is copied once, not at every call.
            if (auto known = parameters->find(name); known != parameters->end())
                known->second = value;
            else
                parameters->emplace(std::string(name), value);
        } else {
            Refuse(call, "the value is not a finite number");
        }
    }
    const bool accepted = call.accepted;
    Record(std::move(call));
    return accepted;
}

bool SoundEngine::SetRTPCValueGlobal(std::string_view name, float value) {
    return SetRTPCValue(name, value, kGlobalGameObject);
}

std::optional<float> SoundEngine::GetRTPCValue(std::string_view name, GameObjectId id) const {
    // The object's own value wins over the global one. With a global value of 0.5 and 0.8 set on
    // object 7, object 7 reads 0.8 and another live object 0.5. An id that is not live gets
    // nothing, even if a global value exists.
    if (id != kGlobalGameObject) {
        const GameObjectState* object = FindLive(id);
        if (object == nullptr) return std::nullopt;
        if (auto own = object->parameters.find(name); own != object->parameters.end()) return own->second;
    }
    if (auto global = _globalParameters.find(name); global != _globalParameters.end()) return global->second;
    return std::nullopt;
}

bool SoundEngine::SetSwitch(std::string_view group, std::string_view state, GameObjectId id) {
    CallRecord call = Begin(CallKind::SetSwitch, id);
    call.name = group;
    call.state = state;
    // Object, group and state are checked in that order, and the first failure ends the checks.
    if (GameObjectState* object = Require(call); object != nullptr &&
                                                 RequireName(call, "switch group", group) &&
                                                 RequireName(call, "switch state", state)) {
        if (auto known = object->switches.find(group); known != object->switches.end())
            known->second = state;
        else
            object->switches.emplace(std::string(group), std::string(state));
    }
    const bool accepted = call.accepted;
    Record(std::move(call));
    return accepted;
}

std::optional<std::string> SoundEngine::GetSwitch(std::string_view group, GameObjectId id) const {
    // Unlike game parameters, switches have no global value to fall back on.
    const GameObjectState* object = FindLive(id);
    if (object == nullptr) return std::nullopt;
    auto found = object->switches.find(group);
    if (found == object->switches.end()) return std::nullopt;
    return found->second;
}

// --- Busses and aux sends ------------------------------------------------------------------------

std::uint32_t SoundEngine::GetIDFromString(std::string_view name) {
    // An empty name gets 0 without hashing.
    if (name.empty()) return 0;
    std::uint32_t hash = kFnvOffsetBasis;
    for (char c : name) {
        // Through unsigned, since a negative char would be sign-extended and flip the upper bits
        // of the hash.
        auto byte = static_cast<unsigned char>(c);
        // Only the letters A to Z are folded, so "Hall" and "hall" share an id while other bytes
        // count as they are.
        if (byte >= 'A' && byte <= 'Z') byte = static_cast<unsigned char>(byte - 'A' + 'a');
        // Multiply first, then xor: the other order gives different ids. The product wraps at 32
        // bits by the rules of unsigned arithmetic.
        hash *= kFnvPrime;
        hash ^= byte;
    }
    return hash;
}

bool SoundEngine::SetGameObjectAuxSendValues(GameObjectId id, std::span<const AuxSendValue> sends) {
    CallRecord call = Begin(CallKind::SetAuxSends, id);
    // Copied before any check, so that a refused call still shows what was asked.
    call.auxSends.assign(sends.begin(), sends.end());
    if (GameObjectState* object = Require(call)) {
        bool valid = true;
        // One bad level rejects the whole list and the earlier sends stay. A valid list replaces
        // them all, and an empty one clears them.
        for (const AuxSendValue& send : sends) valid = valid && std::isfinite(send.controlValue);
        if (valid) {
            object->auxSends = call.auxSends;
        } else {
            Refuse(call, "a send level is not a finite number");
        }
    }
    const bool accepted = call.accepted;
    Record(std::move(call));
    return accepted;
}

std::vector<AuxSendValue> SoundEngine::AuxSendValues(GameObjectId id) const {
    const GameObjectState* object = FindLive(id);
    return object != nullptr ? object->auxSends : std::vector<AuxSendValue>{};
}

// --- Listener and positions ----------------------------------------------------------------------

bool SoundEngine::SetDefaultListener(GameObjectId id) {
    CallRecord call = Begin(CallKind::SetDefaultListener, id);
    // Id 0 needs no registration and means no listener. Any other id must be a live object before
    // it is taken.
    if (id == kGlobalGameObject || Require(call) != nullptr) _listener = id;
    const bool accepted = call.accepted;
    Record(std::move(call));
    return accepted;
}

bool SoundEngine::SetPosition(GameObjectId id, const SoundPose& pose) {
    CallRecord call = Begin(CallKind::SetPosition, id);
    call.pose = pose;
    // Also reached from SetListenerPosition when no listener is set, hence the hint in the
    // message.
    if (id == kGlobalGameObject) {
        Refuse(call, "no game object given (for the listener, call SetDefaultListener first)");
    } else if (GameObjectState* object = Require(call)) {
        if (IsFinite(pose)) {
            object->pose = pose;
        } else {
            Refuse(call, "the pose holds a number that is not finite");
        }
    }
    const bool accepted = call.accepted;
    Record(std::move(call));
    return accepted;
}

bool SoundEngine::SetListenerPosition(const SoundPose& pose) {
    // Recorded as an ordinary SetPosition under the listener's own id.
    return SetPosition(_listener, pose);
}

std::optional<SoundPose> SoundEngine::Position(GameObjectId id) const {
    const GameObjectState* object = FindLive(id);
    // The stored pose is itself optional, so a registered object can also answer with nothing.
    return object != nullptr ? object->pose : std::nullopt;
}

// --- Sound banks ---------------------------------------------------------------------------------

void SoundEngine::SetBankFolder(std::optional<std::filesystem::path> folder) {
    // An empty value turns the file check in LoadBank off. Banks already loaded stay loaded.
    _bankFolder = std::move(folder);
}

void SoundEngine::ScriptBankResult(std::string_view fileName, BankResult result) {
    // Only the two failing results are stored; passing Success or AlreadyLoaded removes the
    // script. A load does not use the script up, so the bank fails each time until it is removed.
    if (result == BankResult::FileNotFound || result == BankResult::Failure) {
        _scriptedBankResults.insert_or_assign(std::string(fileName), result);
    } else if (auto found = _scriptedBankResults.find(fileName); found != _scriptedBankResults.end()) {
        _scriptedBankResults.erase(found);
    }
}

BankResult SoundEngine::LoadBank(std::string_view fileName, bool decodeBank, bool saveDecodedBank) {
    CallRecord call = Begin(CallKind::LoadBank, kGlobalGameObject);
    call.name = fileName;
    call.decodeBank = decodeBank;
    call.saveDecodedBank = saveDecodedBank;
    // Sets the result before refusing, because the log line is made from the record and prints it.
    auto fail = [&](BankResult result, const std::string& reason) {
        call.bankResult = result;
        Refuse(call, reason, engine::LogLevel::Error);
    };
    const std::string name(fileName);
    // The order decides which answer wins. A loaded bank answers AlreadyLoaded even if a failure
    // is scripted for it, and a scripted failure comes before any look at the disk.
    if (name.empty()) {
        fail(BankResult::Failure, "the bank file name is empty");
    } else if (_banks.contains(name)) {
        // Not a refusal: the call stays accepted and nothing is logged as an error.
        call.bankResult = BankResult::AlreadyLoaded;
    } else if (auto scripted = _scriptedBankResults.find(name); scripted != _scriptedBankResults.end()) {
        fail(scripted->second, "the load was scripted to fail");
    } else if (_bankFolder && !BankFileExists(*_bankFolder, name)) {
        fail(BankResult::FileNotFound, "no such file in the bank folder '" + _bankFolder->string() + "'");
    } else {
        // Without a bank folder, a name that is not empty, loaded or scripted gets here with no
        // file check.
        _banks.insert(name);
    }
    const BankResult result = call.bankResult;
    Record(std::move(call));
    return result;
}

bool SoundEngine::UnloadBank(std::string_view fileName) {
    CallRecord call = Begin(CallKind::UnloadBank, kGlobalGameObject);
    call.name = fileName;
    // An empty name is refused by the first check and skips the erase, so it is not reported a
    // second time as not loaded.
    if (RequireName(call, "bank file name", fileName) && _banks.erase(std::string(fileName)) == 0) {
        Refuse(call, "the bank is not loaded");
    }
    const bool accepted = call.accepted;
    Record(std::move(call));
    return accepted;
}

bool SoundEngine::IsBankLoaded(std::string_view fileName) const {
    return _banks.contains(std::string(fileName));
}

// --- Log and trace -------------------------------------------------------------------------------

void SoundEngine::EnableTrace(std::filesystem::path path) {
    // Must come before the path changes, so the old text goes to the old file.
    Flush();
    _tracePath = std::move(path);
    _trace.clear();
}

void SoundEngine::DisableTrace() {
    Flush();
    _tracePath.reset();
    _trace.clear();
}

bool SoundEngine::Flush() {
    // True when no trace is on. The text is not cleared after writing, so a later flush writes the
    // file again with everything since tracing began.
    return !_tracePath || WriteTrace(*_tracePath, _trace);
}

CallRecord SoundEngine::Begin(CallKind kind, GameObjectId id) {
    CallRecord call;
    // A full ring gives up its oldest record here, leaving that slot moved-from until Record fills
    // it. Each Begin must therefore reach its Record before another Begin or a read of the log.
    if (_log.size() == kCallLogCapacity) {
        // The record about to be forgotten lends its room; every field is blanked as a new one's.
        call = std::move(_log[_logStart]);
        // Clearing the texts and the list usually keeps their memory for reuse. A field added to
        // CallRecord must be blanked here too, or it would carry over from an old call.
        call.objectName.clear();
        call.name.clear();
        call.state.clear();
        call.auxSends.clear();
        call.value = 0.0f;
        call.enabled = false;
        call.decodeBank = false;
        call.saveDecodedBank = false;
        call.pose = {};
        call.playingId = 0;
        call.bankResult = BankResult::Success;
        call.accepted = true;
    } else {
        // Room for a usual name from the start, so a record the ring reuses later seldom has to grow.
        call.objectName.reserve(kCallTextRoom);
        call.name.reserve(kCallTextRoom);
        call.state.reserve(kCallTextRoom);
    }
    call.kind = kind;
    call.objectId = id;
    // Looks at the table directly, so a destroyed object that still has its entry is named in the
    // record too.
    if (auto found = _objects.find(id); found != _objects.end()) call.objectName = found->second.name;
    return call;
}

SoundEngine::GameObjectState* SoundEngine::Require(CallRecord& call) {
    auto found = _objects.find(call.objectId);
    if (found == _objects.end()) {
        Refuse(call, Describe(call.objectId, {}) + " is not registered (register it first)");
        return nullptr;
    }
    if (found->second.IsDestroyed()) {
        // The message needs the stored name, so it is built before the entry is erased. A second
        // call on the same id then reads as not registered.
        Refuse(call, Describe(call.objectId, found->second.name) + " was destroyed");
        _objects.erase(found);
        // The listener must not go on naming an id whose entry is gone.
        if (_listener == call.objectId) _listener = kGlobalGameObject;
        return nullptr;
    }
    return &found->second;
}

// The query counterpart of Require: it neither logs nor removes a destroyed object's entry. The
// pointer leads into the object table.
const SoundEngine::GameObjectState* SoundEngine::FindLive(GameObjectId id) const {
    auto found = _objects.find(id);
    if (found == _objects.end()) return nullptr;
    if (found->second.IsDestroyed()) return nullptr;
    return &found->second;
}

bool SoundEngine::RequireName(CallRecord& call, std::string_view what, std::string_view value) {
    if (!value.empty()) return true;
    Refuse(call, "the " + std::string(what) + " is empty");
    return false;
}

void SoundEngine::Refuse(CallRecord& call, std::string_view reason, engine::LogLevel level) {
    // The line is made while the call still counts as accepted, so it lacks the " REFUSED" mark
    // that the trace line will have.
    engine::Log::Write(level, "SoundEngine refused " + ToString(call) + ": " + std::string(reason));
    call.accepted = false;
}

void SoundEngine::Record(CallRecord&& call) {
    // Written before the record is moved from. The trace keeps growing after the ring starts to
    // forget old calls.
    if (_tracePath) {
        _trace += ToString(call);
        _trace += '\n';
    }
    if (_log.size() < kCallLogCapacity) {
        _log.push_back(std::move(call));
        return;
    }
    _log[_logStart] = std::move(call);
    // The slot after the newest record is now the oldest. With room for 4, the fifth call
    // overwrites slot 0 and the start moves to 1.
    _logStart = (_logStart + 1) % kCallLogCapacity;
}

std::vector<CallRecord> SoundEngine::CallLog() const {
    std::vector<CallRecord> ordered;
    ordered.reserve(_log.size());
    // Reads from the oldest on: in that example slots 1, 2, 3, 0. Before the ring is full the
    // start is 0, so the order is the stored one.
    for (std::size_t i = 0; i < _log.size(); ++i) ordered.push_back(_log[(_logStart + i) % _log.size()]);
    return ordered;
}

void SoundEngine::ClearLog() {
    _log.clear();
    // Must go back to 0 with the records, since Record appends from the front again and CallLog
    // would otherwise start in the wrong place. The trace text is left alone.
    _logStart = 0;
}

}  // namespace platform::audio
