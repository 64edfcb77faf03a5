/*
 * Runs the magnets of one block in two passes per frame, first aligning and then recording point
 * positions, so that every alignment measures paths from the end of the previous frame. Fuse
 * merges another block into this one by taking over its magnets and object; it can run from inside
 * a magnet's step, so Update checks afterwards whether this controller is still wanted.
 */
#include "game/mechanisms/magnets/swapper_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/mechanisms/magnets/fuse_magnet.h"
#include "game/mechanisms/magnets/magnet.h"

namespace {

/// A magnet that still takes part: alive, and not on its way out.
Magnet* Acting(const engine::Ref<Magnet>& magnet) {
    Magnet* live = magnet.Get();
    return live != nullptr && !live->IsDestroyRequested() ? live : nullptr;
}

}  // namespace

void SwapperController::Start() {
    if (!magnets.empty()) return;
    std::vector<Magnet*> found;
    gameObject()->GetComponentsInChildren(found);
    magnets.assign(found.begin(), found.end());
}

Magnet* SwapperController::FirstHoldingMagnet() const {
    for (const engine::Ref<Magnet>& ref : magnets)
        if (Magnet* magnet = Acting(ref); magnet != nullptr && magnet->HasActiveAttachPoint()) return magnet;
    return nullptr;
}

void SwapperController::Update() {
    // Indices, not iterators: a fuse in a magnet's step may append to another controller's list, and
    // this list must be safe to read whatever that does.
    if (Magnet* holding = FirstHoldingMagnet()) {
        // The other magnets stay idle, since each one moves the whole block and would pull it off
        // the held point.
        holding->Magnetise();
    } else {
        // The choice is made once per frame: a magnet that takes a point here does not stop the
        // later ones, but from the next frame the first holder acts alone.
        for (std::size_t i = 0; i < magnets.size(); ++i) {
            // An earlier magnet's step may have fused this block into another, whose list now
            // holds these magnets too.
            if (IsDestroyRequested()) return;
            if (Magnet* magnet = Acting(magnets[i])) magnet->Magnetise();
        }
    }
    // Covers a fusion in the step of the holding magnet or of the last one in the loop.
    if (IsDestroyRequested()) return;
    for (std::size_t i = 0; i < magnets.size(); ++i)
        if (Magnet* magnet = Acting(magnets[i])) magnet->UpdatePreviousFrameAttachPointPositions();
}

void SwapperController::Fuse(SwapperController* other) {
    // Fusing with itself would append to the very list the loop below is walking.
    if (!engine::IsAlive(other) || other == this) return;
    engine::Transform* own = transform();
    for (const engine::Ref<Magnet>& ref : other->magnets) {
        Magnet* magnet = ref.Get();
        if (magnet == nullptr) continue;
        if (dynamic_cast<FuseMagnet*>(magnet) != nullptr) {
            engine::Object::Destroy(magnet);
            continue;
        }
        // The new parent has to be set before Reset, which records the magnet's rotation relative
        // to its parent.
        magnet->transform()->SetParent(own, true);
        magnets.emplace_back(magnet);
        magnet->Reset();
    }
    other->transform()->SetParent(own, true);
    engine::Object::Destroy(other);
}

void SwapperController::RegisterType(engine::TypeBuilder<SwapperController>& builder) {
    builder.Field("magnets", &SwapperController::magnets);
}
