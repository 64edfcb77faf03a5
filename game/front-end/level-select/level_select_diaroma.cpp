/*
 * Hides an optional part of a level's diorama while the player's progress does not report that
 * level as complete. The check runs from Update and can only switch the part off.
 */
#include "game/front-end/level-select/level_select_diaroma.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"

void LevelSelectDiaroma::Update() {
    engine::Transform* part = disableIfLevelIncomplete.Get();
    // Once the part is inactive, later frames stop here and skip the progress lookup.
    if (part == nullptr || !part->gameObject()->activeSelf()) return;
    const SceneList* levelList = level.Get();
    // A missing level or progress service counts as incomplete, so the part is hidden in those
    // cases too.
    const bool complete = levelList != nullptr && PlayerProgressService::IsValid() &&
                          PlayerProgressService::Instance()->IsLevelComplete(levelList->name);
    if (!complete) part->gameObject()->SetActive(false);
}

void LevelSelectDiaroma::RegisterType(engine::TypeBuilder<LevelSelectDiaroma>& builder) {
    builder.Field("level", &LevelSelectDiaroma::level)
        .Field("diaromaCamera", &LevelSelectDiaroma::diaromaCamera)
        .Field("disableIfLevelIncomplete", &LevelSelectDiaroma::disableIfLevelIncomplete);
}
