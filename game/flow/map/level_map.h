#pragma once
// LevelMap: the game's levels: the special scenes (front end, splash, ending, login), the outside
// links, the main levels in play order and the additional ones outside the main game. Look-ups compare
// names and paths as exact, case-sensitive strings and have no side effects.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/scriptable_object.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"
#include "game/flow/map/scene_list.h"
#include "game/front-end/menus/external_url.h"

class LevelMap : public engine::ScriptableObject {
  public:
    /// Where the asset lives in the authoring project; nothing at run time reads it.
    static constexpr std::string_view CURRENT_LEVEL_MAP_LOCATION = "Assets/Data/CurrentLevelMap.asset";

    /// Scene path of the front end (level select).
    std::string frontEnd;
    /// Scene path of the splash scene; empty when the game has none.
    std::string splashScreen;
    /// Scene path of the ending scene; empty when the game has none.
    std::string endingScene;
    /// Scene path of the login scene of the edition that has one; empty when none.
    std::string loginScene;
    /// The outside links the menus read; may be none.
    engine::Ref<ExternalURL> externalURL;
    /// The main game's levels in play order. A missing list asset reads as none and is passed over.
    std::vector<engine::Ref<SceneList>> sceneLists;

    const std::vector<engine::Ref<SceneList>>& AdditionalSceneLists() const { return _additionalSceneLists; }
    void SetAdditionalSceneLists(std::vector<engine::Ref<SceneList>> lists) {
        _additionalSceneLists = std::move(lists);
    }

    /// The first main level, then the first additional level, whose scenes hold the path; null when
    /// none does. Valid for the current call.
    SceneList* GetSceneListForPath(std::string_view path) const;
    /// The first main level, then the first additional level, whose asset name is the name; null when none.
    SceneList* GetSceneListFromName(std::string_view name) const;
    /// Whether the main levels hold this very asset (an additional level of the same name is not one).
    bool IsPartOfMainGame(const SceneList* sceneList) const;
    /// 1-based position in the main levels of the first one with the name; -1 when none.
    int GetSceneNumberFromName(std::string_view name) const;
    /// The main level after the first occurrence of the list; null for the last main level or another list.
    SceneList* GetNextSceneList(const SceneList* sceneList) const;

    static void RegisterType(engine::TypeBuilder<LevelMap>& builder);

  private:
    std::vector<engine::Ref<SceneList>> _additionalSceneLists;
};
