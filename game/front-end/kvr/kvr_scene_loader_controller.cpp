/*
 * Hands the chapter's level to the game flow service, either to start it or to resume it. Both
 * entry points first get the level from ChapterLevel and stop if there is none, so the flow is
 * never given a null level from here.
 */
#include "game/front-end/kvr/kvr_scene_loader_controller.h"

#include <string>

#include "engine/reflect/type_builder.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/scene_list.h"
#include "tavik-common/core/Console/d.h"

// The operation name serves just to tell the two callers apart in the error line.
SceneList* KVRSceneLoaderController::ChapterLevel(const char* operation) const {
    SceneList* level = sceneList.Get();
    if (level == nullptr)
        D::Error("KVRSceneLoader", std::string(operation) + ": no scene list is set; nothing is loaded.",
                 gameObject());
    return level;
}

void KVRSceneLoaderController::LoadSceneList() {
    SceneList* level = ChapterLevel("LoadSceneList");
    if (level == nullptr) return;
    // The flow is looked up on each call and not stored; an empty result skips the start.
    if (const engine::Ref<GameFlowService> flow = GameFlowService::Instance()) flow->StartSceneList(level);
}

void KVRSceneLoaderController::ResumeSceneList() {
    SceneList* level = ChapterLevel("ResumeSceneList");
    if (level == nullptr) return;
    if (const engine::Ref<GameFlowService> flow = GameFlowService::Instance()) flow->ResumeSceneList(level);
}

void KVRSceneLoaderController::RegisterType(engine::TypeBuilder<KVRSceneLoaderController>& builder) {
    builder.Field("sceneList", &KVRSceneLoaderController::sceneList)
        .Method("LoadSceneList", &KVRSceneLoaderController::LoadSceneList)
        .Method("ResumeSceneList", &KVRSceneLoaderController::ResumeSceneList);
}
