/*
 * Plays the service behind the SDK's entry class, with its timing and answers scripted by the
 * caller. Requests and events become deliveries in the core's queue; each frame start, or Pump,
 * raises the frame number and Flush runs the due ones on the service threads. Deliveries of events
 * and configuration changes then call back through the Android bridge. The script methods change
 * the shared core under its mutex, which must be free whenever a delivery runs or the bridge is
 * called, since a callback may come straight back in.
 */
#include "platform/plenvo/simulated_service.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/threading/worker_pool.h"
#include "platform/android/android_bridge.h"
#include "platform/plenvo/detail/service_core.h"
#include "platform/plenvo/plenvo_names.h"
#include "platform/plenvo/service_answers.h"

namespace platform::plenvo {
namespace {

using android::AndroidBridge;
using android::CallResult;
using android::JavaValue;

/// The SDK's entry class as the bridge holds it: each object forwards to the service while it runs.
class ServiceSdkObject final : public android::AndroidObject {
  public:
    // Holds the core weakly, so an SDK object that the game keeps does not keep the service alive.
    explicit ServiceSdkObject(std::weak_ptr<SimulatedService::Core> core)
        : AndroidObject(kSdkEntryClass), _core(std::move(core)) {}

    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override {
        // The locked pointer keeps the core alive until Handle returns, even if the service is
        // destroyed meanwhile.
        auto core = _core.lock();
        if (core == nullptr) return CallResult::Fail("the service has stopped");
        return core->Handle(method, args);
    }

