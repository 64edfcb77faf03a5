#include "game/flow/register_flow_types.h"

#include "engine/assets/scriptable_object.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/flow/game_flow_service.h"
#include "game/flow/level_map.h"
#include "game/flow/level_progress.h"
#include "game/flow/player_progress_service.h"
#include "game/flow/scene_list.h"
#include "game/foundation/services/register_foundation_types.h"

namespace {

using engine::Unregistered;

}  // namespace

void RegisterFlowTypes() {
    using engine::TypeRegistry;
    if (Unregistered<SceneList>())
        TypeRegistry::Register<SceneList>("SceneList", kGameModule)
            .Base<engine::ScriptableObject>()
            .Field("scenes", &SceneList::scenes)
            .Field("eventLinkMap", &SceneList::eventLinkMap);
    if (Unregistered<LevelMap>()) {
        auto builder = TypeRegistry::Register<LevelMap>("LevelMap", kGameModule);
        builder.Base<engine::ScriptableObject>();
        LevelMap::RegisterType(builder);
    }
    if (Unregistered<LevelProgress>())
        TypeRegistry::Register<LevelProgress>("LevelProgress", kGameModule)
            .Field("levelName", &LevelProgress::levelName)
            .Field("currentSceneIndex", &LevelProgress::currentSceneIndex)
            .Field("currentCheckpoint", &LevelProgress::currentCheckpoint);
    if (Unregistered<GameFlowService>())
        TypeRegistry::Register<GameFlowService>("GameFlowService", kGameModule)
            .Base<engine::Behaviour>()
            .Field("levelMap", &GameFlowService::levelMap)
            .Method("GetCurrentLevelName", &GameFlowService::GetCurrentLevelName);
    if (Unregistered<PlayerProgressService>())
        TypeRegistry::Register<PlayerProgressService>("PlayerProgressService", kGameModule)
            .Base<engine::Behaviour>()
            .Field("levelsInProgress", &PlayerProgressService::levelsInProgress);
}
