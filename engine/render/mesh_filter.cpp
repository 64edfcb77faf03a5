/*
 * Copies a shared mesh lazily and remembers the copy, so later calls return it.
 */
#include "engine/render/mesh_filter.h"

#include "engine/render/mesh.h"

namespace engine {

Mesh* MeshFilter::mesh() {
    Mesh* current = _mesh.Get();
    // A mesh assigned since then differs from _instance and is copied in turn.
    if (current != nullptr && _instance == current) return current;
    Mesh* own = current != nullptr ? Mesh::Create(*current) : Mesh::Create();
    own->name = current != nullptr ? current->name + " Instance" : std::string("Mesh Instance");
    _instance = own;
    _mesh = own;
    return own;
}

}  // namespace engine
