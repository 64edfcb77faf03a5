#pragma once
// What the special chapter's launcher and progress disabler read: the level select's resume-menu switch
// and whether the chapter's level has saved progress.

#include "engine/core/object.h"
#include "game/front-end/level-select/level_select_mandala_button.h"
#include "game/front-end/level-select/level_select_mandala_controller.h"

namespace engine {
class GameObject;
}  // namespace engine

class KVRSceneLoaderController;

namespace kvr {

/// The controller's switch; Default, after an error line naming `owner`, without a controller.
LevelSelectMandalaController::DebugBehaviour ResumeSwitch(
    const engine::Ref<LevelSelectMandalaController>& levelController, const engine::GameObject* owner);
/// Whether the progress service holds progress for the loader's level; false without either.
bool ChapterHasProgress(const engine::Ref<KVRSceneLoaderController>& controller,
                        const engine::GameObject* owner);

}  // namespace kvr
