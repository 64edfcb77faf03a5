#pragma once
// Registers the shared core library's types that data names (the build records), once per registry.

namespace TavikCommon {

inline constexpr const char* kCoreModule = "tavik_core";

/// Safe to call again: types already registered are left alone.
void RegisterCoreTypes();

}  // namespace TavikCommon
