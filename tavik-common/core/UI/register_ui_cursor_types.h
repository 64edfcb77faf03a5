#pragma once
// Registers the shared library's UI cursor simulators, which scene data names. Call after the registry
// is reset (tests: after the TestWorld is made).

namespace TavikCommon {

/// Safe to call again: types already registered are left alone.
void RegisterUICursorTypes();

}  // namespace TavikCommon
