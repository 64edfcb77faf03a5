#pragma once
// Registers the foundation types and methods that scene data names by string.

inline constexpr const char* kGameModule = "game";

/// Safe to call again: types already registered are left alone.
void RegisterFoundationTypes();
