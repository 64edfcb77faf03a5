/*
 * Answers whether a walker's current face is among the walkable faces found in a box around the
 * sensor. Each ask rebuilds the box from the transform, refills the face list from it and then
 * tests walkers against that list, so a moving sensor is followed. The box and the list are
 * members shared with the drawing code and the accessors, and they are as old as the last ask.
 */
#include "game/logic/sensors/ai_walker_character_in_volume.h"

#include "engine/core/object_search.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/base_character_locomotion.h"

namespace GameLogic {

AIWalkerCharacterInVolume::AIWalkerCharacterInVolume() {
    detail::ReserveFaceRoom(_navFacesInsideBox);
}

void AIWalkerCharacterInVolume::Start() {
    std::vector<AIWalkerCharacter*> found;
    engine::FindObjectsOfType(found);
    // Replaces whatever the registered field held before, so walkers listed in the scene do not
    // survive this step.
    aiWalkerCharacters.assign(found.begin(), found.end());
}

void AIWalkerCharacterInVolume::UpdateBounds() {
    _bounds = detail::BoxAround(*transform(), size);
}

bool AIWalkerCharacterInVolume::AreConditionsMet() {
    UpdateBounds();
    // Must come before both branches below, since the per-walker test reads this list and does not
    // refresh it.
    detail::GatherFacesInBox(_bounds, _navFacesInsideBox);
    // With the flag set but no walker assigned, the test falls through to the gathered walkers.
    if (useSpecificCharacter && walkerCharacter)
        return IsAIWalkerCharacterOnContainedFace(walkerCharacter.Get());
    for (const engine::Ref<AIWalkerCharacter>& walker : aiWalkerCharacters)
        if (IsAIWalkerCharacterOnContainedFace(walker.Get())) return true;
    return false;
}

bool AIWalkerCharacterInVolume::IsAIWalkerCharacterOnContainedFace(const AIWalkerCharacter* walker) const {
    if (walker == nullptr) return false;
    const BaseCharacterLocomotion* locomotion = walker->baseCharLocomotion.Get();
    return locomotion != nullptr && detail::ListHolds(_navFacesInsideBox, locomotion->currentFace());
}

void AIWalkerCharacterInVolume::OnDrawGizmos() {
    const engine::GizmoRecorder::Scope keep;
    // The ask also refreshes the box, so it has to run before the cube is drawn from the bounds.
    engine::GizmoRecorder::SetColor(AreConditionsMet() ? _presentColor : _notPresentColor);
    engine::GizmoRecorder::DrawCube(_bounds.center, _bounds.size());
}

void AIWalkerCharacterInVolume::RegisterType(engine::TypeBuilder<AIWalkerCharacterInVolume>& builder) {
    builder.Field("useSpecificCharacter", &AIWalkerCharacterInVolume::useSpecificCharacter)
        .Field("walkerCharacter", &AIWalkerCharacterInVolume::walkerCharacter)
        .Field("size", &AIWalkerCharacterInVolume::size)
        .Field("_bounds", &AIWalkerCharacterInVolume::_bounds)
        .Field("_presentColor", &AIWalkerCharacterInVolume::_presentColor)
        .Field("_notPresentColor", &AIWalkerCharacterInVolume::_notPresentColor)
        .Field("aiWalkerCharacters", &AIWalkerCharacterInVolume::aiWalkerCharacters)
        .Method("AreConditionsMet", &AIWalkerCharacterInVolume::AreConditionsMet);
}

}  // namespace GameLogic
