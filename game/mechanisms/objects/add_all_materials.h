#pragma once
// AddAllMaterials: an editor helper that gives its object's renderer every material the scene's active
// renderers use, so they can all be seen (and loaded) in one place. Nothing runs during play.

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class AddAllMaterials : public engine::Behaviour {
  public:
    /// The editor's button.
    bool blah = false;

    /// The shared materials of every active renderer of the scene, each once in the order first met,
    /// become the shared materials of the object's mesh renderer.
    void FindAllMaterials();

    static void RegisterType(engine::TypeBuilder<AddAllMaterials>& builder);
};
