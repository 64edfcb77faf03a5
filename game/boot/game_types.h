#pragma once
// Start-up of the game's code: every registration that lets data name the game's types, and the
// project's execution-order table. The host calls it once, after the engine's own registration.

void RegisterGameTypes();

/// Registration plus the order table; the order table has to be applied again after an engine reset.
void InitialiseGameCode();
