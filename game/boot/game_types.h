#pragma once
// Start-up of the game's code: every registration that lets data name a type (the engine's, the shared
// packages' and each game folder's, in any order), and the project's execution-order table. The host
// calls it once; tests call it for the types their scenes name.

#include <span>

/// Every registration function RegisterGameTypes runs, for tests that run them in another order.
std::span<void (*const)()> GameRegistrations();

/// Safe to call again: types already registered are left as they are.
void RegisterGameTypes();

/// Registration plus the order table; the order table has to be applied again after an engine reset.
void InitialiseGameCode();
