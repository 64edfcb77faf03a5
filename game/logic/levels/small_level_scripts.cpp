/*
 * Gives several unrelated level scripts their behaviour; they share no state and do not call each
 * other. CharacterWorldWrapping and CarsouelBobController work every frame, the first finding its
 * landing face through NavService. LandsEndLogic and RenderTextureSetup act once, at the start
 * step. ArtGalleryLogic and IslandsCycler act only when their methods are called, and keep a flag
 * or an index from one call to the next.
 */
#include "game/logic/levels/small_level_scripts.h"

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/physics/layer_mask.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/character_locomotion.h"
#include "game/world/nav/nav_service.h"

namespace GameLogic {

// ---- CharacterWorldWrapping ---------------------------------------------------------------------------

void CharacterWorldWrapping::Start() {
    // Replaces any camera that was set through the registered field.
    cam = engine::Camera::main();
}

int CharacterWorldWrapping::CheckPosition() const {
    if (!character || !cam) return 0;
    const engine::Vector3 viewport = cam->WorldToViewportPoint(character->transform()->position());
    // The viewport runs from 0 to 1 across the screen, and both edges still count as on it. A
    // point that is off both ways, such as (-0.1, -0.1), gives 1, so only x is wrapped.
    if (viewport.x < 0.0f || viewport.x > 1.0f) return 1;
    if (viewport.y < 0.0f || viewport.y > 1.0f) return 2;
    return 0;
}

void CharacterWorldWrapping::Update() {
    const int where = CheckPosition();
    // After a teleport nothing wraps until a frame finds the character on screen, and that frame
    // only clears the flag. Otherwise a character landing on a face just past an edge could be
    // sent back and forth.
    if (RecentlyTeleported) {
        if (where == 0) RecentlyTeleported = false;
        return;
    }
    // CheckPosition also gives 0 when the character or the camera is missing, so both are set from
    // here on.
    if (where == 0) return;
    const engine::Vector3 position = character->transform()->position();
    const engine::Vector3 viewport = cam->WorldToViewportPoint(position);
    engine::Vector3 screen = cam->WorldToScreenPoint(position);
    if (where == 1) {
        const float width = static_cast<float>(engine::Screen::width());
        // Shifting by a whole screen keeps the overshoot: at a width of 320, x = -40 becomes 280
        // and x = 360 becomes 40.
        screen.x += viewport.x < 0.0f ? width : -width;
    }
    if (where == 2) {
        const float height = static_cast<float>(engine::Screen::height());
        screen.y += viewport.y < 0.0f ? height : -height;
    }
    const engine::Ref<NavService> service = NavService::Instance();
    NavFace* face = service ? service->GetNavClosestToScreenPoint({screen.x, screen.y, 0.0f}) : nullptr;
    // No face under the far edge: the character stays where it is and may try again next frame.
    if (face == nullptr) return;
    character->TeleportToNav(face, nullptr);
    RecentlyTeleported = true;
    // The position was read before the teleport, so the line runs from where the character left
    // the screen to the point that was searched, not to the face that was found.
    if (engine::Application::IsDevelopmentBuild())
        engine::GizmoRecorder::DrawLine(position, cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f}));
}

void CharacterWorldWrapping::RegisterType(engine::TypeBuilder<CharacterWorldWrapping>& builder) {
    builder.Field("character", &CharacterWorldWrapping::character)
        .Field("cam", &CharacterWorldWrapping::cam)
        .Field("RecentlyTeleported", &CharacterWorldWrapping::RecentlyTeleported)
        .Method("CheckPosition", &CharacterWorldWrapping::CheckPosition);
}

// ---- CarsouelBobController ----------------------------------------------------------------------------

void CarsouelBobController::Start() {
    // Overrides the registered value: every bob starts halfway along its curve.
    normalizedCurvePoint = 0.5f;
}

void CarsouelBobController::Update() {
    normalizedCurvePoint += engine::Time::deltaTime() * speed;
    if (normalizedCurvePoint > 1.0f) {
        // The top is clamped; the overshoot is dropped.
        speed = -speed;
        // The tests are strict, so standing at exactly 1 does not turn the bob a second time; the
        // reversed speed takes it down in the next frame.
        normalizedCurvePoint = 1.0f;
    } else if (normalizedCurvePoint < 0.0f) {
        // The bottom reflects the overshoot.
        speed = -speed;
        normalizedCurvePoint = -normalizedCurvePoint;
    }
    engine::Vector3 local = transform()->localPosition();
    // A curve value of 0.5 is local height 0. With a deviance of 2, values from 0 to 1 give
    // heights from -1 to 1, while x and z keep what they had.
    local.y = (animationCurve.Evaluate(normalizedCurvePoint) - 0.5f) * deviance;
    transform()->SetLocalPosition(local);
}

void CarsouelBobController::RegisterType(engine::TypeBuilder<CarsouelBobController>& builder) {
    builder.Field("deviance", &CarsouelBobController::deviance)
        .Field("speed", &CarsouelBobController::speed)
        .Field("animationCurve", &CarsouelBobController::animationCurve)
        .Field("normalizedCurvePoint", &CarsouelBobController::normalizedCurvePoint);
}

