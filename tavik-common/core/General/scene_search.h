#pragma once
// Scene-wide searches: components on objects active in the hierarchy (the enabled flag is not
// looked at), over every loaded scene and then the persistent one; within a scene by root, then
// depth first, then component order.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace TavikCommon {

template <class T>
void FindAllInLoadedScenes(std::vector<T*>& out) {
    engine::SceneManager::ForEachLoadedScene([&out](engine::Scene& scene) {
        for (engine::GameObject* root : scene.rootObjects()) root->GetComponentsInChildren(out, false);
    });
}

/// The first match, or null.
template <class T>
T* FindFirstInLoadedScenes() {
    T* found = nullptr;
    engine::SceneManager::ForEachLoadedScene([&found](engine::Scene& scene) {
        for (engine::GameObject* root : scene.rootObjects()) {
            if (found != nullptr) return;
            found = root->GetComponentInChildren<T>(false);
        }
    });
    return found;
}

}  // namespace TavikCommon
