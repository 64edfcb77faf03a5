#pragma once
// The state behind SimulatedService, shared with the entry-class objects the bridge holds (which keep
// only a weak reference: once the service is gone their calls fail). Every member is guarded by mutex;
// nothing holds it while calling into the bridge, since a callback may call the service again.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/call_result.h"
#include "platform/android/java_record.h"
#include "platform/plenvo/blob_folder.h"
#include "platform/plenvo/service_threads.h"
#include "platform/plenvo/simulated_service.h"

namespace platform::plenvo {

class SimulatedService::Core : public std::enable_shared_from_this<SimulatedService::Core> {
  public:
    using JavaValue = android::JavaValue;
    using CallResult = android::CallResult;
    using Answer = std::shared_ptr<android::JavaRecord>;

    explicit Core(const Options& options);

    /// A call of the entry class's method, on the caller's thread.
    CallResult Handle(std::string_view method, std::span<const JavaValue> args);

    void Flush();
    void Stop();

    struct Delivery {
        std::uint64_t id = 0;
        std::string method;
        std::string subject;
        Plan plan;
        std::int64_t readyFrame = 0;
        std::uint64_t readySeq = 0;
        bool released = false;
        std::function<void()> action;  ///< runs on a service thread
    };

    /// Queues a delivery whose action runs on a service thread when due (mutex held).
    std::uint64_t QueueLocked(std::string method, std::string subject, Plan plan,
                              std::function<void()> action);
    /// Queues an event for the event callback ("onPvEvent", "onSocialEvent").
    void QueueEvent(const char* callbackMethod, std::string message, Plan plan);
    /// Calls the event callback from a service thread.
    void DeliverEvent(const char* callbackMethod, const std::string& message);
    void DeliverConfigChange(const CrashConfig& config);

    mutable std::mutex mutex;
    ServiceThreads threads;
    const BlobFolder folder;

    std::int64_t frame = 0;
    std::uint64_t seq = 0;
    std::uint64_t nextRequestId = 1;
    Plan defaultPlan = Plan::AfterFrames(1);
    std::map<std::string, std::deque<Plan>> scriptedPlans;
    std::vector<Delivery> deliveries;
    int delivered = 0;
    bool stopped = false;

    std::optional<ScriptedPlayer> player;
    std::optional<ScriptedPlayer> access;
    std::optional<std::pair<int, std::string>> refusal;
    bool showUiOnAccess = false;
    bool buttonShown = false;

    std::size_t maxBlobSize = kDefaultMaxBlobSize;
    std::set<std::string> invalidNames;
    std::map<std::string, std::deque<std::pair<int, std::string>>> scriptedErrors;
    struct ScriptedConflict {
        std::optional<StoredBlob> local;
        std::optional<StoredBlob> remote;
    };
    std::map<std::string, ScriptedConflict> conflicts;
    std::int64_t serverClock = kServerClockStart;

    std::vector<SentEvent> sentEvents;
    bool attribution = false;
    CrashConfig crashConfig;
    std::string symbolicationId = "sim-symbolication-0001";

    bool initialised = false;
    android::ObjectHandle eventCallback;
    android::ObjectHandle configListener;
    std::map<std::string, int, std::less<>> callCounts;

  private:
    /// Queues the request; its answer is worked out and sent when it is delivered.
    CallResult Request(std::string_view method, std::string subject, std::span<const JavaValue> args);
    std::optional<Answer> CommonFailureLocked(std::optional<std::pair<int, std::string>>& scripted);

    Answer AnswerGetBlobs(std::optional<std::pair<int, std::string>> scripted);
    Answer AnswerWrite(const std::string& name, const std::optional<std::string>& base64,
                       std::optional<std::pair<int, std::string>> scripted);
    Answer AnswerRead(const std::string& name, std::optional<std::pair<int, std::string>> scripted);
    Answer AnswerDelete(const std::string& name, std::optional<std::pair<int, std::string>> scripted);
    Answer AnswerResolve(const std::string& name, int resolution,
                         std::optional<std::pair<int, std::string>> scripted);
    Answer AnswerLanguage(const std::optional<std::string>& language,
                          std::optional<std::pair<int, std::string>> scripted);
    Answer AnswerAccess(std::optional<std::pair<int, std::string>> scripted);
    std::string NextServerTimestampLocked();
};

}  // namespace platform::plenvo
