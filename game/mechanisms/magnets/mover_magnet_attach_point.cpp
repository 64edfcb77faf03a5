/*
 * Ties an attach point's power to the motion of a mover, with one frame of delay on switching off.
 * Start finds the mover if none is set, and Update then compares its motion with a flag kept from
 * the frame before.
 */
#include "game/mechanisms/magnets/mover_magnet_attach_point.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/foundation/services/component_register_service.h"
#include "game/mechanisms/mover/mover.h"

void MoverMagnetAttachPoint::OnEnable() {
    MagnetAttachPoint::OnEnable();
    if (engine::Ref<ComponentRegisterService> service = ComponentRegisterService::Instance())
        service->RegisterComponent<MoverMagnetAttachPoint>(this);
}

void MoverMagnetAttachPoint::OnDisable() {
    MagnetAttachPoint::OnDisable();
    if (engine::Ref<ComponentRegisterService> service = ComponentRegisterService::Instance())
        service->UnregisterComponent<MoverMagnetAttachPoint>(this);
}

void MoverMagnetAttachPoint::Start() {
    Reset();
}

void MoverMagnetAttachPoint::Reset() {
    // A mover already set is kept. Otherwise just the direct parent is searched, not objects
    // further up.
    if (mover) return;
    const engine::Transform* parent = transform()->parent();
    if (parent != nullptr) mover = parent->gameObject()->GetComponent<Mover>();
}

// Traced from a moving frame: the flag is false and power on; the first still frame leaves power
// on and sets the flag; the second switches power off. Power() called while the mover rests
// therefore lasts only until the next Update once the flag is set.
void MoverMagnetAttachPoint::Update() {
    const Mover* moving = mover.Get();
    if (moving == nullptr) return;
    const bool isMoving = moving->IsMoving();
    if (isMoving) {
        _powerOffNextFrame = false;
        powered = true;
    } else if (powered && _powerOffNextFrame) {
        powered = false;
    }
    // Has to follow the test above; set earlier, it would cut the power in the first still frame.
    if (!isMoving) _powerOffNextFrame = true;
}

void MoverMagnetAttachPoint::RegisterType(engine::TypeBuilder<MoverMagnetAttachPoint>& builder) {
    builder.Field("mover", &MoverMagnetAttachPoint::mover);
}
