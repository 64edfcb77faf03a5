/*
 * Keeps a named list of hooks and a ran flag for each start-up stage. Add and Remove edit the
 * lists, while Run walks one after making sure the earlier stages have run. A reset through
 * MarkNotRun clears only the flags, so the same hooks run again at the next start-up.
 */
#include "engine/core/startup_hooks.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct Hook {
    std::string name;
    std::function<void()> fn;
};

struct State {
    std::vector<Hook> hooks[static_cast<int>(StartupStage::Count)];
    bool ran[static_cast<int>(StartupStage::Count)] = {};
    bool resetHookAdded = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool StartupHooks::Add(StartupStage stage, std::string_view name, std::function<void()> hook) {
    auto& s = S();
    // The first Add ties the flags to Engine's reset; resetHookAdded is never cleared, so this
    // happens once per process.
    if (!s.resetHookAdded) {
        s.resetHookAdded = true;
        Engine::AddResetHook([] { MarkNotRun(); });
    }
    // A hook added after its stage has finished waits for the next reset and Run.
    auto& list = s.hooks[static_cast<int>(stage)];
    for (const Hook& existing : list)
        if (existing.name == name) return false;
    list.push_back({std::string(name), std::move(hook)});
    return true;
}

bool StartupHooks::Remove(StartupStage stage, std::string_view name) {
    auto& list = S().hooks[static_cast<int>(stage)];
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->name != name) continue;
        list.erase(it);
        return true;
    }
    return false;
}

void StartupHooks::Run(StartupStage stage) {
    auto& s = S();
    const int index = static_cast<int>(stage);
    for (int earlier = 0; earlier < index; ++earlier)
        if (!s.ran[earlier]) Run(static_cast<StartupStage>(earlier));
    if (s.ran[index]) return;
    // Set before the hooks run, so a hook that calls Run for its own stage returns at once instead
    // of recursing.
    s.ran[index] = true;
    // A hook may register more hooks; they run in this pass too when added to this stage.
    for (std::size_t i = 0; i < s.hooks[index].size(); ++i) {
        // Copied because the hook may call Add for this stage, and a growing vector would move the
        // stored function while it is executing.
        const std::function<void()> fn = s.hooks[index][i].fn;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error("StartupHooks: hook '" + s.hooks[index][i].name + "' threw: " + e.what());
        } catch (...) {
            Log::Error("StartupHooks: hook '" + s.hooks[index][i].name + "' threw a non-standard exception");
        }
    }
}

bool StartupHooks::HasRun(StartupStage stage) {
    return S().ran[static_cast<int>(stage)];
}

std::vector<std::string> StartupHooks::Names(StartupStage stage) {
    std::vector<std::string> names;
    for (const Hook& hook : S().hooks[static_cast<int>(stage)]) names.push_back(hook.name);
    return names;
}

void StartupHooks::MarkNotRun() {
    for (bool& ran : S().ran) ran = false;
}

}  // namespace engine
