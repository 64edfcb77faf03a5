/*
 * Each frame, while active, a timer drives the blend between the current colour and its successor,
 * and the result is written to the renderer's shared material. When the timer passes the length of
 * a turn, the index moves on and the timer restarts. The index and timer carry the whole state
 * between frames, so clearing the active flag pauses the cycle where it stands.
 */
#include "game/characters/doortem_animate_tint.h"

#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "tavik-common/core/Console/d.h"

namespace {

/// The blend from one colour to the next takes 1 / kBlendRate seconds.
constexpr float kBlendRate = 2.0f;

// Looked up once on first use and kept, so the name is not resolved every frame.
int TintColorId() {
    static const int id = engine::Shader::PropertyToID(DoortemAnimateTint::TINT_COLOR);
    return id;
}

}  // namespace

void DoortemAnimateTint::Update() {
    // An empty list must leave here, since the count is a divisor below.
    if (!active || tintCycle.empty()) return;
    const int count = static_cast<int>(tintCycle.size());
    // The index is a registered field and can start with any value, so it is checked before it is
    // used.
    if (currentCycleCount < 0 || currentCycleCount >= count) {
        D::Error("DoortemAnimateTint: currentCycleCount", currentCycleCount, "is outside the", count,
                 "tint colours; the cycle starts again at the first", gameObject());
        currentCycleCount = 0;
    }
    const engine::Color current = tintCycle[static_cast<std::size_t>(currentCycleCount)];
    // The remainder closes the circle: with three colours, index 2 blends into index 0.
    const engine::Color next = tintCycle[static_cast<std::size_t>((currentCycleCount + 1) % count)];

    _timeCounter += engine::Time::deltaTime();
    // Taken before the timer can restart, so a turn's last frame still shows its finished blend.
    // With the default times a turn lasts 1.5 s: 0.5 s of blending, then 1 s of holding.
    const float blend = engine::Mathf::Clamp01(kBlendRate * _timeCounter);
    if (_timeCounter > lerpTime + idleTime) {
        currentCycleCount = (currentCycleCount + 1) % count;
        _timeCounter = 0.0f;
    }

    const engine::Renderer* renderer = destRenderer.Get();
    engine::Material* material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
    if (material != nullptr)
        material->SetColor(TintColorId(), engine::Color::LerpUnclamped(current, next, blend));
}

void DoortemAnimateTint::RegisterType(engine::TypeBuilder<DoortemAnimateTint>& builder) {
    builder.Field("tintCycle", &DoortemAnimateTint::tintCycle)
        .Field("lerpTime", &DoortemAnimateTint::lerpTime)
        .Field("idleTime", &DoortemAnimateTint::idleTime)
        .Field("destRenderer", &DoortemAnimateTint::destRenderer)
        .Field("currentCycleCount", &DoortemAnimateTint::currentCycleCount)
        .Field("active", &DoortemAnimateTint::active)
        .Method("Activate", &DoortemAnimateTint::Activate);
}
