/*
 * Looks up the renderer on the owning object afresh at each call, caching nothing.
 */
#include "engine/ui/text_mesh.h"

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace engine {

Renderer* TextMesh::renderer() const {
    return gameObject() != nullptr ? gameObject()->GetComponent<Renderer>() : nullptr;
}

}  // namespace engine
