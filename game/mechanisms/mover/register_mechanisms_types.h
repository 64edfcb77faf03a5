#pragma once
// Registers the mechanism types, fields and methods that scene data and level scripts name by string.

/// Also registers the save layer and the foundation types they build on. Safe to call again.
void RegisterMechanismsTypes();
