/*
 * Keeps the current and transitioning camera target names in one store shared by all callers,
 * starting at the defaults.
 */
#include "game/world/camera_target.h"

namespace {

struct TargetNames {
    std::string current{CameraTarget::DEFAULT_CAMERA_TARGET_NAME};
    std::string transitioning{CameraTarget::DEFAULT_TRANSITIONING_TO_CAMERA_TARGET_NAME};
};

TargetNames& Names() {
    // Built on the first call, so static initialisers in other sources can already use the names.
    static TargetNames names;
    return names;
}

}  // namespace

// The reference follows the shared string: a later set changes what its holder reads, so copy it
// to keep the old name.
const std::string& CameraTarget::currentCameraTargetName() {
    return Names().current;
}

void CameraTarget::SetCurrentCameraTargetName(std::string_view name) {
    Names().current.assign(name);
}

const std::string& CameraTarget::transitioningToCameraTargetName() {
    return Names().transitioning;
}

void CameraTarget::SetTransitioningToCameraTargetName(std::string_view name) {
    Names().transitioning.assign(name);
}

void CameraTarget::ResetCurrentCameraTargetNames() {
    SetCurrentCameraTargetNames(DEFAULT_CAMERA_TARGET_NAME, DEFAULT_TRANSITIONING_TO_CAMERA_TARGET_NAME);
}

void CameraTarget::SetCurrentCameraTargetNames(std::string_view current, std::string_view transitioning) {
    SetCurrentCameraTargetName(current);
    SetTransitioningToCameraTargetName(transitioning);
}
