/*
 * Turns a change of the enabled flag into enable or disable notices when the object is active and
 * no batch is open.
 */
#include "engine/core/behaviour.h"

#include "engine/core/activation_batch.h"
#include "engine/core/behaviour_lifecycle.h"
#include "engine/core/game_object.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    // Stored before the early returns, so a later Activate still reads the new value.
    _enabled = value;
    if (IsDestroyRequested()) return;
    GameObject* go = gameObject();
    if (go == nullptr || !go->activeInHierarchy() || ActivationBatch::IsOpen()) return;
    if (value) {
        BehaviourLifecycle::Activate(this);
    } else {
        BehaviourLifecycle::Deactivate(this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    const GameObject* go = gameObject();
    return _enabled && go != nullptr && go->activeInHierarchy();
}

}  // namespace engine
