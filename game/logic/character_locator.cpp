/*
 * Places a character at the locator for a checkpoint and draws an authoring view of that place.
 * TeleportCharacter looks up the character, the face and the locomotion in that order, and a
 * missing one ends it with its own message before anything moves. The two gizmo callbacks divide
 * the work by the preview flag and share DrawPreview.
 */
#include "game/logic/character_locator.h"

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/ai_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/totem_character.h"
#include "game/characters/totem_nav_updater.h"
#include "game/devtools/gizmo_extensions.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

namespace {

const engine::Color kPreviewTint{0.0f, 0.0f, 1.0f, 0.7f};
const engine::Color kMarkerColour{1.0f, 0.0f, 1.0f, 1.0f};
constexpr const char* kLocatorIcon = "char_locator";

}  // namespace

void CharacterLocator::TeleportCharacter() {
    const std::string& locatorName = gameObject()->name;
    AICharacter* target = character.Get();
    if (target == nullptr) {
        D::Error("SaveResume", "CharacterLocator: " + locatorName + " doesn't have a character selected",
                 this);
        return;
    }
    const engine::Ref<NavService> nav = NavService::Instance();
    // A scene without a nav service takes the same path as one where no face is found, so both
    // give the nav face message.
    NavFace* face = nav ? nav->GetNavClosestToWorldPoint(transform()->position()) : nullptr;
    if (face == nullptr) {
        D::Error("SaveResume",
                 "CharacterLocator: " + locatorName + " couldn't find a nav face in it's world position",
                 this);
        return;
    }
    BaseCharacterLocomotion* locomotion = target->baseCharLocomotion.Get();
    if (locomotion == nullptr) {
        D::Error("SaveResume", "CharacterLocator: " + locatorName + " has a character without a locomotion",
                 this);
        return;
    }
    locomotion->Teleport(face, transform());
    // This must follow the teleport, since only then is there a new pose for the faces to take up.
    // A totem without an updater is just moved.
    if (auto* totem = dynamic_cast<TotemCharacter*>(locomotion))
        if (TotemNavUpdater* updater = totem->totemNavUpdator.Get()) updater->UpdateTotemFaceTransforms();
}

void CharacterLocator::OnDrawGizmos() const {
    if (preview) DrawPreview();
}

void CharacterLocator::OnDrawGizmosSelected() const {
    // The opposite test to OnDrawGizmos: with preview set the mesh is already drawn there, and a
    // second pass would lay the translucent tint over itself.
    if (!preview) DrawPreview();
}

void CharacterLocator::DrawPreview() const {
    const AICharacter* target = character.Get();
    if (target == nullptr) return;
    // This has to be a named object: an unnamed temporary would end on this line instead of
    // covering the colour changes below.
    const engine::GizmoRecorder::Scope keep;
    const engine::Vector3 at = transform()->position();
    engine::GizmoRecorder::SetColor(kPreviewTint);
    const BaseCharacterLocomotion* locomotion = target->baseCharLocomotion.Get();
    // A totem is drawn with a position only, so turning the locator shows no change for it. A
    // character without a locomotion fails the cast too and is drawn as a skinned mesh.
    if (const auto* totem = dynamic_cast<const TotemCharacter*>(locomotion))
        GizmoExtensions::DrawMeshOfGameObject(totem->gameObject(), at);
    else
        GizmoExtensions::DrawSkinnedMesh(target->gameObject(), at, transform()->rotation());
    engine::GizmoRecorder::SetColor(kMarkerColour);
    engine::GizmoRecorder::DrawLine(at + engine::Vector3::up, at + engine::Vector3::up * 2.0f);
    engine::GizmoRecorder::DrawIcon(at + engine::Vector3::up * 2.0f, kLocatorIcon);
}

void CharacterLocator::RegisterType(engine::TypeBuilder<CharacterLocator>& builder) {
    builder.Field("character", &CharacterLocator::character).Field("preview", &CharacterLocator::preview);
}

}  // namespace GameLogic
