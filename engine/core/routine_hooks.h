#pragma once
// How object code reaches the engine's routine scheduler without depending on it.

namespace engine {

class Behaviour;
class RoutineScheduler;

struct RoutineHooks {
    /// The host's object left active-in-hierarchy: its routines stop for good.
    static void OnHostDeactivated(Behaviour* host);
    /// The host is being destroyed.
    static void OnHostDestroyed(Behaviour* host);
};

/// The engine's scheduler, driven by Engine::Step.
RoutineScheduler& Routines();

}  // namespace engine
