/*
 * Compares the clip planes of the camera on the same object with two optional stored pairs.
 * OnEnable caches the camera, and both data tests go through Matches, which fetches it again on
 * each call.
 */
#include "tavik-common/orientation-override/orientation_camera_override.h"

namespace TavikCommon {

void OrientationCameraOverride::OnEnable() {
    _camera.Cache(*this);
}

bool OrientationCameraOverride::Matches(const std::optional<CameraData>& set) {
    const engine::Camera* camera = _camera.Fetch(*this);
    // Plain float equality with no tolerance: a stored pair of 0.5 and 1000 does not match a
    // camera at 0.5 and 999.5.
    return camera != nullptr && set.has_value() && camera->nearClipPlane == set->nearClipPlane &&
           camera->farClipPlane == set->farClipPlane;
}

bool OrientationCameraOverride::IsDataPortrait() {
    return Matches(_portrait);
}
bool OrientationCameraOverride::IsDataLandscape() {
    return Matches(_landscape);
}

bool OrientationCameraOverride::IsUnnecessary() {
    return IsDataPortrait() && IsDataLandscape() && !HasCamera();
}

void OrientationCameraOverride::RegisterType(engine::TypeBuilder<OrientationCameraOverride>& builder) {
    using engine::FieldFlags;
    builder.Field("_portrait", &OrientationCameraOverride::_portrait, FieldFlags::Private)
        .Field("_landscape", &OrientationCameraOverride::_landscape, FieldFlags::Private)
        .Field("_saveDirectlyOnPrefab", &OrientationCameraOverride::_saveDirectlyOnPrefab,
               FieldFlags::Private);
}

}  // namespace TavikCommon
