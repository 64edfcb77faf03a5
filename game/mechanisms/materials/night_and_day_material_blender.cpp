/*
 * Turns a time into two neighbouring materials and a fraction, and passes them to the static blend
 * of MaterialBlendService, which writes the renderer's own material. SetTime only stores the wish,
 * so of several calls before an Update the last one counts. Both times begin at 0, so the first
 * blend comes with the first time other than 0.
 */
#include "game/mechanisms/materials/night_and_day_material_blender.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/mechanisms/materials/material_blend_service.h"
#include "tavik-common/core/Console/d.h"

void NightAndDayMaterialBlender::Update() {
    if (_destTime == _time) return;
    // The time is taken over before the checks, so a refused value such as -1 is reported once and
    // not again in each frame.
    _time = _destTime;
    const int count = static_cast<int>(materials.size());
    // The negated comparison also catches a time that is not a number, and isfinite catches
    // infinity, which could not be converted to an index below.
    if (count < 2 || !(_time >= 0.0f) || !std::isfinite(_time)) {
        D::Error("Shader", "NightAndDayMaterialBlender on", gameObject()->name, "cannot show time", _time,
                 "with", count, "materials: it needs a time of 0 or more and at least two materials", this);
        return;
    }
    const float whole = std::floor(_time);
    const float f = _time - whole;
    // The limit is tested as a float, before the conversion, because a huge time would not fit an
    // int. It also keeps i + 1 inside the list: with 4 materials i is at most 2. Time 2.5 then
    // gives pair 2 and fraction 0.5, halfway between the third and fourth.
    const int i = whole > static_cast<float>(count - 2) ? count - 2 : static_cast<int>(whole);
    const engine::Material* from = materials[static_cast<std::size_t>(i)].Get();
    const engine::Material* to = materials[static_cast<std::size_t>(i + 1)].Get();
    if (!meshRenderer || from == nullptr || to == nullptr) {
        D::Error("Shader", "NightAndDayMaterialBlender on", gameObject()->name,
                 "misses its mesh renderer or a material of the pair", i, "; nothing is shown", this);
        return;
    }
    MaterialBlendService::BlendMaterial(meshRenderer.Get(), from, to, f);
}

void NightAndDayMaterialBlender::RegisterType(engine::TypeBuilder<NightAndDayMaterialBlender>& builder) {
    builder.Field("meshRenderer", &NightAndDayMaterialBlender::meshRenderer)
        .Field("materials", &NightAndDayMaterialBlender::materials)
        .Method("SetTime", &NightAndDayMaterialBlender::SetTime, {"time"});
}
