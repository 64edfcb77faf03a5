/*
 * Finds the level that holds a scene path and registers both level lists as fields. Additional
 * levels are searched only when no main level holds the path.
 */
#include "game/flow/level_map.h"

namespace {

// When several lists hold the path, the earliest wins.
SceneList* FirstHolding(const std::vector<engine::Ref<SceneList>>& lists, std::string_view path) {
    for (const engine::Ref<SceneList>& list : lists)
        if (SceneList* live = list.Get(); live != nullptr && live->HoldsScene(path)) return live;
    return nullptr;
}

}  // namespace

SceneList* LevelMap::GetSceneListForPath(std::string_view path) const {
    if (SceneList* main = FirstHolding(sceneLists, path)) return main;
    return FirstHolding(_additionalSceneLists, path);
}

void LevelMap::RegisterType(engine::TypeBuilder<LevelMap>& builder) {
    builder.Field("sceneLists", &LevelMap::sceneLists)
        .Field("_additionalSceneLists", &LevelMap::_additionalSceneLists, engine::FieldFlags::Private);
}
