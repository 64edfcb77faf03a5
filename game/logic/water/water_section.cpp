/*
 * Keeps a water level between 0 and 1 and writes it to a material once per frame. The flow methods
 * only choose a signed rate, and the two Begin methods also set the level. Update is the one place
 * that applies the rate, so a call made between frames shows at the next Update.
 */
#include "game/logic/water/water_section.h"

#include <algorithm>

#include "engine/core/game_object.h"  // GetComponent<T>'s definition: release builds inline every other use
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "game/mechanisms/materials/material_instantiator.h"

namespace GameLogic {

void WaterSection::Start() {
    _materialInstantiator = GetComponent<MaterialInstantiator>();
    if (beginFilled) BeginFilled();
    // Second, so an empty start wins when a scene sets both.
    if (beginEmpty) BeginEmpty();
}

void WaterSection::Update() {
    // The clamp lets a rate stay set after the level reaches an end, and it gives the exact 0 that
    // IsEmpty tests for. At the default 0.4 per second an empty section is full after 2.5 seconds.
    fillAmount = std::clamp(fillAmount + engine::Time::deltaTime() * _fillIncrements, 0.0f, 1.0f);
    // Tested after the level has moved, so filling, draining and IsEmpty work without a material.
    if (!_materialInstantiator) return;
    if (engine::Material* material = _materialInstantiator->instantiatedMaterial())
        material->SetFloat("_FillAmount", fillAmount);
}

void WaterSection::BeginFilled() {
    fillAmount = 1.0f;
    _fillIncrements = fillSpeed;
}

void WaterSection::BeginEmpty() {
    fillAmount = 0.0f;
    _fillIncrements = -depletionSpeed;
}

void WaterSection::StartFlow() {
    _fillIncrements = fillSpeed;
}

void WaterSection::StopFlow() {
    // The speed is copied with its sign here, so a later change to depletionSpeed counts from the
    // next call.
    _fillIncrements = -depletionSpeed;
}

void WaterSection::RegisterType(engine::TypeBuilder<WaterSection>& builder) {
    builder.Field("_materialInstantiator", &WaterSection::_materialInstantiator)
        .Field("fillAmount", &WaterSection::fillAmount)
        .Field("fillSpeed", &WaterSection::fillSpeed)
        .Field("depletionSpeed", &WaterSection::depletionSpeed)
        .Field("_fillIncrements", &WaterSection::_fillIncrements)
        .Field("beginFilled", &WaterSection::beginFilled)
        .Field("beginEmpty", &WaterSection::beginEmpty)
        .Method("BeginFilled", &WaterSection::BeginFilled)
        .Method("BeginEmpty", &WaterSection::BeginEmpty)
        .Method("StartFlow", &WaterSection::StartFlow)
        .Method("StopFlow", &WaterSection::StopFlow)
        .Method("IsEmpty", &WaterSection::IsEmpty);
}

}  // namespace GameLogic
