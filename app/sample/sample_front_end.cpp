/*
 * Waits a number of frames at the front end, then picks the first level in the map's order that is
 * not complete. Update does the counting and calls PickLevel, which offers the level to an open
 * level select first and starts or resumes it through the flow service if that does not take it.
 * _picked stops further picks, except that PickLevel clears it while a level select's intro still
 * runs, so that the end of the run is tried again.
 */
#include "app/sample/sample_front_end.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/io/application.h"
#include "engine/io/player_prefs.h"
#include "engine/reflect/type_builder.h"
#include "game/devtools/performance/performance_test_bridge.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/front-end/level-select/level_select_mandala_button.h"
#include "game/front-end/level-select/level_select_mandala_controller.h"
#include "game/front-end/menus/main_menu_screen.h"
#include "tavik-common/core/Console/d.h"

// The increment stands last in the condition, so a frame held back by an earlier test is not
// counted. With waitFrames at 30 the pick comes on the 30th counted frame.
void SampleFrontEnd::Update() {
    // A performance run visits the scenes itself.
    if (_picked || PerformanceTestBridge::PERFORMANCE_TEST_RUNNING || MenuScreenOpen() ||
        engine::PlayerPrefs::GetInt(kAutoPlayKey, 1) == 0 || ++_frames < waitFrames)
        return;
    // Set before the call because PickLevel may clear it again; set afterwards, it would undo that
    // retry.
    _picked = true;
    PickLevel();
}

bool SampleFrontEnd::MenuScreenOpen() {
    // A screen's object is active from its fade-in to the end of its fade-out.
    std::vector<MainMenuScreen*> screens;
    engine::FindObjectsOfType(screens);
    return !screens.empty();
}

// When a service or the map is lacking, _picked stays set, so the error is logged once and not
// each frame.
void SampleFrontEnd::PickLevel() {
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    const LevelMap* map = flow ? flow->levelMap.Get() : nullptr;
    if (map == nullptr || !PlayerProgressService::IsValid()) {
        D::Error("FrontEnd",
                 "The front end needs a game flow service with a level map and the progress service");
        return;
    }
    const engine::Ref<PlayerProgressService> progress = PlayerProgressService::Instance();
    for (const engine::Ref<SceneList>& ref : map->sceneLists) {
        SceneList* level = ref.Get();
        if (level == nullptr || progress->IsLevelComplete(level->name)) continue;
        // Saved progress decides between resuming and starting; a level without any is unlocked
        // before it is started.
        const bool resume = progress->GetLevelProgress(level->name) != nullptr;
        if (!resume) progress->UnlockLevel(level);
        // True means the level select has a level under way, so starting one here as well would
        // ask for a second load.
        if (PlayThroughLevelSelect(*level, resume)) return;
        if (resume) {
            flow->ResumeSceneList(level);
        } else {
            flow->StartSceneList(level);
        }
        return;
    }
    // The level select plays the last completion and asks for the review prompt after its intro: the
    // run ends once that is over.
    if (LevelSelectIntroRunning()) {
        // Lets Update try again next frame. _frames is not reset, so there is no second wait.
        _picked = false;
        return;
    }
    D::Log("FrontEnd", "Every main level is complete: the run ends");
    engine::Application::Quit();
}

// With no level select in the scene this is false, and the run ends at once.
bool SampleFrontEnd::LevelSelectIntroRunning() {
    std::vector<LevelSelectMandalaController*> selects;
    engine::FindObjectsOfType(selects);
    for (const LevelSelectMandalaController* select : selects)
        if (!select->introDone()) return true;
    return false;
}

bool SampleFrontEnd::PlayThroughLevelSelect(SceneList& level, bool resume) {
    std::vector<LevelSelectMandalaController*> selects;
    engine::FindObjectsOfType(selects);
    for (LevelSelectMandalaController* select : selects) {
        // A player's tap got there first: the level is already on its way.
        if (select->levelRequested()) return true;
        for (const engine::Ref<LevelSelectMandalaButton>& ref : select->buttons) {
            LevelSelectMandalaButton* button = ref.Get();
            // Passes over buttons for other levels and those not enabled; if none is left, the
            // false result makes PickLevel start the level itself.
            if (button == nullptr || button->level.Get() != &level || !button->Enabled()) continue;
            // ResumeSelectedLevel takes no argument, so the selection has to be set first.
            select->set_selectedButton(button);
            if (resume)
                select->ResumeSelectedLevel();
            else
                select->LoadLevel(button);
            return true;
        }
    }
    return false;
}

void SampleFrontEnd::RegisterType(engine::TypeBuilder<SampleFrontEnd>& builder) {
    builder.Field("waitFrames", &SampleFrontEnd::waitFrames);
}