  private:
    std::weak_ptr<SimulatedService::Core> _core;
};

// Rounds of deliveries one Flush runs at most: a callback that keeps asking for due-now events would
// otherwise hold the frame for ever.
constexpr int kMaxFlushRounds = 64;

}  // namespace

// --- Core: timing ------------------------------------------------------------------------------------

SimulatedService::Core::Core(const Options& options)
    : threads(options.threadCount), folder(options.serviceFolder) {}

// Returns the id that Release expects. At frame 10, a plan of 1 frame is ready at frame 11 and a
// plan of 0 at the next Flush; a negative count is treated as 0. The sequence number orders
// deliveries that are ready at the same frame.
std::uint64_t SimulatedService::Core::QueueLocked(std::string method, std::string subject, Plan plan,
                                                  std::function<void()> action) {
    Delivery delivery;
    delivery.id = nextRequestId++;
    delivery.method = std::move(method);
    delivery.subject = std::move(subject);
    delivery.plan = plan;
    delivery.readyFrame = frame + std::max(plan.frames, 0);
    delivery.readySeq = ++seq;
    delivery.action = std::move(action);
    deliveries.push_back(std::move(delivery));
    return deliveries.back().id;
}

// Works in rounds: take out what is due, run it, wait for the shared pool, then look again,
// because callbacks and pool work may have queued more. A round that finds nothing due ends the
// loop.
void SimulatedService::Core::Flush() {
    for (int round = 0; round < kMaxFlushRounds; ++round) {
        std::vector<Delivery> due;
        {
            std::lock_guard lock(mutex);
            if (stopped) return;
            auto isDue = [this](const Delivery& d) {
                // Held ignores the frame and looks just at the release flag; Never keeps its place
                // in the queue without becoming due.
                switch (d.plan.mode) {
                    case Plan::Mode::Never:
                        return false;
                    case Plan::Mode::Held:
                        return d.released;
                    default:
                        return d.readyFrame <= frame;
                }
            };
            for (auto it = deliveries.begin(); it != deliveries.end();) {
                if (isDue(*it)) {
                    // Due deliveries leave the queue under the lock and run after it is released,
                    // since their actions lock the same mutex.
                    due.push_back(std::move(*it));
                    it = deliveries.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Queue order is not enough, as Release restamps a delivery. If A (sequence 1, held) is
        // released at frame 4 it becomes frame 4, sequence 3, and goes before B with frame 5,
        // sequence 2.
        std::sort(due.begin(), due.end(), [](const Delivery& a, const Delivery& b) {
            return a.readyFrame != b.readyFrame ? a.readyFrame < b.readyFrame : a.readySeq < b.readySeq;
        });
        for (Delivery& delivery : due) threads.RunAndWait(std::move(delivery.action));
        // Continuations the answers started run on the shared pool; they hand their outcome to the main
        // thread before this frame's dispatch phase.
        engine::WorkerPool::Shared().WaitIdle();
        if (due.empty()) return;
    }
    engine::Log::Warning(
        "SimulatedService: deliveries kept making more due ones; the rest wait for the next frame");
}

// The flag and the emptied queue keep later flushes from starting anything. The threads are joined
// outside the lock, because a delivery still running may need the mutex to finish.
void SimulatedService::Core::Stop() {
    {
        std::lock_guard lock(mutex);
        stopped = true;
        deliveries.clear();
    }
    threads.Stop();
}

void SimulatedService::Core::QueueEvent(const char* callbackMethod, std::string message, Plan plan) {
    std::weak_ptr<Core> weak = weak_from_this();
    std::lock_guard lock(mutex);
    // A weak pointer, because the core owns the queue and a strong one would make it own itself.
    // The method name is kept as a bare pointer, so callers must pass a string literal or other
    // text that lasts until delivery.
    QueueLocked(callbackMethod, {}, plan, [weak, callbackMethod, message = std::move(message)] {
        if (auto core = weak.lock()) core->DeliverEvent(callbackMethod, message);
    });
}

void SimulatedService::Core::DeliverEvent(const char* callbackMethod, const std::string& message) {
    android::ObjectHandle callback;
    {
        std::lock_guard lock(mutex);
        // Copies the handle under the lock and calls without it. The callback is looked up at
        // delivery, so one registered after the event was queued still gets it.
        callback = eventCallback;
        // Counts even when no callback is registered and the message is dropped.
        ++delivered;
    }
    if (callback.IsNull()) {
        engine::Log::Warning(std::string("SimulatedService: no event callback registered; ") +
                             callbackMethod + " not sent");
        return;
    }
    const CallResult result = AndroidBridge::Get().Call(callback, callbackMethod, {JavaValue::Text(message)});
    if (!result)
        engine::Log::Warning(std::string("SimulatedService: ") + callbackMethod + " failed: " + result.error);
}

// Sends the configuration captured when the change was queued, so two changes in a row arrive as
// two notices, each with its own values.
void SimulatedService::Core::DeliverConfigChange(const CrashConfig& config) {
    android::ObjectHandle listener;
    {
        std::lock_guard lock(mutex);
        listener = configListener;
        ++delivered;
    }
    if (listener.IsNull()) return;  // nobody listens yet: the change is only in the configuration
    auto object = answers::CrashConfiguration(config);
    const CallResult result = AndroidBridge::Get().Call(
        listener, "onConfigChanged", {JavaValue::Object(std::shared_ptr<android::AndroidObject>(object))});
    if (!result) engine::Log::Warning("SimulatedService: onConfigChanged failed: " + result.error);
}

// --- SimulatedService -----------------------------------------------------------------------------

SimulatedService::SimulatedService(Options options) : _core(std::make_shared<Core>(options)) {
    // The bridge keeps this factory until the class is unregistered; a weak pointer stops it from
    // owning the core.
    std::weak_ptr<Core> weak = _core;
    AndroidBridge::Get().RegisterClass(kSdkEntryClass, [weak](std::span<const JavaValue> args) {
        if (!args.empty())
            return CallResult::Fail(std::string(kSdkEntryClass) + " takes no constructor arguments");
        // Each construction gives a new object, but all of them share this one core and its state.
        return CallResult::Ok(JavaValue::Object(std::make_shared<ServiceSdkObject>(weak)));
    });
}

// The order matters: without the hook no new frame reaches the core, without the class no new SDK
// object is made, and then Stop drops the queue and joins the threads.
SimulatedService::~SimulatedService() {
    if (_hookId != 0) engine::Engine::RemovePhaseHook(_hookId);
    AndroidBridge::Get().UnregisterClass(kSdkEntryClass);
    _core->Stop();
}

void SimulatedService::InstallFrameHook() {
    // Installing again replaces the old hook; with two of them each engine frame would count
    // twice.
    if (_hookId != 0) engine::Engine::RemovePhaseHook(_hookId);
    // A plain pointer: the engine copies its hook list every frame, and a capture that is not trivially
    // copyable (a weak pointer) would allocate at each copy. The hook never outlives the core: the
    // destructor removes it, and Engine::Reset drops every hook.
    Core* core = _core.get();
    _hookId = engine::Engine::AddPhaseHook(engine::EnginePhase::Input, [core] {
        {
            std::lock_guard lock(core->mutex);
            // The frame goes up before the flush, so an answer planned one frame ahead arrives at
            // the very next frame start.
            ++core->frame;
        }
        core->Flush();
    });
}

// Does by hand what the hook does, for use without a running engine. With the hook installed as
// well, each Pump counts as an extra frame.
void SimulatedService::Pump() {
    {
        std::lock_guard lock(_core->mutex);
        ++_core->frame;
    }
    _core->Flush();
}

// Leaves the frame number alone, so it delivers just what is due already, such as released
// requests and plans of 0 frames.
void SimulatedService::Flush() {
    _core->Flush();
}

std::int64_t SimulatedService::frame() const {
    std::lock_guard lock(_core->mutex);
    return _core->frame;
}

void SimulatedService::SetDefaultPlan(Plan plan) {
    std::lock_guard lock(_core->mutex);
    _core->defaultPlan = plan;
}

void SimulatedService::ScriptPlan(std::string method, Plan plan) {
    std::lock_guard lock(_core->mutex);
    // Plans for one method line up in call order instead of replacing each other.
    _core->scriptedPlans[std::move(method)].push_back(plan);
}

// Lists queued events and configuration changes along with requests, as they share one queue. A
// delivery planned as Never stays listed until the service stops.
std::vector<RequestInfo> SimulatedService::OpenRequests() const {
    std::vector<RequestInfo> open;
    std::lock_guard lock(_core->mutex);
    for (const Core::Delivery& d : _core->deliveries) open.push_back({d.id, d.method, d.subject, d.plan});
    return open;
}

// Returns false for an unknown id, one already delivered or released, and one whose plan is not
// Held. Nothing runs here: the delivery goes out at the next Flush.
bool SimulatedService::Release(std::uint64_t requestId) {
    std::lock_guard lock(_core->mutex);
    for (Core::Delivery& d : _core->deliveries) {
        if (d.id != requestId || d.plan.mode != Plan::Mode::Held || d.released) continue;
        d.released = true;
        // Stamped with the moment of release, so held answers arrive in the order they were
        // released, not the order they were asked for.
        d.readyFrame = _core->frame;
        d.readySeq = ++_core->seq;
        return true;
    }
    return false;
}

// Collects the ids first because Release takes the same non-recursive mutex. They are released in
// queue order; a request that arrives after the collection stays held.
void SimulatedService::ReleaseAll() {
    std::vector<std::uint64_t> held;
    {
        std::lock_guard lock(_core->mutex);
        for (const Core::Delivery& d : _core->deliveries)
            if (d.plan.mode == Plan::Mode::Held && !d.released) held.push_back(d.id);
    }
    for (std::uint64_t id : held) Release(id);
}

int SimulatedService::DeliveredAnswers() const {
    std::lock_guard lock(_core->mutex);
    return _core->delivered;
}

// Sets who the player is without giving access or sending an event; GrantAccessNow and
// SwitchPlayer change access.
void SimulatedService::SetPlayer(ScriptedPlayer player) {
    std::lock_guard lock(_core->mutex);
    _core->player = std::move(player);
}

void SimulatedService::RefuseAccess(int code, std::string message) {
    std::lock_guard lock(_core->mutex);
    _core->refusal = std::make_pair(code, std::move(message));
}

void SimulatedService::AllowAccess() {
    std::lock_guard lock(_core->mutex);
    _core->refusal.reset();
}

void SimulatedService::ShowUiOnAccess(bool show) {
    std::lock_guard lock(_core->mutex);
    _core->showUiOnAccess = show;
}

void SimulatedService::GrantAccessNow() {
    std::lock_guard lock(_core->mutex);
    // Copies whatever player is set, so with none set this takes access away.
    _core->access = _core->player;
}

std::optional<ScriptedPlayer> SimulatedService::PlayerWithAccess() const {
    std::lock_guard lock(_core->mutex);
    return _core->access;
}

bool SimulatedService::IsAccessButtonShown() const {
    std::lock_guard lock(_core->mutex);
    return _core->buttonShown;
}

// Player and access change at once, while the event follows its plan, so a query in between
// already sees the new player.
void SimulatedService::SwitchPlayer(ScriptedPlayer next, Plan plan) {
    std::optional<std::string> previous;
    const std::string current = next.playerId;
    {
        std::lock_guard lock(_core->mutex);
        if (_core->access) previous = _core->access->playerId;
        _core->player = next;
        _core->access = std::move(next);
    }
    // Called after the lock's scope has closed, since QueueEvent locks the same mutex.
    _core->QueueEvent("onPvEvent", EventMessage("onUserStateChange", AccessChangeMessage(current, previous)),
                      plan);
}

// The player stays set, so GrantAccessNow can bring the access back. If nobody had access the
// event is still queued, with "{}" as its inner message.
void SimulatedService::LoseAccess(Plan plan) {
    std::optional<std::string> previous;
    {
        std::lock_guard lock(_core->mutex);
        if (_core->access) previous = _core->access->playerId;
        _core->access.reset();
    }
    _core->QueueEvent("onPvEvent",
                      EventMessage("onUserStateChange", AccessChangeMessage(std::nullopt, previous)), plan);
}

void SimulatedService::SendUiVisible(Plan plan) {
    _core->QueueEvent("onPvEvent", EventMessage("onPlenvoUiVisible", ""), plan);
}

void SimulatedService::SendUiHidden(Plan plan) {
    _core->QueueEvent("onPvEvent", EventMessage("onPlenvoUiHidden", ""), plan);
}

void SimulatedService::SendPvEvent(std::string message, Plan plan) {
    _core->QueueEvent("onPvEvent", std::move(message), plan);
}

void SimulatedService::SendSocialEvent(std::string message, Plan plan) {
    _core->QueueEvent("onSocialEvent", std::move(message), plan);
}

// The inner message is stored as a text, so JSON in it is escaped and the receiver has to parse
// twice. Both texts must be UTF-8, or dump throws.
std::string SimulatedService::EventMessage(const std::string& eventId, const std::string& eventMsg) {
    nlohmann::ordered_json event;
    event["eventId"] = eventId;
    event["eventMsg"] = eventMsg;
    return event.dump();
}

std::string SimulatedService::AccessChangeMessage(const std::optional<std::string>& current,
                                                  const std::optional<std::string>& previous) {
    // Starts as an explicit object, because a default value would dump as "null" when neither
    // player is given. A change from p1 to p2 gives
    // {"current":{"playerId":"p2"},"previous":{"playerId":"p1"}}.
    nlohmann::ordered_json message = nlohmann::ordered_json::object();
    if (current) message["current"] = {{"playerId", *current}};
    if (previous) message["previous"] = {{"playerId", *previous}};
    return message.dump();
}

const std::string& SimulatedService::serviceFolder() const {
    return _core->folder.root();
}

void SimulatedService::SetMaxBlobSize(std::size_t bytes) {
    std::lock_guard lock(_core->mutex);
    _core->maxBlobSize = bytes;
}

void SimulatedService::MarkNameInvalid(std::string name) {
    std::lock_guard lock(_core->mutex);
    _core->invalidNames.insert(std::move(name));
}

void SimulatedService::ScriptError(std::string method, int code, std::string message) {
    std::lock_guard lock(_core->mutex);
    // Errors queue up per method, so several calls script several failures in order.
    _core->scriptedErrors[std::move(method)].emplace_back(code, std::move(message));
}

void SimulatedService::ScriptConflict(std::string name, std::optional<StoredBlob> local,
                                      std::optional<StoredBlob> remote) {
    std::lock_guard lock(_core->mutex);
    // One conflict per blob name: scripting it again replaces the earlier one. Either side may be
    // left out.
    _core->conflicts[std::move(name)] = Core::ScriptedConflict{std::move(local), std::move(remote)};
}

std::optional<StoredBlob> SimulatedService::StoredBlobOf(const std::string& playerId,
                                                         const std::string& name) const {
    // Reads the disk without the mutex, as the folder is constant. A missing, unreadable or too
    // long name all give the same empty result.
    BlobFolder::ReadOutcome outcome = _core->folder.Read(playerId, name);
    if (outcome.status != BlobFolder::Status::Ok) return std::nullopt;
    return std::move(outcome.blob);
}

std::string SimulatedService::BlobPath(const std::string& playerId, const std::string& name) const {
    return _core->folder.PathOf(playerId, name);
}

std::vector<SentEvent> SimulatedService::SentEvents() const {
    std::lock_guard lock(_core->mutex);
    return _core->sentEvents;
}

void SimulatedService::SetPlayerAttribution(bool enabled) {
    std::lock_guard lock(_core->mutex);
    _core->attribution = enabled;
}

void SimulatedService::SetCrashConfig(CrashConfig config) {
    std::lock_guard lock(_core->mutex);
    _core->crashConfig = std::move(config);
}

// Unlike SetCrashConfig, this also queues a notice. Both happen under one lock, so notices are
// numbered in the order of the changes. It uses QueueLocked because QueueEvent would lock the
// mutex a second time.
void SimulatedService::ChangeCrashConfig(CrashConfig config, Plan plan) {
    std::weak_ptr<Core> weak = _core;
    std::lock_guard lock(_core->mutex);
    _core->crashConfig = config;
    _core->QueueLocked("onConfigChanged", {}, plan, [weak, config] {
        if (auto core = weak.lock()) core->DeliverConfigChange(config);
    });
}

void SimulatedService::SetSymbolicationId(std::string id) {
    std::lock_guard lock(_core->mutex);
    _core->symbolicationId = std::move(id);
}

bool SimulatedService::IsInitialised() const {
    std::lock_guard lock(_core->mutex);
    return _core->initialised;
}

bool SimulatedService::HasEventCallback() const {
    std::lock_guard lock(_core->mutex);
    return !_core->eventCallback.IsNull();
}

bool SimulatedService::HasConfigListener() const {
    std::lock_guard lock(_core->mutex);
    return !_core->configListener.IsNull();
}

int SimulatedService::CallCount(const std::string& method) const {
    std::lock_guard lock(_core->mutex);
    // Looks up with find, since operator[] would add an entry and cannot be used on a const map;
    // an uncounted method gives 0.
    auto it = _core->callCounts.find(method);
    return it == _core->callCounts.end() ? 0 : it->second;
}

}  // namespace platform::plenvo
