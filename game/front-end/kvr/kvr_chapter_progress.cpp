/*
 * Reads two optional scene references and the progress service, and gives a usable answer even
 * when one of them is empty. Neither function changes any state or depends on the other, so
 * callers may ask in whatever order suits them and stop after the first answer.
 */
#include "game/front-end/kvr/kvr_chapter_progress.h"

#include "engine/core/game_object.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/front-end/kvr/kvr_scene_loader_controller.h"
#include "tavik-common/core/Console/d.h"

namespace kvr {

LevelSelectMandalaController::DebugBehaviour ResumeSwitch(
    const engine::Ref<LevelSelectMandalaController>& levelController, const engine::GameObject* owner) {
    if (const LevelSelectMandalaController* controller = levelController.Get())
        return controller->shouldResumeLevels;
    D::Error("KVR", "No level select controller is set: the chapter follows its progress.", owner);
    return LevelSelectMandalaController::DebugBehaviour::Default;
}

bool ChapterHasProgress(const engine::Ref<KVRSceneLoaderController>& controller,
                        const engine::GameObject* owner) {
    const KVRSceneLoaderController* loader = controller.Get();
    if (loader == nullptr) {
        D::Error("KVR", "No scene loader controller is set: the chapter counts as without progress.", owner);
        return false;
    }
    // An empty progress service gives false with no error line here, while a missing loader, which
    // is a scene set-up mistake, is reported above.
    const engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance();
    return progress && progress->HasLevelProgress(loader->sceneList.Get());
}

}  // namespace kvr
