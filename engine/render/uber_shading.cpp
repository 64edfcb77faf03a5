/*
 * Scales colours by a fixed directional light and blends them toward white for glow.
 */
#include "engine/render/uber_shading.h"

#include "engine/math/mathf.h"

namespace engine {

Color UberShading::Lit(Color base, Vector3 worldNormal) {
    static const Vector3 toward = kTowardLight.normalized();
    // Faces turned away count as 0, so they keep the ambient share; a facing of 0.5 gives 0.4 +
    // 0.6 * 0.5 = 0.7.
    const float facing = Mathf::Max(0.0f, Vector3::Dot(worldNormal, toward));
    const float light = kAmbient + (1.0f - kAmbient) * facing;
    return Color(base.r * light, base.g * light, base.b * light, base.a);
}

float UberShading::Whiten(float glowAmount) {
    return Mathf::Clamp01(glowAmount) * kGlowWhiten;
}

Color UberShading::TowardWhite(Color color, float share) {
    return Color(color.r + (1.0f - color.r) * share, color.g + (1.0f - color.g) * share,
                 color.b + (1.0f - color.b) * share, color.a);
}

}  // namespace engine
