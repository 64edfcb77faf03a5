#pragma once
// SimulatedService: the subscription service's Android SDK, simulated, with the control surface tests
// and the host script it through.
//
// It registers the SDK's entry class (kSdkEntryClass) with the Android bridge; every object of that
// class talks to this service. The entry class answers the methods of the real SDK:
//   synchronous: "init", "registerPlenvoCallback", "getPvgSdkVersion", "getCurrentProfile",
//     "showPlenvoAccessButton", "hidePlenvoAccessButton", "sendCLEvent", "shouldEnablePlayerAttribution",
//     "getCrashReporterConfig", "getPvgSymbolicationId", "registerCrashReporterConfigChangeListener";
//   answered later through the request's result callback ("onResult" on a kResultCallbackInterface proxy):
//     "getBlobs", "writeBlob", "readBlob", "deleteBlob", "resolveConflict", "setPreferredLanguage",
//     "resetPreferredLanguage", "requestPlayerAccess".
// Events go to the registered event callback ("onPvEvent", "onSocialEvent") and configuration changes
// to the registered listener ("onConfigChanged").
//
// Threads and timing. Every answer, event and configuration change is delivered from the service's own
// threads. When is the test's to say (Plan): each request follows the plan scripted for its method, else
// the default plan (one frame). Deliveries become due at frame starts: Pump, run by the frame hook at the
// start of each engine frame, counts a frame, delivers what is due in order (one delivery at a time, so
// order is the service's) and then waits until the engine's shared worker pool is idle, so that every
// continuation the answers started has handed its work on before the frame's dispatch phase. Runs repeat.
// A request is answered exactly once unless its plan says Never or Twice; the service releases a result
// callback after its last answer.
//
// Player blobs live on disk under the service folder (BlobFolder), per player with access, operations
// carried out when the request is delivered. Error answers: kErrorBlobNotFound for a missing blob,
// kErrorBlobTooLarge above the size limit, kErrorBlobNameInvalid for a name marked invalid (or too long
// for a file name), kErrorStorage for a stored copy that does not read back, any code scripted with
// ScriptError, kErrorNoPlayerAccess without a player. Conflicts are scripted per blob and stay until
// resolved.
//
// Main thread: the control surface and Pump. Any thread: the entry class's methods.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/plenvo/plenvo_names.h"
#include "platform/plenvo/service_plan.h"
#include "platform/plenvo/service_records.h"

namespace platform::plenvo {

class SimulatedService {
  public:
    struct Options {
        std::string serviceFolder;  ///< where player blobs live, apart from the game's data folder
        std::size_t threadCount = 2;
    };

    static constexpr std::size_t kDefaultMaxBlobSize = 4u * 1024u * 1024u;
    /// 2024-01-01T00:00:00Z; every stored write moves the server clock on by one second.
    static constexpr std::int64_t kServerClockStart = 1704067200;

    explicit SimulatedService(Options options);
    /// Stops the threads, removes the frame hook and the entry class; undelivered requests are dropped.
    ~SimulatedService();
    SimulatedService(const SimulatedService&) = delete;
    SimulatedService& operator=(const SimulatedService&) = delete;

    // --- Timing ----------------------------------------------------------------------------------

    /// Pump at the start of every engine frame (Engine::Reset removes the hook; install it again).
    void InstallFrameHook();
    /// One frame start: the frame count goes up, then Flush.
    void Pump();
    /// Delivers everything due now, in order, from the service's threads, then waits for the shared
    /// worker pool to be idle; repeats while deliveries make more due ones.
    void Flush();
    std::int64_t frame() const;

    void SetDefaultPlan(Plan plan);
    /// The plan of the next request of the method (queued: one per request).
    void ScriptPlan(std::string method, Plan plan);
    /// Requests not answered yet (held, due later, or never to be answered), oldest first.
    std::vector<RequestInfo> OpenRequests() const;
    /// A held request becomes due at the next delivery, after those released before it. False when no
    /// held request has the id.
    bool Release(std::uint64_t requestId);
    void ReleaseAll();
    /// Answers delivered so far (a Twice request counts two).
    int DeliveredAnswers() const;

    // --- Player access and events ----------------------------------------------------------------

    /// The player that an access request grants.
    void SetPlayer(ScriptedPlayer player);
    /// Access requests are refused with the error until AllowAccess.
    void RefuseAccess(int code = kErrorAccessRefused, std::string message = "Player access refused");
    void AllowAccess();
    /// Access requests send "onPlenvoUiVisible" and "onPlenvoUiHidden" before their answer.
    void ShowUiOnAccess(bool show);
    /// Gives the scripted player access at once, without a request (tests of the store).
    void GrantAccessNow();
    /// The player with access, if any.
    std::optional<ScriptedPlayer> PlayerWithAccess() const;
    bool IsAccessButtonShown() const;

    /// Another player takes over: "onUserStateChange" with both ids.
    void SwitchPlayer(ScriptedPlayer next, Plan plan = Plan::AfterFrames(0));
    /// The player loses access: "onUserStateChange" with the previous id only.
    void LoseAccess(Plan plan = Plan::AfterFrames(0));
    void SendUiVisible(Plan plan = Plan::AfterFrames(0));
    void SendUiHidden(Plan plan = Plan::AfterFrames(0));
    /// Any text as an "onPvEvent" message (unknown ids, malformed messages).
    void SendPvEvent(std::string message, Plan plan = Plan::AfterFrames(0));
    void SendSocialEvent(std::string message, Plan plan = Plan::AfterFrames(0));
    /// The JSON event message of the service ({"eventId":…,"eventMsg":…}).
    static std::string EventMessage(const std::string& eventId, const std::string& eventMsg);
    /// The message of an access change, either side absent.
    static std::string AccessChangeMessage(const std::optional<std::string>& current,
                                           const std::optional<std::string>& previous);

    // --- Blobs -----------------------------------------------------------------------------------

    const std::string& serviceFolder() const;
    void SetMaxBlobSize(std::size_t bytes);
    void MarkNameInvalid(std::string name);
    /// The next request of the method answers this error.
    void ScriptError(std::string method, int code, std::string message);
    /// Until resolved, writes, reads and deletes of the blob answer this conflict.
    void ScriptConflict(std::string name, std::optional<StoredBlob> local, std::optional<StoredBlob> remote);
    std::optional<StoredBlob> StoredBlobOf(const std::string& playerId, const std::string& name) const;
    /// The file a blob is kept in (tests corrupt or inspect it).
    std::string BlobPath(const std::string& playerId, const std::string& name) const;

    // --- Telemetry, crash reporting, SDK facts ---------------------------------------------------

    std::vector<SentEvent> SentEvents() const;
    void SetPlayerAttribution(bool enabled);
    void SetCrashConfig(CrashConfig config);
    /// Replaces the configuration and sends "onConfigChanged" to the registered listener.
    void ChangeCrashConfig(CrashConfig config, Plan plan = Plan::AfterFrames(0));
    void SetSymbolicationId(std::string id);
    bool IsInitialised() const;
    bool HasEventCallback() const;
    bool HasConfigListener() const;
    /// Calls of the entry class's methods so far (any thread).
    int CallCount(const std::string& method) const;

    class Core;

  private:
    std::shared_ptr<Core> _core;
    int _hookId = 0;
};

}  // namespace platform::plenvo
