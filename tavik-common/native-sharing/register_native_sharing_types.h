#pragma once
// Registers the native-sharing package's sample component, whose entry points scene controls call by
// name, once per registry.

namespace TavikCommon {

inline constexpr const char* kNativeSharingModule = "tavik_native_sharing";

/// Safe to call again: types already registered are left alone.
void RegisterNativeSharingTypes();

}  // namespace TavikCommon
