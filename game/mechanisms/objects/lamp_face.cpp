/*
 * Switches a lamp face between its on and off looks. TurnOn and TurnOff pass the frame and the
 * glow through ShowLook, then start or stop the motes. ShowLook is static and takes its owner as
 * an argument, so LampObject can use it for its own renderers.
 */
#include "game/mechanisms/objects/lamp_face.h"

#include "engine/core/game_object.h"
#include "engine/io/application.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/mechanisms/materials/material_blend_service.h"
#include "tavik-common/core/Console/d.h"

void LampFace::ShowLook(engine::Renderer* renderer, engine::Material* material, float duration,
                        const engine::Behaviour& owner) {
    // Outside play the change is immediate and the duration is ignored.
    if (!engine::Application::IsPlaying()) {
        if (renderer != nullptr) renderer->SetSharedMaterial(material);
        return;
    }
    // The service is looked up on every call, so without one a single TurnOn logs two errors, one
    // for the frame and one for the glow.
    if (engine::Ref<MaterialBlendService> service = MaterialBlendService::Instance())
        service->BlendMaterial(renderer, material, duration);
    else
        D::Error("Shader", owner.gameObject()->name,
                 "finds no MaterialBlendService in the scene; its look does not change", &owner);
}

void LampFace::TurnOn(float duration) {
    ShowLook(frame.Get(), frameOnMaterial.Get(), duration, *this);
    ShowLook(glow.Get(), glowOnMaterial.Get(), duration, *this);
    // Particles are left alone in the editor, where a turn changes materials only.
    if (engine::Application::IsPlaying())
        if (engine::ParticleSystem* motes = moteParticles.Get()) motes->Play();
}

void LampFace::TurnOff(float duration) {
    ShowLook(frame.Get(), frameOffMaterial.Get(), duration, *this);
    ShowLook(glow.Get(), glowOffMaterial.Get(), duration, *this);
    if (engine::Application::IsPlaying())
        if (engine::ParticleSystem* motes = moteParticles.Get()) motes->Stop();
}

void LampFace::RegisterType(engine::TypeBuilder<LampFace>& builder) {
    builder.Field("frame", &LampFace::frame)
        .Field("glow", &LampFace::glow)
        .Field("frameOffMaterial", &LampFace::frameOffMaterial)
        .Field("frameOnMaterial", &LampFace::frameOnMaterial)
        .Field("glowOffMaterial", &LampFace::glowOffMaterial)
        .Field("glowOnMaterial", &LampFace::glowOnMaterial)
        .Field("moteParticles", &LampFace::moteParticles);
}
