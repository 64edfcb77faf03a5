#pragma once
// SaveService: the scene's resume recorder front. Task nodes publish themselves when they begin and
// critical triggers their firings; until the recorder exists, the service keeps every publication in
// order, which is what the recording would be made from.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/logic/base_trigger.h"
#include "tavik-common/core/General/service.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SceneList;

namespace GameLogic {

class Node;

class SaveService : public Service<SaveService> {
  public:
    struct Publication {
        /// A node's start, or else a trigger's firing.
        bool node = true;
        std::string id;
        BaseTrigger::TriggerAction action = BaseTrigger::TriggerAction::On;
    };

    /// The live service; when there is none, two error lines and an empty Ref.
    static engine::Ref<SaveService> Instance();

    void PublishNode(const Node* node);
    void PublishNode(const std::string& id);
    void PublishTrigger(const BaseTrigger* trigger, BaseTrigger::TriggerAction action);
    void PublishTrigger(const std::string& id, BaseTrigger::TriggerAction action);

    const std::vector<Publication>& publications() const { return _publications; }

    /// The scene's resume file: "<prefix>_<scene path with every folder separator as _>.json", directly in
    /// the persistent data folder (not the account's save folder).
    static std::string GetSaveLocationForScene(const std::string& scenePath, const std::string& prefix);
    /// Deletes the scene's resume file when it exists.
    static void RemoveSaveDataForScene(const std::string& scenePath);
    /// RemoveSaveDataForScene for every scene of the list, in order; nothing for none.
    static void RemoveSaveDataForSceneList(const SceneList* sceneList);

    static void RegisterType(engine::TypeBuilder<SaveService>& builder);

  private:
    std::vector<Publication> _publications;
};

}  // namespace GameLogic
