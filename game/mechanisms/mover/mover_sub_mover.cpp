/*
 * Guards shared by the two parts of a mover. One check finds the owning mover, one refuses a
 * number that is not finite, and one reports a snap that cannot run. The first two answer null or
 * false after their error line, and the caller must then return without touching the mover.
 */
#include "game/mechanisms/mover/mover_sub_mover.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/snap_motion.h"
#include "tavik-common/core/Console/d.h"

Mover* MoverSubMover::Owner(const char* operation) const {
    Mover* mover = _mover.Get();
    if (mover == nullptr)
        D::Error("Mover", operation,
                 "was called on a translator or rotator whose mover has not been set up (or is gone); "
                 "nothing happens.");
    return mover;
}

bool MoverSubMover::Placeable(float value, const char* operation, const Mover& mover) const {
    if (std::isfinite(value)) return true;
    D::Error("Mover", operation, "was given", value, "for", mover.gameObject()->name,
             "; the object stays where it is.", &mover);
    return false;
}

void MoverSubMover::ReportUnusableSnap(const SnapMotion& snap, const char* spacingField,
                                       const Mover& mover) const {
    // Ask only after snap.Start(): until Start has judged the separation and range, hasNotches()
    // is true by default.
    if (snap.hasNotches()) return;
    D::Error("Mover", mover.gameObject()->name, "cannot snap: its", spacingField, "is", snap.notchSeparation,
             "and its range", snap.min, "to", snap.max,
             "; it rests where it was released. Give the limits a positive spacing and an ordered range.",
             &mover);
}
