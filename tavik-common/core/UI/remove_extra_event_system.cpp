/*
 * At Start, destroys its own object if the current event system sits on another; with none
 * current, it stays.
 */
#include "tavik-common/core/UI/remove_extra_event_system.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"

namespace TavikCommon {

void RemoveExtraEventSystem::Start() {
    const engine::EventSystem* current = engine::EventSystem::current();
    if (current != nullptr && current->gameObject() != gameObject()) engine::Object::Destroy(gameObject());
}

}  // namespace TavikCommon
