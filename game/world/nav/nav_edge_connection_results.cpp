/*
 * Judges whether two compared edges really connect, from flags that were filled in beforehand. The
 * verdict is computed afresh on every call, so it follows the flags at once. Resetting and copying
 * share one flag-by-flag assignment, and the debug text prints the verdict followed by the flags
 * behind it.
 */
#include "game/world/nav/nav_edge_connection_results.h"

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

bool NavEdgeConnectionResults::IsConnectionValid() const {
    // These two flags veto everything below: a pair apart on screen has no other flags filled, and
    // opposed ups mean one face is upside down.
    if (!closeInCameraSpace || upsOpposed) return false;
    // A closed edge whose forward points at the camera accepts a facing partner only where the two
    // really touch in the world.
    const bool open = closeInWorldSpace || !closerEdgeFwdCameraFacing || closerEdgeIsOpen;
    if (forwardsOpposed && open) return true;
    if (IsConnectionConvex() && closerEdgeUpCameraFacing) return true;
    if (IsConnectionConcave() && !closerEdgeFwdCameraFacing) return true;
    return false;
}

void NavEdgeConnectionResults::Reset() {
    // Copying from a fresh record restores the defaults without touching the pooled base.
    CopyFlagsFrom(NavEdgeConnectionResults());
}

// A new flag must be added here too, or a reused record would carry its old value past Reset.
void NavEdgeConnectionResults::CopyFlagsFrom(const NavEdgeConnectionResults& other) {
    closeInCameraSpace = other.closeInCameraSpace;
    closeInWorldSpace = other.closeInWorldSpace;
    upsOpposed = other.upsOpposed;
    forwardsOpposed = other.forwardsOpposed;
    forwardsOrthogonal = other.forwardsOrthogonal;
    midsOpposed = other.midsOpposed;
    midsIdentical = other.midsIdentical;
    closerEdgeIsOpen = other.closerEdgeIsOpen;
    closerEdgeFwdCameraFacing = other.closerEdgeFwdCameraFacing;
    closerEdgeUpCameraFacing = other.closerEdgeUpCameraFacing;
}

std::string NavEdgeConnectionResults::ToString() const {
    std::string text;
    const auto line = [&text](const char* label, bool value) {
        text += label;
        text += BoolText(value);
        text += '\n';
    };
    line("Edge connection result: ", IsConnectionValid());
    line(" + Edges are close in screen space: ", closeInCameraSpace);
    line(" + Edges are close in world space: ", closeInWorldSpace);
    line(" + Edge forwards are opposing: ", forwardsOpposed);
    line(" + Edge forwards are orthogonal: ", forwardsOrthogonal);
    line(" + mids vectors are identical: ", midsIdentical);
    line(" + mids vectors are opposing ", midsOpposed);
    // The one flag no other line shows.
    line(" + Other edge is behind Up Vectors : ", closerEdgeUpCameraFacing);
    line(" + Edge ups are opposing: ", upsOpposed);
    line(" + Is closer edge open? ", closerEdgeIsOpen);
    line(" + Is closer edge camera facing? ", closerEdgeFwdCameraFacing);
    return text;
}
