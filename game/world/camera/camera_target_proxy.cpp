/*
 * Forwards four timed camera moves to the target held in targetCamera. Each entry point is an
 * ordinary function that looks the target up through TargetFor, asks it for the matching routine
 * and wraps that in Relay, the coroutine the caller steps. The lookup therefore happens at call
 * time, and pointing targetCamera elsewhere afterwards does not redirect a routine already handed
 * out.
 */
#include "game/world/camera/camera_target_proxy.h"

#include <utility>

#include "game/world/camera/camera_replay.h"
#include "tavik-common/core/Console/d.h"

CameraTarget* CameraTargetProxy::TargetFor(const char* operation) {
    CameraTarget* target = targetCamera.Get();
    if (target == nullptr)
        D::Error("Camera", "CameraTargetProxy has no targetCamera;", operation, "does nothing", this);
    return target;
}

// Takes the move by value so the coroutine frame owns it across suspensions, after the method that
// created it has returned.
engine::Routine CameraTargetProxy::Relay(engine::Routine move) {
    // Under replay the move ends within its first step; stepping it here lets the proxy end in its own
    // first step too, as everything scene logic starts during a replay must.
    if (CameraReplay::Replaying() && !move.MoveNext()) co_return;
    // Outside replay the move arrives here unstepped, because && skips MoveNext; under replay a
    // move with steps left carries on from after its first.
    co_yield std::move(move);
}

engine::Routine CameraTargetProxy::MoveTo(float time, engine::AnimationCurve curve) {
    CameraTarget* target = TargetFor("MoveTo");
    if (target == nullptr) return {};
    return Relay(target->MoveTo(time, std::move(curve)));
}

// Maps to MoveToWithZAxis on the target, so the two classes use different names for the same move.
engine::Routine CameraTargetProxy::MoveToWithZ(float time, engine::AnimationCurve curve) {
    CameraTarget* target = TargetFor("MoveToWithZ");
    if (target == nullptr) return {};
    return Relay(target->MoveToWithZAxis(time, std::move(curve)));
}

engine::Routine CameraTargetProxy::MoveToWithZoom(float time, engine::AnimationCurve curve,
                                                  ZoomLevels zoomLevel) {
    CameraTarget* target = TargetFor("MoveToWithZoom");
    if (target == nullptr) return {};
    return Relay(target->MoveToWithZoom(time, std::move(curve), zoomLevel));
}

engine::Routine CameraTargetProxy::MoveToWithZoomNoRotation(float time, engine::AnimationCurve curve,
                                                            ZoomLevels zoomLevel) {
    CameraTarget* target = TargetFor("MoveToWithZoomNoRotation");
    if (target == nullptr) return {};
    return Relay(target->MoveToWithZoomNoRotation(time, std::move(curve), zoomLevel));
}

void CameraTargetProxy::RegisterType(engine::TypeBuilder<CameraTargetProxy>& builder) {
    builder.Field("targetCamera", &CameraTargetProxy::targetCamera)
        .Method("MoveTo", &CameraTargetProxy::MoveTo, {"time", "curve"})
        .Method("MoveToWithZ", &CameraTargetProxy::MoveToWithZ, {"time", "curve"})
        .Method("MoveToWithZoom", &CameraTargetProxy::MoveToWithZoom, {"time", "curve", "zoomLevel"})
        .Method("MoveToWithZoomNoRotation", &CameraTargetProxy::MoveToWithZoomNoRotation,
                {"time", "curve", "zoomLevel"});
}
