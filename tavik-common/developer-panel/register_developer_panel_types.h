#pragma once
// Registers the developer panel's components, settings asset and enumerations (and the debug console's
// types they name), once per registry.

namespace TavikCommon {

inline constexpr const char* kDeveloperPanelModule = "tavik_developer_panel";

/// Safe to call again: types already registered are left alone.
void RegisterDeveloperPanelTypes();

}  // namespace TavikCommon
