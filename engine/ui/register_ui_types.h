#pragma once
// Registers the UI toolkit's components, records and values (canvases, rect transforms, graphics,
// controls, layout, the event system, labels and 3-D text), and the font asset, so scene files and
// data assets can name them. The host calls it at start-up after RegisterEngineTypes; tests call it
// after their world resets the registry.

namespace engine {

/// Safe to call again: types already registered are left alone.
void RegisterUiTypes();

}  // namespace engine
