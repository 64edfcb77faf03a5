/*
 * Decides once, at start, whether the object stays visible, with the level select's switch taking
 * precedence over saved progress. Disable keeps the object whatever the progress is.
 */
#include "game/front-end/kvr/kvr_has_progress_disabler.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/front-end/kvr/kvr_chapter_progress.h"
#include "game/front-end/kvr/kvr_scene_loader_controller.h"

void KVRHasProgressDisabler::Start() {
    using Switch = LevelSelectMandalaController::DebugBehaviour;
    const Switch resume = kvr::ResumeSwitch(_levelController, gameObject());
    if (resume == Switch::Disable) return;
    // Force is tested first, so the progress is not looked up and a missing loader logs nothing in
    // that case.
    if (resume == Switch::Force || kvr::ChapterHasProgress(_controller, gameObject()))
        gameObject()->SetActive(false);
}

void KVRHasProgressDisabler::RegisterType(engine::TypeBuilder<KVRHasProgressDisabler>& builder) {
    builder.Field("_levelController", &KVRHasProgressDisabler::_levelController)
        .Field("_controller", &KVRHasProgressDisabler::_controller);
}
