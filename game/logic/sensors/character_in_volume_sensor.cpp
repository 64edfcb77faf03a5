/*
 * Tests one character against the walkable faces found in a box around the sensor. Each ask runs
 * the same chain: box from the transform, faces from the box, then a lookup of the character's
 * current face. The drawing code goes through that same ask, so it changes the stored box and face
 * list too.
 */
#include "game/logic/sensors/character_in_volume_sensor.h"

#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/ai_character.h"
#include "game/characters/base_character_locomotion.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

CharacterInVolumeSensor::CharacterInVolumeSensor() {
    detail::ReserveFaceRoom(_navFacesInsideBox);
}

void CharacterInVolumeSensor::Start() {
    if (!character) D::Error("Logic", "CharacterInVolumeSensor has no character: it never holds", this);
}

void CharacterInVolumeSensor::UpdateBounds() {
    _bounds = detail::BoxAround(*transform(), size);
}

bool CharacterInVolumeSensor::AreConditionsMet() {
    UpdateBounds();
    // Done before the character check, so the box and face list stay current for drawing and the
    // accessors even without a character.
    detail::GatherFacesInBox(_bounds, _navFacesInsideBox);
    if (!character) return false;
    const BaseCharacterLocomotion* locomotion = character->baseCharLocomotion.Get();
    return locomotion != nullptr && detail::ListHolds(_navFacesInsideBox, locomotion->currentFace());
}

void CharacterInVolumeSensor::OnDrawGizmos() {
    const engine::GizmoRecorder::Scope keep;
    // Choosing the colour runs the ask, which updates the bounds the next line draws.
    engine::GizmoRecorder::SetColor(AreConditionsMet() ? _presentColor : _notPresentColor);
    engine::GizmoRecorder::DrawCube(_bounds.center, _bounds.size());
}

void CharacterInVolumeSensor::RegisterType(engine::TypeBuilder<CharacterInVolumeSensor>& builder) {
    builder.Field("character", &CharacterInVolumeSensor::character)
        .Field("size", &CharacterInVolumeSensor::size)
        .Field("_bounds", &CharacterInVolumeSensor::_bounds)
        .Field("_presentColor", &CharacterInVolumeSensor::_presentColor)
        .Field("_notPresentColor", &CharacterInVolumeSensor::_notPresentColor)
        .Method("AreConditionsMet", &CharacterInVolumeSensor::AreConditionsMet);
}

}  // namespace GameLogic
