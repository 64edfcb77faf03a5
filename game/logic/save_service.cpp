#include "game/logic/save_service.h"

#include "engine/reflect/type_builder.h"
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

void SaveService::RegisterType(engine::TypeBuilder<SaveService>&) {}

}  // namespace GameLogic
