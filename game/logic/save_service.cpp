#include "game/logic/save_service.h"

#include <algorithm>

#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/reflect/type_builder.h"
#include "game/flow/scene_list.h"
#include "game/logic/node.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

engine::Ref<SaveService> SaveService::Instance() {
    engine::Ref<SaveService> live = LiveInstance();
    if (!live) {
        D::Error("SaveResume", "Trying to access SaveService but it is yet to be initialized!");
        D::Error("SaveResume", "You probably need to add SaveService to your scene as a component!");
    }
    return live;
}

void SaveService::PublishNode(const Node* node) {
    if (node != nullptr) PublishNode(node->Id());
}

void SaveService::PublishNode(const std::string& id) {
    _publications.push_back({true, id, BaseTrigger::TriggerAction::On});
}

void SaveService::PublishTrigger(const BaseTrigger* trigger, BaseTrigger::TriggerAction action) {
    if (trigger != nullptr) PublishTrigger(trigger->Id(), action);
}

void SaveService::PublishTrigger(const std::string& id, BaseTrigger::TriggerAction action) {
    _publications.push_back({false, id, action});
}

std::string SaveService::GetSaveLocationForScene(const std::string& scenePath, const std::string& prefix) {
    std::string flat = scenePath;
    std::replace(flat.begin(), flat.end(), '/', '_');
    std::replace(flat.begin(), flat.end(), '\\', '_');
    return engine::Path::Combine(engine::Application::GetPersistentDataPath(), prefix + "_" + flat + ".json");
}

void SaveService::RemoveSaveDataForScene(const std::string& scenePath) {
    const std::string path = GetSaveLocationForScene(scenePath, "SaveResume");
    if (engine::File::FileExists(path)) engine::File::Delete(path);
}

void SaveService::RemoveSaveDataForSceneList(const SceneList* sceneList) {
    if (sceneList == nullptr) return;
    for (const std::string& scene : sceneList->scenes) RemoveSaveDataForScene(scene);
}

void SaveService::RegisterType(engine::TypeBuilder<SaveService>&) {}

}  // namespace GameLogic
