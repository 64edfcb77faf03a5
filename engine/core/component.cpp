/*
 * Unwinds a destroyed component: a behaviour's routines are told first, its destroy notices
 * follow, and then the component leaves its object's list if that object is still alive.
 */
#include "engine/core/component.h"

#include "engine/core/behaviour_lifecycle.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_hooks.h"

namespace engine {

Transform* Component::transform() const {
    return _gameObject != nullptr ? _gameObject->transform() : nullptr;
}

void Component::OnObjectDestroyed() {
    if (auto* b = dynamic_cast<Behaviour*>(this)) {
        RoutineHooks::OnHostDestroyed(b);
        BehaviourLifecycle::NotifyDestroy(b);
    }
    if (engine::IsAlive(_gameObject)) _gameObject->RemoveComponentInternal(this);
}

}  // namespace engine
