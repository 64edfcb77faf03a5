#pragma once
// The execution orders the game relies on, stated in one place with their reasons. The engine's table
// is cleared by Engine::Reset, so the host (and a test that depends on an order) applies it after a
// reset and before the components are made.

void ApplyGameExecutionOrder();
