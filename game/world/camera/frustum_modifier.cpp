#include "game/world/camera/frustum_modifier.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/math/matrix4x4.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "Camera";
/// Degrees to radians, negated: deeper points shift towards screen-down at angle 0, and the direction
/// turns clockwise on screen as the angle grows.
constexpr float kNegatedDeg2Rad = -0.017453292f;

}  // namespace

void FrustumModifier::Apply() {
    engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
    if (camera == nullptr) {
        D::Error(kCategory, "FrustumModifier needs a Camera on its object; nothing is applied", this);
        return;
    }
    camera->orthographic = true;
    const float top = camera->orthographicSize;
    const float aspect = camera->aspect();
    if (!(top > 0.0f) || !std::isfinite(top)) {
        // The shear is relative to the size; without one it would fill the matrix with infinities.
        D::Error(kCategory, "FrustumModifier needs a positive orthographic size; it has", top,
                 "and the projection is left alone", this);
        return;
    }
    engine::Matrix4x4 p = engine::Matrix4x4::Ortho(-top * aspect, top * aspect, -top, top,
                                                   camera->nearClipPlane, camera->farClipPlane);
    const double r = static_cast<double>(angle * kNegatedDeg2Rad);
    const float s = zScale / top;
    p(0, 2) = s * static_cast<float>(std::sin(r));
    p(1, 2) = -s * static_cast<float>(std::cos(r));
    p(0, 3) = p(0, 2) * -zOffset;
    p(1, 3) = p(1, 2) * -zOffset;
    camera->SetProjectionMatrix(p);
}

void FrustumModifier::OnEnable() {
    Apply();
}

void FrustumModifier::OnDisable() {
    if (engine::Camera* camera = gameObject()->GetComponent<engine::Camera>())
        camera->ResetProjectionMatrix();
}

void FrustumModifier::RegisterType(engine::TypeBuilder<FrustumModifier>& builder) {
    builder.Field("angle", &FrustumModifier::angle)
        .Field("zScale", &FrustumModifier::zScale)
        .Field("zOffset", &FrustumModifier::zOffset)
        .Method("Apply", &FrustumModifier::Apply);
}
