/*
 * Looks levels up by scene path, by name or by identity. For a path, and for a name that should
 * give a level, the additional levels are searched only when no main level matches; numbers,
 * membership and the next level use the main levels alone. The first match in list order wins.
 * Missing list assets keep their slot, which matters for numbers and for the next level.
 */
#include "game/flow/map/level_map.h"

namespace {

SceneList* FirstHolding(const std::vector<engine::Ref<SceneList>>& lists, std::string_view path) {
    for (const engine::Ref<SceneList>& list : lists)
        if (SceneList* live = list.Get(); live != nullptr && live->HoldsScene(path)) return live;
    return nullptr;
}

SceneList* FirstNamed(const std::vector<engine::Ref<SceneList>>& lists, std::string_view name) {
    for (const engine::Ref<SceneList>& list : lists)
        if (SceneList* live = list.Get(); live != nullptr && live->name == name) return live;
    return nullptr;
}

}  // namespace

SceneList* LevelMap::GetSceneListForPath(std::string_view path) const {
    if (SceneList* main = FirstHolding(sceneLists, path)) return main;
    return FirstHolding(_additionalSceneLists, path);
}

SceneList* LevelMap::GetSceneListFromName(std::string_view name) const {
    if (SceneList* main = FirstNamed(sceneLists, name)) return main;
    return FirstNamed(_additionalSceneLists, name);
}

bool LevelMap::IsPartOfMainGame(const SceneList* sceneList) const {
    // A missing asset in the list also reads as null, so without this test a null argument would
    // match it.
    if (sceneList == nullptr) return false;
    for (const engine::Ref<SceneList>& list : sceneLists)
        if (list.Get() == sceneList) return true;
    return false;
}

int LevelMap::GetSceneNumberFromName(std::string_view name) const {
    // Missing lists still count: with slot 0 empty, a match in slot 1 gives 2.
    for (std::size_t i = 0; i < sceneLists.size(); ++i)
        if (const SceneList* live = sceneLists[i].Get(); live != nullptr && live->name == name)
            return static_cast<int>(i) + 1;
    return -1;
}

SceneList* LevelMap::GetNextSceneList(const SceneList* sceneList) const {
    if (sceneList == nullptr) return nullptr;
    // Only the slot right after the match is read: if that asset is missing the result is null,
    // even with more levels behind it.
    for (std::size_t i = 0; i < sceneLists.size(); ++i)
        if (sceneLists[i].Get() == sceneList)
            return i + 1 < sceneLists.size() ? sceneLists[i + 1].Get() : nullptr;
    return nullptr;
}

void LevelMap::RegisterType(engine::TypeBuilder<LevelMap>& builder) {
    builder.Field("frontEnd", &LevelMap::frontEnd)
        .Field("splashScreen", &LevelMap::splashScreen)
        .Field("endingScene", &LevelMap::endingScene)
        .Field("loginScene", &LevelMap::loginScene)
        .Field("externalURL", &LevelMap::externalURL)
        .Field("sceneLists", &LevelMap::sceneLists)
        .Field("_additionalSceneLists", &LevelMap::_additionalSceneLists, engine::FieldFlags::Private);
}
