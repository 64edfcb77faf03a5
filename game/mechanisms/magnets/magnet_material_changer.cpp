/*
 * Reduces the powered flags of a list of points to one on/off value per frame and asks the blend
 * service for a new look when that value differs from the last frame's.
 */
#include "game/mechanisms/magnets/magnet_material_changer.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/mechanisms/magnets/magnet_attach_point.h"
#include "game/mechanisms/materials/material_blend_service.h"
#include "tavik-common/core/Console/d.h"

void MagnetMaterialChanger::Awake() {
    _renderer = gameObject()->GetComponent<engine::Renderer>();
}

void MagnetMaterialChanger::Update() {
    bool on = false;
    // Empty references are skipped, so a list with no live point counts as off. With two powered
    // points, losing one leaves the value on and starts no blend.
    for (const engine::Ref<MagnetAttachPoint>& point : attachPoints)
        if (point && point->powered) {
            on = true;
            break;
        }
    if (on != _wasOnLastFrame) {
        if (engine::Ref<MaterialBlendService> service = MaterialBlendService::Instance())
            service->BlendMaterial(_renderer.Get(), on ? materialOn.Get() : materialOff.Get(),
                                   on ? durationToOn : durationToOff);
        else
            D::Error("Shader", "MagnetMaterialChanger on", gameObject()->name,
                     "finds no MaterialBlendService in the scene; its look does not change", this);
    }
    // Stored even when no service was found: the error is then logged once per change rather than
    // every frame, and the missed blend is not tried again.
    _wasOnLastFrame = on;
}

void MagnetMaterialChanger::RegisterType(engine::TypeBuilder<MagnetMaterialChanger>& builder) {
    builder.Field("materialOn", &MagnetMaterialChanger::materialOn)
        .Field("materialOff", &MagnetMaterialChanger::materialOff)
        .Field("durationToOn", &MagnetMaterialChanger::durationToOn)
        .Field("durationToOff", &MagnetMaterialChanger::durationToOff)
        .Field("attachPoints", &MagnetMaterialChanger::attachPoints);
}
