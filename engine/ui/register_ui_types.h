#pragma once
// Registers the UI components (labels, 3-D text, images) and their style values, so scene files
// can name them. The host calls it at start-up after RegisterEngineTypes; tests call it after their
// world resets the registry.

namespace engine {

/// Safe to call again: types already registered are left alone.
void RegisterUiTypes();

}  // namespace engine
