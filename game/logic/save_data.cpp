/*
 * Holds the constructor of the base save record and works out an object's place in the scene
 * hierarchy by walking up its transforms.
 */
#include "game/logic/save_data.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

SaveData::SaveData(std::string id, std::string objectPath)
    : id(std::move(id)), objectPath(std::move(objectPath)) {}

std::string SaveData::GetObjectPath(const engine::GameObject* object) {
    if (!engine::IsAlive(object)) {
        D::Error("Save", "GetObjectPath was given no object; the path reads empty.");
        return {};
    }
    std::string path = object->name;
    // The walk goes upwards, so each name is put in front: C, then B/C, then A/B/C. A root object
    // has no parent and skips the loop.
    for (const engine::Transform* ancestor = object->transform()->parent(); ancestor != nullptr;
         ancestor = ancestor->parent())
        path.insert(0, ancestor->gameObject()->name + "/");
    return path;
}

}  // namespace GameLogic
