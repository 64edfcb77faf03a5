#pragma once
// LevelMap: the game's levels: the main levels in play order and the additional ones outside the
// main game. Only the look-up the sound service needs is declared so far; game flow fills in the rest.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/scriptable_object.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"
#include "game/flow/scene_list.h"

class LevelMap : public engine::ScriptableObject {
  public:
    /// Scene path of the front end (level select).
    std::string frontEnd;
    /// Scene path of the splash scene; empty when the game has none.
    std::string splashScreen;
    /// Scene path of the ending scene; empty when the game has none.
    std::string endingScene;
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
    /// The main level after the first occurrence of the list; null for the last main level or another list.
    SceneList* GetNextSceneList(const SceneList* sceneList) const;

    static void RegisterType(engine::TypeBuilder<LevelMap>& builder);

  private:
    std::vector<engine::Ref<SceneList>> _additionalSceneLists;
};
