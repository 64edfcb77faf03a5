/*
 * Replays a level's earlier audio events once for a request held in a static flag. The lookup runs
 * from the active scene to its level, from the level to the player's progress, and from the
 * progress index to a scene path that bounds the links to post.
 */
#include "game/foundation/sound/ormel_event_link_fast_forwarder.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/sound/audio_event_manager.h"

bool OrmelEventLinkFastForwarder::shouldFastForward = false;

namespace {

// The request crosses scene loads, not a host restart.
[[maybe_unused]] const bool kResetHooked = [] {
    engine::Engine::AddResetHook([] { OrmelEventLinkFastForwarder::shouldFastForward = false; });
    return true;
}();

}  // namespace

void OrmelEventLinkFastForwarder::FastForwardUpToCurrentScene() {
    if (!shouldFastForward) return;
    // Cleared before the lookups, so an early return below also uses up the request and a later
    // scene does not replay it.
    shouldFastForward = false;

    const engine::Scene* activeScene = engine::SceneManager::GetActiveScene();
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    if (activeScene == nullptr || !flow || !flow->levelMap) return;
    const SceneList* level = flow->levelMap->GetSceneListForPath(activeScene->path);
    if (level == nullptr || !level->eventLinkMap || !PlayerProgressService::IsValid()) return;
    const LevelProgress* progress = PlayerProgressService::Instance()->GetLevelProgress(level->name);
    if (progress == nullptr) return;

    // Clamped as game flow clamps the index when it resumes; the list holds the active scene, so it
    // is not empty.
    const auto last = static_cast<std::int32_t>(level->scenes.size()) - 1;
    // With four scenes last is 3: a stored index of 7 picks scene 3 and an index of -1 picks scene
    // 0. The bound comes from the progress, not from the active scene.
    const std::string& scene =
        level->scenes[static_cast<std::size_t>(std::clamp(progress->currentSceneIndex, 0, last))];
    // Posts eventName as it stands; sendInFastForward and fastForwardEventName have no effect on
    // this path.
    for (const engine::Ref<OrmelEventLink>& link : level->eventLinkMap->GetEventLinksUpToScene(scene))
        if (const OrmelEventLink* live = link.Get()) AudioEventManager::PostEvent(live->eventName);
}
