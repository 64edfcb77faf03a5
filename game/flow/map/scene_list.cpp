/*
 * Answers whether a level lists a scene path, using a linear, exact search.
 */
#include "game/flow/map/scene_list.h"

#include <algorithm>

bool SceneList::HoldsScene(std::string_view path) const {
    return std::find(scenes.begin(), scenes.end(), path) != scenes.end();
}
