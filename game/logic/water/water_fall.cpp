/*
 * Drives a fall from its source. Start finds the source up the hierarchy and the particles below;
 * each Update moves the level, picks filling or draining, then fits the tile and its texture to
 * the distance down to the source's blocker.
 */
#include "game/logic/water/water_fall.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/logic/water/water_source.h"

namespace GameLogic {

void WaterFall::Start() {
    WaterSection::Start();
    _waterSource = GetComponentInParent<WaterSource>();
    ScaleTo(maxHeight);
    _meshRenderer = tile ? tile->GetComponent<engine::MeshRenderer>() : nullptr;
    _particle = GetComponentInChildren<engine::ParticleSystem>();
    if (_particle) _particle->Stop();
}

void WaterFall::Update() {
    // The level moves at the rate chosen last time, so a change of flow shows in it one update
    // later.
    WaterSection::Update();
    // Returning here leaves the tile at its last height while the water drains.
    if (!_waterSource || !_waterSource->ActivateWaterFlow) {
        StopFlow();
        if (_particle) _particle->Stop();
        return;
    }
    if (parentWaterFall.empty()) {
        StartFlow();
    } else {
        // Below half full parents hold back a fall not yet filling; one already filling keeps on.
        bool parentsFull = true;
        for (const engine::Ref<WaterFall>& parent : parentWaterFall)
            if (parent && parent->fillAmount < 0.5f) parentsFull = false;
        // Otherwise the rate is left as it is, neither started nor stopped.
        if (parentsFull) StartFlow();
    }
    if (_particle && !_particle->isPlaying()) _particle->Play();

    float height = maxHeight;
    engine::GameObject* blocker = _waterSource->currentBlocker();
    // Measured between origins: a source at 10 over a block at 4 gives 6.
    if (blocker != nullptr && !doNotScale)
        height = engine::Vector3::Distance(blocker->transform()->position(),
                                           _waterSource->transform()->position());
    ScaleTo(height);
    if (_meshRenderer) {
        if (engine::Material* material = _meshRenderer->sharedMaterial())
            material->SetTextureScale("_MainTex", engine::Vector2(1.0f, height));
    }
}

void WaterFall::ScaleTo(float height) {
    if (!tile) return;
    engine::Transform* t = tile->transform();
    engine::Vector3 scale = t->localScale();
    scale.y = height;
    t->SetLocalScale(scale);
    engine::Vector3 position = t->localPosition();
    // The tile grows about its middle, so it moves down by half: height 6 gives -3 and keeps the
    // top in place.
    position.y = -height / 2.0f;
    t->SetLocalPosition(position);
}

void WaterFall::RegisterType(engine::TypeBuilder<WaterFall>& builder) {
    builder.Field("doNotScale", &WaterFall::doNotScale)
        .Field("maxHeight", &WaterFall::maxHeight)
        .Field("tile", &WaterFall::tile)
        .Field("_waterSource", &WaterFall::_waterSource)
        .Field("_meshRenderer", &WaterFall::_meshRenderer)
        .Field("parentWaterFall", &WaterFall::parentWaterFall)
        .Field("_particle", &WaterFall::_particle);
}

}  // namespace GameLogic
