#pragma once
// CameraTarget: a named camera pose that scene logic cuts or moves the camera rig to. Only the
// process-wide name bookkeeping the rig needs is declared here; the camera moves fill the rest in.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

class CameraTarget : public engine::Behaviour {
  public:
    static constexpr std::string_view DEFAULT_CAMERA_TARGET_NAME = "DefaultCameraTarget";
    static constexpr std::string_view DEFAULT_TRANSITIONING_TO_CAMERA_TARGET_NAME = "";

    /// The target the rig is at, as analytics and the developer overlay report it. Kept across scene
    /// changes until the next rig start resets it.
    static const std::string& currentCameraTargetName();
    static void SetCurrentCameraTargetName(std::string_view name);
    /// The target a running move heads for; empty when none.
    static const std::string& transitioningToCameraTargetName();
    static void SetTransitioningToCameraTargetName(std::string_view name);

    static void ResetCurrentCameraTargetNames();
    static void SetCurrentCameraTargetNames(std::string_view current, std::string_view transitioning);
};
