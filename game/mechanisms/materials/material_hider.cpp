/*
 * Show and Hide pick a direction through two flags, and Update then moves the alpha a step per
 * frame until it lands. Progress is kept in the material itself: each step reads the alpha back
 * from it, so a fade can change direction at any point. At most one flag is set, and with both
 * clear Update returns before it touches the material. Start has to run before the first step,
 * because it takes the red, green and blue that each step writes.
 */
#include "game/mechanisms/materials/material_hider.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "tavik-common/core/Console/d.h"

void MaterialHider::Start() {
    if (engine::Material* material = FadedMaterial()) _propertyStartColor = material->GetColor(propertyName);
}

engine::Material* MaterialHider::FadedMaterial() {
    engine::Material* material = objectRenderer ? objectRenderer->material() : nullptr;
    // Update asks for the material in each frame of a fade, so the flag keeps a missing one from
    // filling the log.
    if (material == nullptr && !_reportedMissing) {
        _reportedMissing = true;
        D::Error("MaterialHider", gameObject()->name,
                 "has no renderer with a material to fade; set objectRenderer.", this);
    }
    return material;
}

void MaterialHider::Show() {
    // A finished Hide leaves the renderer disabled, so it is enabled before the fade begins;
    // otherwise the alpha would rise unseen.
    if (objectRenderer) objectRenderer->SetEnabled(true);
    _isShowing = true;
    _isHiding = false;
}

void MaterialHider::Hide() {
    _isShowing = false;
    _isHiding = true;
}

void MaterialHider::Update() {
    if (!_isShowing && !_isHiding) return;
    engine::Material* material = FadedMaterial();
    if (material == nullptr) return;
    if (_isShowing) {
        if (FadeTowards(*material, propertyValueWhenVisible)) _isShowing = false;
    } else if (FadeTowards(*material, propertyValueWhenHidden)) {
        _isHiding = false;
        // objectRenderer needs no check here, since FadedMaterial got a material from it above.
        objectRenderer->SetEnabled(false);
    }
}

bool MaterialHider::FadeTowards(engine::Material& material, float target) {
    float alpha = material.GetColor(propertyName).a;
    // The clamp keeps a long frame from overshooting: at speed 5, a frame of 0.2 seconds or more
    // covers the whole distance at once.
    alpha += (target - alpha) * engine::Mathf::Clamp01(engine::Time::deltaTime() * speed);
    // Steps that take a share of what is left only creep towards the target, so the last bit is
    // snapped. With speed 5 and frames of 0.02 seconds a tenth goes each time: 1, 0.9, 0.81 and so
    // on towards 0, landing on the 44th step.
    const bool landed = engine::Mathf::Abs(target - alpha) < kSnapDistance;
    if (landed) alpha = target;
    material.SetColor(propertyName, engine::Color{_propertyStartColor.r, _propertyStartColor.g,
                                                  _propertyStartColor.b, alpha});
    return landed;
}

void MaterialHider::RegisterType(engine::TypeBuilder<MaterialHider>& builder) {
    builder.Field("objectRenderer", &MaterialHider::objectRenderer)
        .Field("speed", &MaterialHider::speed)
        .Field("propertyName", &MaterialHider::propertyName)
        .Field("propertyValueWhenVisible", &MaterialHider::propertyValueWhenVisible)
        .Field("propertyValueWhenHidden", &MaterialHider::propertyValueWhenHidden)
        .Method("Show", &MaterialHider::Show)
        .Method("Hide", &MaterialHider::Hide);
}
