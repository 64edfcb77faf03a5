/*
 * Maps an angle on the full turn to two neighbouring materials and a factor between them. Start
 * checks the mover and the list, creates the shared material and hands it to the renderers; from
 * then on ApplyAngle writes only to that material, so one blend serves every target. OnDestroy
 * destroys what Start created.
 */
#include "game/mechanisms/materials/material_blend_by_rotator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/mechanisms/materials/material_blend_service.h"
#include "game/mechanisms/materials/materials_constants.h"
#include "game/mechanisms/mover/mechanisms_constants.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/core/Console/d.h"

void MaterialBlendByRotator::Start() {
    const Mover* mover = inputMover.Get();
    const std::string& name = gameObject()->name;
    if (mover == nullptr) {
        D::Error("Shader", "Blending materials using MaterialBlendByRotator with no inputMover: " + name,
                 this);
        return;
    }
    if (mover->limits.motionType != MoverLimits::MotionType::Rotate) {
        D::Error("Shader",
                 "Blending materials using MaterialBlendByRotator using a mover that is a dragger: " + name,
                 this);
        return;
    }
    // Only the first entry is checked, since it is the template for the shared material. Where a
    // later entry is missing, the blend returns without writing and the previous look stays.
    const engine::Material* first = materials.empty() ? nullptr : materials.front().Get();
    if (first == nullptr) {
        D::Error("Shader", "Blending materials using MaterialBlendByRotator with no materials: " + name,
                 this);
        return;
    }
    _isCorrect = true;
    // It has to be a copy, because the blends write into it; using the listed material itself
    // would change one of their sources.
    engine::Material* common = engine::Material::Create(*first);
    common->name = kCommonMaterialPrefix + name;
    _commonMaterial = common;
    for (const engine::Ref<engine::Renderer>& renderer : targetRenderers)
        if (engine::Renderer* target = renderer.Get()) target->SetSharedMaterial(common);
    const float angle = mover->motionInfo.CurrentAngle;
    ApplyAngle(angle);
    _previousAngle = angle;
}

void MaterialBlendByRotator::Update() {
    if (!_isCorrect || !inputMover) return;
    const float angle = inputMover->motionInfo.CurrentAngle;
    // The raw angles are compared, before any wrapping, so a step from 359 to 0 counts as a move
    // of 359 and re-blends.
    if (std::fabs(angle - _previousAngle) <= kBlendValueChangeThreshold) return;
    ApplyAngle(angle);
    _previousAngle = angle;
}

void MaterialBlendByRotator::OnDestroy() {
    if (engine::Material* common = _commonMaterial.Get()) engine::Object::Destroy(common);
}

void MaterialBlendByRotator::ApplyAngle(float angle) {
    engine::Material* common = _commonMaterial.Get();
    // An angle that is not finite would reach the integer cast as NaN, which is undefined, and an
    // empty list would make the remainder by n divide by zero.
    if (common == nullptr || materials.empty() || !std::isfinite(angle)) return;
    // The remainder keeps the sign of the angle: -450 becomes -90, and the added turn makes it
    // 270.
    float wrapped = std::fmod(angle, kGearDegreesPerTurn);
    if (wrapped < 0.0f) wrapped += kGearDegreesPerTurn;
    const int n = static_cast<int>(materials.size());
    // With four materials, 315 degrees gives a = 3.5: index 3, factor 0.5, and (3 + 1) % 4 = 0 as
    // the partner, so the last blends into the first. A single material is blended with itself.
    const float a = wrapped / kGearDegreesPerTurn * static_cast<float>(n);
    // A wrap that rounds up to a whole turn lands on the first material again.
    const int i = static_cast<int>(std::floor(a)) % n;
    const float t = a - std::floor(a);
    MaterialBlendService::BlendMaterial(common, materials[static_cast<std::size_t>(i)].Get(),
                                        materials[static_cast<std::size_t>((i + 1) % n)].Get(), t);
}

void MaterialBlendByRotator::RegisterType(engine::TypeBuilder<MaterialBlendByRotator>& builder) {
    builder.Field("inputMover", &MaterialBlendByRotator::inputMover)
        .Field("materials", &MaterialBlendByRotator::materials)
        .Field("targetRenderers", &MaterialBlendByRotator::targetRenderers);
}
