/*
 * Keeps a lamp's box, light, particles and faces in step with its triggers. Start collects the
 * faces; Update compares each trigger with _isOn and calls TurnOn or TurnOff where they differ,
 * and those two pass the change on to the faces. Scene logic may call them too, but the next
 * Update applies the triggers again.
 */
#include "game/mechanisms/objects/lamp_object.h"

#include "engine/core/game_object.h"
#include "engine/io/application.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/logic/trigger.h"
#include "game/mechanisms/objects/lamp_face.h"

// No look is applied here: _isOn begins false, so the scene's own materials stay until something
// turns the lamp on.
void LampObject::Start() {
    std::vector<LampFace*> faces;
    // Collected once, so a face added below the lamp later does not follow it.
    gameObject()->GetComponentsInChildren(faces);
    _lampFaces.assign(faces.begin(), faces.end());
}

void LampObject::Update() {
    for (const engine::Ref<GameLogic::Trigger>& ref : triggers) {
        const GameLogic::Trigger* trigger = ref.Get();
        if (trigger == nullptr) continue;
        const bool lit = trigger->triggered || !trigger->triggerEnabled;
        // After each trigger _isOn equals that trigger's lit value, so the last one present
        // decides how the frame ends. A lamp without triggers keeps the state scene logic gave it.
        if (!_isOn && lit)
            TurnOn();
        else if (_isOn && !lit)
            TurnOff();
    }
}

void LampObject::TurnOn() {
    // Set even if no look can be shown, so Update does not repeat the turn every frame. There is
    // no test for being on already: a direct call asks for the blends again.
    _isOn = true;
    LampFace::ShowLook(box.Get(), boxOnMaterial.Get(), _stateChangeDuration, *this);
    LampFace::ShowLook(sphereLight.Get(), lightOnMaterial.Get(), _stateChangeDuration, *this);
    if (engine::Application::IsPlaying())
        if (engine::ParticleSystem* particles = glowParticles.Get()) particles->Play();
    for (const engine::Ref<LampFace>& face : _lampFaces)
        if (LampFace* live = face.Get()) live->TurnOn(_stateChangeDuration);
}

void LampObject::TurnOff() {
    _isOn = false;
    LampFace::ShowLook(box.Get(), boxOffMaterial.Get(), _stateChangeDuration, *this);
    LampFace::ShowLook(sphereLight.Get(), lightOffMaterial.Get(), _stateChangeDuration, *this);
    if (engine::Application::IsPlaying())
        if (engine::ParticleSystem* particles = glowParticles.Get()) particles->Stop();
    // Faces destroyed since Start are skipped.
    for (const engine::Ref<LampFace>& face : _lampFaces)
        if (LampFace* live = face.Get()) live->TurnOff(_stateChangeDuration);
}

void LampObject::RegisterType(engine::TypeBuilder<LampObject>& builder) {
    builder.Field("triggers", &LampObject::triggers)
        .Field("box", &LampObject::box)
        .Field("sphereLight", &LampObject::sphereLight)
        .Field("boxOffMaterial", &LampObject::boxOffMaterial)
        .Field("boxOnMaterial", &LampObject::boxOnMaterial)
        .Field("lightOffMaterial", &LampObject::lightOffMaterial)
        .Field("lightOnMaterial", &LampObject::lightOnMaterial)
        .Field("glowParticles", &LampObject::glowParticles)
        .Field("_stateChangeDuration", &LampObject::_stateChangeDuration)
        .Method("TurnOn", &LampObject::TurnOn)
        .Method("TurnOff", &LampObject::TurnOff);
}
