/*
 * Runs the hooks of two start-up stages, subsystem registration before scene load.
 */
#include "testkit/startup.h"

#include "engine/core/startup_hooks.h"

namespace testkit {

void RunStartupHooks() {
    engine::StartupHooks::Run(engine::StartupStage::SubsystemRegistration);
    engine::StartupHooks::Run(engine::StartupStage::BeforeSceneLoad);
}

}  // namespace testkit
