/*
 * Records analytics calls and events in memory and finishes each initialisation after a scripted
 * number of frames. InitializeAsync queues a Pending; Tick, hooked into the input phase while any
 * are waiting, counts it down, and Complete sets the task's result. All of this shares one State,
 * which an engine reset replaces with a fresh one.
 */
#include "platform/analytics/analytics_service.h"

#include <memory>

#include "engine/core/engine.h"

namespace platform::analytics {

namespace {

// Takes its own copy of the script at the call, so a later ScriptInitialisation does not change an
// initialisation already under way.
struct Pending {
    engine::CompletionSource<InitialisationResult> source;
    int framesLeft = 1;
    std::string error;
};

struct State {
    int frames = 1;
    std::string error;
    std::string externalUserId;
    std::vector<std::string> calls;
    std::vector<CustomEvent> events;
    std::vector<std::shared_ptr<Pending>> pending;
    int hookId = -1;
};

State& S() {
    static State state = [] {
        // Added once, on first use. The hook must not run inside this initialiser, since its call
        // to S() would re-enter it.
        engine::Engine::AddResetHook([] { S() = State(); });
        return State();
    }();
    return state;
}

void Complete(Pending& pending) {
    InitialisationResult result;
    if (!pending.error.empty()) {
        result.succeeded = false;
        result.error = pending.error;
        S().calls.push_back("initialize failed: " + pending.error);
    } else {
        S().calls.emplace_back("initialized");
    }
    // Set after the outcome is recorded, so a continuation that reads calls() finds it there.
    pending.source.TrySetResult(result);
}

// Runs in the input phase, before the frame's dispatch, so main-thread continuations of a task completed
// here run in the same frame.
void Tick() {
    State& s = S();
    std::vector<std::shared_ptr<Pending>> due;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        // A count of 3 goes to 2, then 1, and falls due in the third tick after the call.
        if (--(*it)->framesLeft <= 0) {
            due.push_back(*it);
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    if (s.pending.empty() && s.hookId >= 0) {
        engine::Engine::RemovePhaseHook(s.hookId);
        s.hookId = -1;
    }
    // Completed only after the loop and the hook are settled: a continuation that called
    // InitializeAsync would add to the queue, which must not happen while it is being walked.
    for (const auto& p : due) Complete(*p);
}

}  // namespace

void AnalyticsService::ScriptInitialisation(int frames, std::string error) {
    S().frames = frames < 0 ? 0 : frames;
    S().error = std::move(error);
}

engine::Task<InitialisationResult> AnalyticsService::InitializeAsync() {
    State& s = S();
    s.calls.emplace_back("initialize");
    auto pending = std::make_shared<Pending>();
    pending->framesLeft = s.frames;
    pending->error = s.error;
    if (s.frames == 0) {
        // With 0 frames the result is set before the task is returned, and no hook is added.
        Complete(*pending);
        return pending->source.GetTask();
    }
    s.pending.push_back(pending);
    if (s.hookId < 0) s.hookId = engine::Engine::AddPhaseHook(engine::EnginePhase::Input, Tick);
    return pending->source.GetTask();
}

void AnalyticsService::SetExternalUserId(std::string_view id) {
    S().externalUserId = std::string(id);
    S().calls.push_back("setExternalUserId " + std::string(id));
}

const std::string& AnalyticsService::externalUserId() {
    return S().externalUserId;
}

void AnalyticsService::StartDataCollection() {
    S().calls.emplace_back("startDataCollection");
}

void AnalyticsService::RecordEvent(const CustomEvent& event) {
    std::string line = "recordEvent " + event.name();
    for (const auto& [key, value] : event.parameters()) line += " " + key + "=" + value;
    S().calls.push_back(std::move(line));
    S().events.push_back(event);
}

void AnalyticsService::RecordEvent(std::string_view name) {
    S().calls.push_back("recordEvent " + std::string(name));
    S().events.emplace_back(std::string(name));
}

const std::vector<std::string>& AnalyticsService::calls() {
    return S().calls;
}

const std::vector<CustomEvent>& AnalyticsService::events() {
    return S().events;
}

// Leaves the script, the user id and waiting initialisations as they are.
void AnalyticsService::ClearRecord() {
    S().calls.clear();
    S().events.clear();
}

}  // namespace platform::analytics
