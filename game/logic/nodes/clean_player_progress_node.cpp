/*
 * Runs three steps in a row: wipe the save, request the splash scene, finish. A failed lookup
 * skips only the middle step.
 */
#include "game/logic/nodes/clean_player_progress_node.h"

#include "game/flow/level/game_flow_service.h"
#include "game/flow/level/scene_loader.h"
#include "game/flow/map/level_map.h"
#include "game/logic/save_service.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void CleanPlayerProgressNode::CommonExecution() {
    SaveService::DeleteAllPersistentData();
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    // An absent flow service and an unset level map both end as null here, so one branch reports
    // either case.
    const LevelMap* map = flow ? flow->levelMap.Get() : nullptr;
    if (map == nullptr)
        D::Error("Sequencer", info(), ": no level map in the scene's flow service; no splash scene loads",
                 this);
    else
        SceneLoader::LoadSingleScene(map->splashScreen, true);
    Finish();
}

}  // namespace GameLogic
