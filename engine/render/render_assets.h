#pragma once
// RenderAssets: the live assets of the rendering layer (shaders, materials, meshes, textures,
// sprites, fonts). Engine::Reset destroys them with the rest of the world, so nothing made before a
// reset leaks into the next run or outlives the object table at exit.

#include <cstddef>

namespace engine {

class Object;

class RenderAssets {
  public:
    /// Called by each asset type's constructor.
    static void Track(Object* asset);
    static std::size_t liveCount();
};

}  // namespace engine
