#pragma once
// SoundEngine: the recording stand-in for the sound middleware.
//
// It keeps the state a real middleware would show the game (registered game objects, game
// parameters, switches, aux sends, playing instances, loaded banks, the listener) and records the
// calls, in order, for tests to assert on: the most recent kCallLogCapacity of them, in room reused
// as older ones are forgotten, so a long run neither grows nor allocates per call (as a real
// middleware, seen from the game, does not). Calls on an unregistered or destroyed game object, and
// calls with an empty name, are refused with a warning line, recorded as refused, and change nothing.
// Bank loads are synchronous and fail with an error line.
//
// Main thread only, as the game uses it. Engine order: "every object" means ascending object id.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "platform/audio/audio_types.h"
#include "platform/audio/call_record.h"

namespace platform::audio {

class SoundEngine {
  public:
    /// Calls the log keeps; older ones are forgotten.
    static constexpr std::size_t kCallLogCapacity = 4096;
    /// Playing instances an object keeps; the oldest is forgotten first. A real middleware's sounds
    /// end on their own, which the stand-in cannot tell, so without a bound a long run's lists grow.
    static constexpr std::size_t kPlayingCapacityPerObject = 64;
    /// Characters each text of a recorded call has room for from the start (longer ones grow it).
    static constexpr std::size_t kCallTextRoom = 48;

    SoundEngine() = default;
    /// Flushes the trace, if one is on.
    ~SoundEngine();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // --- Process-wide instance -------------------------------------------------------------------

    /// The instance the game's audio facade talks to.
    static SoundEngine& Get();
    /// Flushes the current instance's trace and replaces it with a fresh one (no objects, no banks,
    /// empty log, playing ids from 1 again, trace off). Tests call it between cases.
    static void Reset();

    // --- Game objects ----------------------------------------------------------------------------

    /// Registering again renames and keeps the object's state. Ids below 1 are refused (error line).
    bool RegisterGameObject(GameObjectId id, std::string_view name);
    /// Registers under the object's instance id and name, and remembers the object so that calls
    /// made after it is destroyed are refused.
    bool RegisterGameObject(const engine::Object& object);
    /// Stops the object's sounds and forgets its state; it stops being the listener.
    bool UnregisterGameObject(GameObjectId id);
    /// Registered and, when registered from an engine object, still alive.
    bool IsRegistered(GameObjectId id) const;

    /// Whether environments (reverb zones) may add aux sends to the object; on when registered.
    bool SetEnvironmentAware(GameObjectId id, bool aware);
    bool IsEnvironmentAware(GameObjectId id) const;

    // --- Events ----------------------------------------------------------------------------------

    /// Any non-empty name posts; the instance plays until stopped. Returns 0 when refused.
    PlayingId PostEvent(std::string_view eventName, GameObjectId id);
    /// Stops every sound of the object; kGlobalGameObject stops every object's.
    bool StopAll(GameObjectId id);
    /// Stops every sound of every object.
    void StopAll();
    /// Instances posted on the object and not yet stopped (the most recent kPlayingCapacityPerObject),
    /// in post order.
    std::vector<PlayingId> PlayingIds(GameObjectId id) const;

    // --- Game parameters and switches ------------------------------------------------------------

    /// kGlobalGameObject sets the global value, which objects without their own value read.
    bool SetRTPCValue(std::string_view name, float value, GameObjectId id = kGlobalGameObject);
    bool SetRTPCValueGlobal(std::string_view name, float value);
    /// The object's own value, else the global one; kGlobalGameObject reads the global value only.
    /// Empty when nothing was set or the object is not registered.
    std::optional<float> GetRTPCValue(std::string_view name, GameObjectId id = kGlobalGameObject) const;

    bool SetSwitch(std::string_view group, std::string_view state, GameObjectId id);
    std::optional<std::string> GetSwitch(std::string_view group, GameObjectId id) const;

    // --- Busses and aux sends --------------------------------------------------------------------

    /// The middleware's id of a name: 32-bit FNV-1 of the name with ASCII letters lower-cased, so
    /// "Reverb" and "reverb" share an id and the id is the same in every run. An empty name is 0.
    static std::uint32_t GetIDFromString(std::string_view name);
    /// Replaces the object's aux sends with the given list (an empty list clears them).
    bool SetGameObjectAuxSendValues(GameObjectId id, std::span<const AuxSendValue> sends);
    std::vector<AuxSendValue> AuxSendValues(GameObjectId id) const;

