/*
 * Chooses between two scene objects by the next level's unlock state. Start reads that state once
 * from the progress service, so an unlock made later shows only when a scene starts again.
 */
#include "game/flow/map/scene_list_unlocked_object_switcher.h"

#include "game/flow/progress/player_progress_service.h"
#include "tavik-common/core/Console/d.h"

void SceneListUnlockedObjectSwitcher::Start() {
    // Locked is the fallback: it stands when no list is set or no progress service exists.
    bool unlocked = false;
    if (const SceneList* list = _nextSceneList.Get(); list == nullptr)
        D::Error("SceneListUnlockedObjectSwitcher", "no scene list set on", gameObject()->name,
                 "(shown locked)");
    else if (engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance())
        unlocked = progress->IsSceneListUnlocked(list->name);
    // Either reference may be unset; the other object is still switched.
    if (engine::GameObject* shown = _unlocked.Get()) shown->SetActive(unlocked);
    if (engine::GameObject* shown = _locked.Get()) shown->SetActive(!unlocked);
}

void SceneListUnlockedObjectSwitcher::RegisterType(
    engine::TypeBuilder<SceneListUnlockedObjectSwitcher>& builder) {
    builder.Field("_nextSceneList", &SceneListUnlockedObjectSwitcher::_nextSceneList)
        .Field("_unlocked", &SceneListUnlockedObjectSwitcher::_unlocked)
        .Field("_locked", &SceneListUnlockedObjectSwitcher::_locked);
}
