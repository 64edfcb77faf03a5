/*
 * Sets a shader radius at once or eases it over time. GoToRadius works through SetRadius, so the
 * stored radius follows the animation and the next routine starts from wherever the last write
 * left it. The value is stored before the material is looked up, so it advances even when nothing
 * can show it.
 */
#include "game/mechanisms/materials/mask_animator.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/flow/boot/game_start.h"
#include "tavik-common/core/Console/d.h"

void MaskAnimator::SetRadius(float radius) {
    _currentRadius = radius;
    engine::Material* material = meshRenderer ? meshRenderer->material() : nullptr;
    if (material == nullptr) {
        if (_reportedMissing) return;
        _reportedMissing = true;
        D::Error("MaskAnimator", gameObject()->name,
                 "has no mesh renderer with a material; the radius is kept but not shown. Set meshRenderer.",
                 this);
        return;
    }
    material->SetFloat(kRadiusProperty, radius);
}

engine::Routine MaskAnimator::GoToRadius(engine::AnimationCurve animCurve, float destRadius, float duration) {
    // The routine may be run by another object's scheduler, so it checks its owner at every step.
    const engine::Ref<MaskAnimator> self(this);
    if (!self) co_return;
    if (GameStart::FASTFORWARD) {
        SetRadius(destRadius);
        co_return;
    }
    // Read at the first step, so a SetRadius made between the call and that step still moves the
    // starting point.
    const float startRadius = _currentRadius;
    float elapsed = 0.0f;
    while (true) {
        // Testing this first keeps a duration of 0 or less out of the division below. It also
        // lands on the exact destination, whatever value the curve ends with.
        if (elapsed >= duration) {
            SetRadius(destRadius);
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        const float value = engine::Mathf::Clamp01(animCurve.Evaluate(elapsed / duration));
        // From radius 1 to 3, a curve value of 0.25 gives 1 + 2 * 0.25 = 1.5.
        SetRadius(startRadius + (destRadius - startRadius) * value);
        co_yield nullptr;
        if (!self) co_return;
    }
}

void MaskAnimator::RegisterType(engine::TypeBuilder<MaskAnimator>& builder) {
    builder.Field("meshRenderer", &MaskAnimator::meshRenderer)
        .Method("SetRadius", &MaskAnimator::SetRadius, {"radius"})
        .Method("GoToRadius", &MaskAnimator::GoToRadius, {"animCurve", "destRadius", "duration"});
}