    // --- Listener and positions ------------------------------------------------------------------

    /// The object must be registered; kGlobalGameObject removes the listener.
    bool SetDefaultListener(GameObjectId id);
    /// kGlobalGameObject when there is none.
    GameObjectId DefaultListener() const { return _listener; }
    bool SetPosition(GameObjectId id, const SoundPose& pose);
    /// SetPosition on the default listener; refused when there is none.
    bool SetListenerPosition(const SoundPose& pose);
    std::optional<SoundPose> Position(GameObjectId id) const;

    // --- Sound banks -----------------------------------------------------------------------------

    /// With a folder set, a bank loads only when its file is there, and a name that leads out of the
    /// folder ("../x") is refused as not found without looking outside; without one (the default)
    /// every bank exists.
    void SetBankFolder(std::optional<std::filesystem::path> folder);
    /// Makes every later load of the file answer the failure (FileNotFound or Failure); Success
    /// removes the script.
    void ScriptBankResult(std::string_view fileName, BankResult result);
    /// A bank loaded twice stays loaded once; the second load answers AlreadyLoaded.
    BankResult LoadBank(std::string_view fileName, bool decodeBank, bool saveDecodedBank);
    /// Refused (warning) when the bank is not loaded.
    bool UnloadBank(std::string_view fileName);
    bool IsBankLoaded(std::string_view fileName) const;
    /// File names exactly as loaded (ordinal comparison).
    const std::set<std::string>& LoadedBanks() const { return _banks; }

    // --- Call log and trace ----------------------------------------------------------------------

    /// The recorded calls, oldest first (the most recent kCallLogCapacity).
    std::vector<CallRecord> CallLog() const;
    void ClearLog();

    /// Starts a trace: one line per call (CallRecord's text form), kept in memory and written whole
    /// to the file, replacing it atomically, at every Flush and when the instance goes. The
    /// process-wide instance is never destroyed, so the host calls Flush (or Reset) at shutdown.
    void EnableTrace(std::filesystem::path path);
    /// Flushes, then stops tracing.
    void DisableTrace();
    /// Writes the trace so far; true when it was written or tracing is off.
    bool Flush();

  private:
    struct GameObjectState {
        std::string name;
        engine::Ref<const engine::Object> object;  ///< set when registered from an engine object
        bool environmentAware = true;
        std::map<std::string, float, std::less<>> parameters;
        std::map<std::string, std::string, std::less<>> switches;
        std::vector<AuxSendValue> auxSends;
        std::vector<PlayingId> playing;
        std::optional<SoundPose> pose;

        /// Registered from an engine object that has since been destroyed.
        bool IsDestroyed() const { return object.WasSet() && !object; }
    };

    /// A blank record for the call, in the room of the record the log forgets next once it is full.
    CallRecord Begin(CallKind kind, GameObjectId id);
    /// The object the call is for, or null after refusing the call; a destroyed object is forgotten.
    GameObjectState* Require(CallRecord& call);
    const GameObjectState* FindLive(GameObjectId id) const;
    /// Refuses the call when the named argument is empty.
    bool RequireName(CallRecord& call, std::string_view what, std::string_view value);
    void Refuse(CallRecord& call, std::string_view reason,
                engine::LogLevel level = engine::LogLevel::Warning);
    void Record(CallRecord&& call);

    std::map<GameObjectId, GameObjectState> _objects;
    std::map<std::string, float, std::less<>> _globalParameters;
    GameObjectId _listener = kGlobalGameObject;
    PlayingId _lastPlayingId = 0;

    std::set<std::string> _banks;
    std::map<std::string, BankResult, std::less<>> _scriptedBankResults;
    std::optional<std::filesystem::path> _bankFolder;  ///< none: every bank exists

    /// A ring once full: _logStart is the oldest record.
    std::vector<CallRecord> _log;
    std::size_t _logStart = 0;
    std::optional<std::filesystem::path> _tracePath;  ///< none: tracing is off
    std::string _trace;
};

}  // namespace platform::audio
