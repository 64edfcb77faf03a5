/*
 * Turns a mover's position into a blend factor for a set of renderers. Start caches the motion
 * type, the lower limit and the range, then blends once; Update reads the position again and
 * re-blends when it has moved far enough. Limits changed after the start step are not picked up.
 */
#include "game/mechanisms/materials/material_blend_by_mover.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/mechanisms/materials/material_blend_service.h"
#include "game/mechanisms/materials/materials_constants.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/core/Console/d.h"

void MaterialBlendByMover::Start() {
    const Mover* mover = inputMover.Get();
    if (mover == nullptr || !materialMin || !materialMax) {
        D::Error("Shader", "MaterialBlendByMover on", gameObject()->name,
                 mover == nullptr ? "has no inputMover" : "lacks materialMin or materialMax",
                 "; it blends nothing", this);
        return;
    }
    // Update does nothing until this is set, so it never works with the default limits.
    _usable = true;
    const MoverLimits& limits = mover->limits;
    _moverIsDragger = limits.motionType == MoverLimits::MotionType::Translate;
    _minDisplacementAngle = _moverIsDragger ? limits.minDisplacement : limits.minAngle;
    _rangeDisplacementAngle =
        _moverIsDragger ? limits.maxDisplacement - limits.minDisplacement : limits.maxAngle - limits.minAngle;
    const float value = ReadDisplacementAngle();
    ApplyDisplacementAngle(value);
    _previousDisplacementAngle = value;
}

void MaterialBlendByMover::Update() {
    if (!_usable || !inputMover) return;
    const float value = ReadDisplacementAngle();
    // The comparison is with the value last applied, not with last frame's, so slow drift adds up:
    // with steps of 0.004 the third one, at 0.012, triggers a blend.
    if (std::fabs(value - _previousDisplacementAngle) <= kBlendValueChangeThreshold) return;
    ApplyDisplacementAngle(value);
    _previousDisplacementAngle = value;
}

float MaterialBlendByMover::ReadDisplacementAngle() const {
    const Mover* mover = inputMover.Get();
    if (mover == nullptr) return 0.0f;
    return _moverIsDragger ? mover->motionInfo.CurrentDisplacement : mover->motionInfo.CurrentAngle;
}

void MaterialBlendByMover::ApplyDisplacementAngle(float value) {
    // With limits 2 and 6 the range is 4, so a value of 3 gives t = 0.25 and a value of 7 gives
    // 1.25. The test also keeps a zero range out of the division.
    const float t =
        _rangeDisplacementAngle > 0.0f ? (value - _minDisplacementAngle) / _rangeDisplacementAngle : 1.0f;
    const float blend = curve.Evaluate(t);
    // This static overload takes no blend slot and needs no service in the scene. It skips a
    // renderer that is no longer alive.
    for (const engine::Ref<engine::Renderer>& renderer : targetRenderers)
        MaterialBlendService::BlendMaterial(renderer.Get(), materialMin.Get(), materialMax.Get(), blend);
}

void MaterialBlendByMover::RegisterType(engine::TypeBuilder<MaterialBlendByMover>& builder) {
    builder.Field("inputMover", &MaterialBlendByMover::inputMover)
        .Field("materialMin", &MaterialBlendByMover::materialMin)
        .Field("materialMax", &MaterialBlendByMover::materialMax)
        .Field("targetRenderers", &MaterialBlendByMover::targetRenderers)
        .Field("curve", &MaterialBlendByMover::curve);
}
