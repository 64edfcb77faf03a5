/*
 * Looks up the target reference on every call and passes the flag on to the object it finds.
 */
#include "game/foundation/util/set_active.h"

#include "tavik-common/core/Console/d.h"

void SetActive::Set(bool active) {
    engine::GameObject* object = target.Get();
    if (object == nullptr) {
        D::Error("SetActive", "Set(", active, ") has no target object to show or hide.", this);
        return;
    }
    object->SetActive(active);
}