// ---- ArtGalleryLogic ----------------------------------------------------------------------------------

void ArtGalleryLogic::ToggleMask() {
    // The flag flips even without a character, when no layer changes.
    isInPainting = !isInPainting;
    SetCharacterLayerMask(isInPainting);
}

void ArtGalleryLogic::SetCharacterLayerMask(bool inPainting) {
    if (!character) return;
    const int layer = engine::LayerMask::NameToLayer(inPainting ? "Painting" : "Default");
    std::vector<engine::Renderer*> renderers;
    character->gameObject()->GetComponentsInChildren(renderers);
    // The layer belongs to the game object, not to the renderer. An object whose renderer is
    // disabled keeps its old layer, and enabling the renderer later does not move it until the
    // next call.
    for (engine::Renderer* renderer : renderers)
        if (renderer->enabled()) renderer->gameObject()->layer = layer;
}

void ArtGalleryLogic::RegisterType(engine::TypeBuilder<ArtGalleryLogic>& builder) {
    builder.Field("character", &ArtGalleryLogic::character)
        .Field("isInPainting", &ArtGalleryLogic::isInPainting)
        .Method("ToggleMask", &ArtGalleryLogic::ToggleMask)
        .Method("SetCharacterLayerMask", &ArtGalleryLogic::SetCharacterLayerMask, {"inPainting"});
}

// ---- LandsEndLogic ------------------------------------------------------------------------------------

void LandsEndLogic::Start() {
    // Either button may be left unset.
    if (socialButtons) socialButtons->SetActive(false);
    if (merchButton) merchButton->SetActive(false);
}

void LandsEndLogic::RegisterType(engine::TypeBuilder<LandsEndLogic>& builder) {
    builder.Field("socialButtons", &LandsEndLogic::socialButtons)
        .Field("merchButton", &LandsEndLogic::merchButton);
}

// ---- IslandsCycler ------------------------------------------------------------------------------------

void IslandsCycler::CycleIsland() {
    if (!_shouldTrigger) return;
    ++currentIsland;
    // With three islands, index 2 goes to 3 and so back to 0. An empty list also gives 0, which
    // SetActiveIsland then finds out of range.
    if (currentIsland >= static_cast<int>(Islands.size())) currentIsland = 0;
    SetActiveIsland();
}

void IslandsCycler::SetActiveIsland() {
    // Outside final mode the final island must not show, even if the scene starts with it active.
    if (!_finalIsland && FinalIsland && FinalIsland->activeSelf()) FinalIsland->SetActive(false);
    // All are hidden before one is chosen, so the result does not depend on which was showing.
    // Empty entries are skipped.
    for (const engine::Ref<engine::GameObject>& island : Islands)
        if (island) island->SetActive(false);
    if (_finalIsland) {
        if (FinalIsland) FinalIsland->SetActive(true);
        return;
    }
    // The index can be -1, and it is also a registered field, so it is checked before the cast to
    // an unsigned type.
    if (currentIsland < 0 || currentIsland >= static_cast<int>(Islands.size())) return;
    if (engine::GameObject* island = Islands[static_cast<std::size_t>(currentIsland)].Get())
        island->SetActive(true);
}

void IslandsCycler::RegisterType(engine::TypeBuilder<IslandsCycler>& builder) {
    builder.Field("Islands", &IslandsCycler::Islands)
        .Field("FinalIsland", &IslandsCycler::FinalIsland)
        .Field("currentIsland", &IslandsCycler::currentIsland)
        .Field("_shouldTrigger", &IslandsCycler::_shouldTrigger)
        .Field("_finalIsland", &IslandsCycler::_finalIsland)
        .Method("CycleIsland", &IslandsCycler::CycleIsland)
        .Method("SetActiveIsland", &IslandsCycler::SetActiveIsland)
        .Method("TriggerNextTime", &IslandsCycler::TriggerNextTime, {"shouldTrigger"})
        .Method("SetfinalIsland", &IslandsCycler::SetfinalIsland);
}

// ---- RenderTextureSetup -------------------------------------------------------------------------------

void RenderTextureSetup::Start() {
    // The size is read once; a later change of screen size does not resize the texture. The 24 is
    // the depth.
    tex = engine::RenderTexture::Create(engine::Screen::width(), engine::Screen::height(), 24);
    if (engine::Camera* camera = GetComponent<engine::Camera>())
        camera->targetTexture = engine::Ref<engine::RenderTarget>(tex.Get());
    // Done even when the object has no camera; the texture is then shown but this script gives it
    // no source.
    if (TargetMaterial) TargetMaterial->SetMainTexture(tex.Get());
}

void RenderTextureSetup::RegisterType(engine::TypeBuilder<RenderTextureSetup>& builder) {
    builder.Field("TargetMaterial", &RenderTextureSetup::TargetMaterial)
        .Field("tex", &RenderTextureSetup::tex);
}

}  // namespace GameLogic
