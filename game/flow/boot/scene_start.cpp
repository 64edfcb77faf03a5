#include "game/flow/boot/scene_start.h"

#include "engine/reflect/type_builder.h"
#include "game/flow/level/game_flow_service.h"
#include "game/logic/save_service.h"

void SceneStart::Update() {
    if (_firstUpdateRun) return;
    FirstSceneUpdate();
    _firstUpdateRun = true;
}

void SceneStart::FirstSceneUpdate() {
    const engine::Ref<GameLogic::SaveService> save = GameLogic::SaveService::Instance();
    if (!save) return;
    // A scene that belongs to no level counts as first, as it does without a game flow service.
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    save->needsToPlayPostTitleSequence = !flow || flow->IsFirstSceneInList();
    save->Load();
}

void SceneStart::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) return;
    if (const engine::Ref<GameLogic::SaveService> save = GameLogic::SaveService::Instance()) save->Save();
}

void SceneStart::OnApplicationQuit() {
    if (const engine::Ref<GameLogic::SaveService> save = GameLogic::SaveService::Instance()) save->Save();
}

void SceneStart::RegisterType(engine::TypeBuilder<SceneStart>&) {}
