/*
 * Drives the engine one frame at a time from a single process-wide state. Step calls the core
 * systems in a fixed order and runs the hooks registered for each phase between them, so the order
 * of its lines decides what each system finds already done. Quit sends the notices and tears the
 * world down; Reset tears it down without quit notices and then clears the core systems as well.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/behaviour_lifecycle.h"
#include "engine/core/execution_order.h"
#include "engine/core/frame_timing.h"
#include "engine/core/object_lifetime.h"
#include "engine/core/render_request.h"
#include "engine/core/routine_hooks.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/player_prefs.h"
#include "engine/math/clock.h"
#include "engine/math/random.h"
#include "engine/threading/main_thread_dispatcher.h"

namespace engine {
namespace {

struct Hook {
    int id;
    std::function<void()> fn;
};

struct State {
    std::vector<Hook> hooks[static_cast<int>(EnginePhase::Count)];
    std::vector<Hook> scratch;
    std::vector<std::function<void()>> resetHooks;
    int nextHookId = 1;
    bool render = false;
    /// A reader of the finished frame asked for this frame to be drawn.
    bool renderRequested = false;
    bool quit = false;
};

State& S() {
    static State s;
    return s;
}

void RunHooks(EnginePhase phase) {
    auto& s = S();
    auto& list = s.hooks[static_cast<int>(phase)];
    if (list.empty()) return;
    // Hooks may add or remove hooks; walk a copy. Reusing the scratch keeps steady frames allocation-free.
    std::vector<Hook> local;
    // Taking the buffer out of the state leaves an empty one behind, so a hook that steps into
    // RunHooks again cannot overwrite this walk. A hook removed during the walk still runs this
    // time; one added waits for the phase's next run.
    local.swap(s.scratch);
    local.assign(list.begin(), list.end());
    for (auto& h : local) h.fn();
    local.clear();
    s.scratch.swap(local);
}

}  // namespace

void Engine::Step() {
    Time::BeginFrame();
    Input::BeginFrame(Time::unscaledDeltaTime());
    RunHooks(EnginePhase::Input);
    SceneManager::ProcessPending();
    MainThreadDispatcher::Instance().Drain();
    RunHooks(EnginePhase::Dispatch);
    // Starts come after scene loads and dispatched work, so behaviours those bring in can start
    // before this frame's fixed steps and Update.
    BehaviourLifecycle::RunStarts();
    while (Time::NextFixedStep()) {
        BehaviourLifecycle::RunFixedUpdates();
        Routines().RunFixedPhase();
        RunHooks(EnginePhase::AfterFixedStep);
    }
    Time::EndFixedSteps();
    BehaviourLifecycle::RunUpdates();
    Routines().RunRoutinePhase();
    RunHooks(EnginePhase::Animators);
    BehaviourLifecycle::RunLateUpdates();
    if (S().render || S().renderRequested) RunHooks(EnginePhase::Render);
    // Cleared after the Render hooks, so a request draws one frame. One made later, in an
    // end-of-frame routine or hook, survives into the next Step.
    S().renderRequested = false;
    Routines().RunEndOfFramePhase();
    RunHooks(EnginePhase::EndOfFrame);
    ObjectLifetime::FlushDeferred();
    Time::EndFrame();
}

void Engine::Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

// The condition is tested before each step and once more after the last: maxFrames 3 allows three
// steps and four tests, and 0 tests once without stepping.
bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step();
    }
    return condition();
}

int Engine::AddPhaseHook(EnginePhase phase, std::function<void()> hook) {
    auto& s = S();
    // One counter serves all phases and Reset leaves it running, so an id kept from before a Reset
    // cannot remove a newer hook.
    int id = s.nextHookId++;
    s.hooks[static_cast<int>(phase)].push_back({id, std::move(hook)});
    return id;
}

void Engine::RemovePhaseHook(int id) {
    for (auto& list : S().hooks)
        list.erase(std::remove_if(list.begin(), list.end(), [id](const Hook& h) { return h.id == id; }),
                   list.end());
}

void Engine::SetRenderEnabled(bool enabled) {
    S().render = enabled;
}
bool Engine::renderEnabled() {
    return S().render;
}
void RequestRender() {
    S().renderRequested = true;
}
bool RenderRequested() {
    return S().renderRequested;
}

void Engine::SendFocus(bool hasFocus) {
    BehaviourLifecycle::SendApplicationFocus(hasFocus);
}
void Engine::SendPause(bool paused) {
    BehaviourLifecycle::SendApplicationPause(paused);
}

void Engine::Quit() {
    S().quit = true;
    // The quitting flag is up before the notices go out, and preferences are saved after them, so
    // values set by quit callbacks are included while the scenes still exist.
    Application::SetQuitting(true);
    BehaviourLifecycle::SendApplicationQuit();
    PlayerPrefs::Save();
    SceneManager::Reset();
    ObjectLifetime::FlushDeferred();
}

bool Engine::quitRequested() {
    return S().quit;
}

void Engine::AddResetHook(std::function<void()> hook) {
    S().resetHooks.push_back(std::move(hook));
}

void Engine::Reset() {
    Routines().StopAll();
    SceneManager::Reset();
    ObjectLifetime::FlushDeferred();
    ObjectLifetime::ClearPending();
    Resources::Reset();
    BehaviourLifecycle::Reset();
    ExecutionOrder::Reset();
    Time::Reset();
    Input::ResetForTests();
    Screen::ResetForTests();
    Application::ResetForTests();
    FrameTimingManager::ResetForTests();
    PlayerPrefs::ResetForTests();
    File::ResetForTests();
    MainThreadDispatcher::Instance().ResetForTests();
    Random::Reset();
    Clock::Reset();
    auto& s = S();
    for (auto& h : s.resetHooks) h();
    // Phase hooks go after the reset hooks have run, which also drops any that those add. The
    // reset hooks themselves stay registered for the next Reset.
    for (auto& list : s.hooks) list.clear();
    s.render = false;
    s.renderRequested = false;
    s.quit = false;
}

}  // namespace engine
