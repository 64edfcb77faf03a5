#pragma once
// Registers the engine's component and asset types, so scene files and data assets can name them.
// The host calls it once at start-up; tests call it after their world resets the registry.

namespace engine {

void RegisterEngineTypes();

}  // namespace engine
