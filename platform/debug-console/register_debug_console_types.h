#pragma once
// Registers the debug console's scene components and enumerations, once per registry.

namespace platform::debug_console {

inline constexpr const char* kDebugConsoleModule = "platform_debug_console";

/// Safe to call again: types already registered are left alone.
void RegisterDebugConsoleTypes();

}  // namespace platform::debug_console
