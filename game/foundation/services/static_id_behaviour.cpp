/*
 * Builds the readable path of a scene object by walking from its parent to the root, and describes
 * the id field for the type registry. The component's own path is computed once and cached.
 */
#include "game/foundation/services/static_id_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/services/static_id_attribute.h"
#include "tavik-common/core/Console/d.h"

const std::string& StaticIDBehaviour::scenePathToComponent() {
    // Emptiness can stand for "not read yet" because a computed path has at least the space and
    // parentheses.
    if (_scenePathToComponent.empty())
        _scenePathToComponent = GetTransformScenePath(transform(), false) + " (" + gameObject()->name + ")";
    return _scenePathToComponent;
}

std::string StaticIDBehaviour::GetTransformScenePath(const engine::Transform* transform,
                                                     bool includeSceneName) {
    if (!engine::IsAlive(transform)) {
        D::Error("StaticID", "GetTransformScenePath was given no transform; the path reads empty.");
        return {};
    }
    std::string gathered;
    // The walk goes upwards, so each name is put in front: "Parent/" first, then "Root/Parent/".
    for (const engine::Transform* ancestor = transform->parent(); ancestor != nullptr;
         ancestor = ancestor->parent())
        gathered.insert(0, ancestor->gameObject()->name + "/");
    if (includeSceneName)
        if (const engine::Scene* scene = engine::SceneManager::GetActiveScene())
            gathered.insert(0, scene->name + "/");
    // Drops the last slash; a root object without the scene name gathered nothing, and pop_back on
    // an empty string is undefined.
    if (!gathered.empty()) gathered.pop_back();
    return gathered;
}

void StaticIDBehaviour::RegisterType(engine::TypeBuilder<StaticIDBehaviour>& builder) {
    builder.Field("_id", &StaticIDBehaviour::_id, engine::FieldFlags::Private)
        .FieldAttribute<StaticIDAttribute>();
}
