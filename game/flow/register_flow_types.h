#pragma once
// Registers the game-flow types that scene data and data assets name by string.

/// Safe to call again: types already registered are left alone.
void RegisterFlowTypes();
