/*
 * Keeps a scene's ordered list of root pointers with linear searches, and never deletes the
 * objects it lists.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace engine {

void Scene::AddRootInternal(GameObject* go, int index) {
    // With three roots, index 1 inserts in second place, while -1 or 3 appends.
    if (index < 0 || index >= static_cast<int>(_roots.size())) {
        _roots.push_back(go);
    } else {
        _roots.insert(_roots.begin() + index, go);
    }
}

void Scene::RemoveRootInternal(GameObject* go) {
    auto it = std::find(_roots.begin(), _roots.end(), go);
    if (it != _roots.end()) _roots.erase(it);
}

int Scene::RootIndexOf(const GameObject* go) const {
    auto it = std::find(_roots.begin(), _roots.end(), go);
    return it == _roots.end() ? -1 : static_cast<int>(it - _roots.begin());
}

}  // namespace engine
