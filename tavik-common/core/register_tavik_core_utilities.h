#pragma once
// Registers the shared core library's serialisable map: its generic definition, the four string-keyed
// closures and their subclasses. Call after the registry is reset (tests: after the TestWorld is made).

namespace TavikCommon {

/// Safe to call again: types already registered are left alone.
void RegisterCoreUtilityTypes();

}  // namespace TavikCommon
