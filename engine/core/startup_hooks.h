#pragma once
// Start-up hooks: libraries register work for two stages of the process's start, and the host (or, for
// tests, testkit::RunStartupHooks) runs each stage once, in order:
//   SubsystemRegistration  the earliest stage, before any scene: static resets of the libraries
//   BeforeSceneLoad        just before the first scene loads: installing process-wide services
// Running a stage runs the earlier stage first when it has not run. Registrations survive
// Engine::Reset, which marks both stages as not run, so the next test's start-up runs them again.
// Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class StartupStage { SubsystemRegistration, BeforeSceneLoad, Count };

class StartupHooks {
  public:
    /// Appends the hook to the stage. A second hook of the same name in the same stage is ignored
    /// (false), so a library's registration function may run more than once.
    static bool Add(StartupStage stage, std::string_view name, std::function<void()> hook);
    /// Takes the named hook off the stage (false when it has none of that name). For tests whose hooks
    /// capture their own locals: a hook left behind would run again in the next test of the process.
    static bool Remove(StartupStage stage, std::string_view name);
    /// Runs the stage's hooks in the order added, once until the next reset; later calls do nothing.
    /// A hook that throws is logged and the others still run.
    static void Run(StartupStage stage);
    static bool HasRun(StartupStage stage);
    /// The names of the stage's hooks, in run order.
    static std::vector<std::string> Names(StartupStage stage);
    /// Marks every stage as not run (Engine::Reset does this).
    static void MarkNotRun();
};

}  // namespace engine
