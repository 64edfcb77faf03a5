/*
 * Lets the base magnet attach first, then merges this magnet's swapper block into the one above
 * the held point.
 */
#include "game/mechanisms/magnets/fuse_magnet.h"

#include "engine/core/game_object.h"
#include "game/mechanisms/magnets/swapper_controller.h"

void FuseMagnet::Magnetise() {
    Magnet::Magnetise();
    // Read after the base call, since that may have just chosen the point.
    const MagnetAttachPoint* point = CurrentAttachPoint();
    if (point == nullptr) return;
    SwapperController* receiving = point->gameObject()->GetComponentInParent<SwapperController>();
    SwapperController* joining = gameObject()->GetComponentInParent<SwapperController>();
    // Fusing a block into itself would make it its own child.
    if (receiving == nullptr || joining == nullptr || receiving == joining) return;
    receiving->Fuse(joining);
    engine::Object::Destroy(this);
}
