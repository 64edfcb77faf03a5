#pragma once
// Registers the orientation package's types that data names: the interfaces, the override components
// and their records.

namespace TavikCommon {

/// Safe to call again: types already registered are left alone. The engine's types (colliders,
/// camera) are registered separately, with engine::RegisterEngineTypes.
void RegisterOrientationOverrideTypes();

}  // namespace TavikCommon
