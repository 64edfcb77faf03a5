/*
 * Turns a tap into one bookmark on the sequencer. The level select's resume switch is read first,
 * saved progress is asked for only if that switch leaves the choice open, and nothing is loaded
 * here: that is left to the played bookmark.
 */
#include "game/front-end/kvr/launch_level_kvr_button.h"

#include "engine/reflect/type_builder.h"
#include "game/front-end/kvr/kvr_chapter_progress.h"
#include "game/front-end/kvr/kvr_scene_loader_controller.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"

void LaunchLevelKVRButton::OnTap() {
    using Switch = LevelSelectMandalaController::DebugBehaviour;
    const Switch resume = kvr::ResumeSwitch(_levelController, gameObject());
    bool offerResume = false;
    // Disable keeps the load bookmark, and Force short-circuits the progress check, so
    // ChapterHasProgress runs for Default only.
    if (resume != Switch::Disable)
        offerResume = resume == Switch::Force || kvr::ChapterHasProgress(_controller, gameObject());
    const engine::Ref<GameLogic::SequencerService> sequencer = GameLogic::SequencerService::Instance();
    if (!sequencer) return;
    sequencer->PlayFromBookmark(offerResume ? _showResumeMenuSequence.Get() : _loadLevelSequence.Get());
}

void LaunchLevelKVRButton::RegisterType(engine::TypeBuilder<LaunchLevelKVRButton>& builder) {
    builder.Field("_loadLevelSequence", &LaunchLevelKVRButton::_loadLevelSequence)
        .Field("_showResumeMenuSequence", &LaunchLevelKVRButton::_showResumeMenuSequence)
        .Field("_levelController", &LaunchLevelKVRButton::_levelController)
        .Field("_controller", &LaunchLevelKVRButton::_controller)
        .Method("OnTap", &LaunchLevelKVRButton::OnTap);
}
