#pragma once
// Registers the animation layer's assets, components and records (clips, controllers, override
// controllers, the state behaviour base, the clip player, the animator) and the engine audio source,
// so scene files and data assets can name them. Registers the engine's own types first when they are
// not yet. Safe to call more than once per registry.

namespace engine {

void RegisterAnimationTypes();

}  // namespace engine
