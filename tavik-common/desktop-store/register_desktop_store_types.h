#pragma once
// Registers the desktop-store package's component once per registry.

namespace TavikCommon {

inline constexpr const char* kDesktopStoreModule = "tavik_desktop_store";

/// Safe to call again: types already registered are left alone.
void RegisterDesktopStoreTypes();

}  // namespace TavikCommon
