#pragma once
// Scene-wide component searches.
//  - FindObjectsOfType / FindObjectOfType: components on objects active in the hierarchy (the enabled
//    flag is not looked at), over every loaded scene and then the persistent one.
//  - FindObjectsOfTypeIncludingInactive: the active scene only, inactive objects included.
// Order everywhere: scene, root, depth first in child order, components in order. T may be an interface.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {

template <class T>
void FindObjectsOfType(std::vector<T*>& out) {
    SceneManager::ForEachLoadedScene([&out](Scene& scene) {
        for (GameObject* root : scene.rootObjects()) root->GetComponentsInChildren(out, false);
    });
}

/// The first match, or null.
template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    SceneManager::ForEachLoadedScene([&found](Scene& scene) {
        for (GameObject* root : scene.rootObjects()) {
            if (found != nullptr) return;
            found = root->GetComponentInChildren<T>(false);
        }
    });
    return found;
}

/// A fresh list; the pointers are valid for the caller's call only.
template <class T>
std::vector<T*> FindObjectsOfTypeIncludingInactive() {
    std::vector<T*> found;
    const Scene* scene = SceneManager::GetActiveScene();
    if (scene == nullptr) return found;
    for (const GameObject* root : scene->rootObjects()) root->GetComponentsInChildren(found, true);
    return found;
}

}  // namespace engine
