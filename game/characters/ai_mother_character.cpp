/*
 * Adds the child-dependent behaviours to a walker once the base start step has run. The start step
 * settles who the child is, then swaps in a walk-to that knows the child and adds the face-child
 * turn to the root selector. The setters pass later changes on to whichever of these behaviours
 * exist.
 */
#include "game/characters/ai_mother_character.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/object_search.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/ai_child_character.h"
#include "game/characters/ai_mother_walk_to_destination_behaviour.h"

AIMotherCharacter::AIMotherCharacter() = default;
AIMotherCharacter::~AIMotherCharacter() = default;

void AIMotherCharacter::Start() {
    AIWalkerCharacter::Start();
    // A child already set wins over the search.
    if (lookForChildOnStart && !childCharacter)
        childCharacter = engine::Ref<AIChildCharacter>(engine::FindObjectOfType<AIChildCharacter>());
    AIChildCharacter* child = childCharacter.Get();
    // Both behaviour pointers stay null from here on, which the setters allow for.
    if (child == nullptr) return;
    BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get();
    auto walkTo = std::make_unique<AIMotherWalkToDestinationBehaviour>(
        this, locomotion, child, enterDoorsWithoutChild, waveToKidAnimation.Get());
    // Taken before the move, because the unique_ptr is empty afterwards. This pointer does not own
    // the behaviour.
    _motherWalkTo = walkTo.get();
    ReplaceWalkToBehaviour(std::move(walkTo));
    _faceChildBehaviour = std::make_unique<AIFaceChildBehaviour>(this, locomotion, child);
    _faceChildBehaviour->priority = kFaceChildPriority;
    rootBehaviour()->AddBehaviour(_faceChildBehaviour.get());
}

void AIMotherCharacter::SetFaceChildActive(bool active) {
    // A call made before the behaviour exists is not remembered: the behaviour starts out active.
    if (_faceChildBehaviour != nullptr) _faceChildBehaviour->SetActive(active);
}

void AIMotherCharacter::SetEnterDoorsWithoutChild(bool value) {
    // Without a child even the field keeps its old value. With a child but before the start step,
    // the field alone is set, and the start step hands it to the new walk-to.
    if (!childCharacter) return;
    enterDoorsWithoutChild = value;
    if (_motherWalkTo != nullptr) _motherWalkTo->SetEnterDoorWithoutChild(value);
}

void AIMotherCharacter::RegisterType(engine::TypeBuilder<AIMotherCharacter>& builder) {
    builder.Field("childCharacter", &AIMotherCharacter::childCharacter)
        .Field("enterDoorsWithoutChild", &AIMotherCharacter::enterDoorsWithoutChild)
        .Field("moveTwoFacesAway", &AIMotherCharacter::moveTwoFacesAway)
        .Field("lookForChildOnStart", &AIMotherCharacter::lookForChildOnStart)
        .Field("waveToKidAnimation", &AIMotherCharacter::waveToKidAnimation)
        .Method("SetEnterDoorsWithoutChild", &AIMotherCharacter::SetEnterDoorsWithoutChild, {"value"})
        .Method("SetFaceChildActive", &AIMotherCharacter::SetFaceChildActive, {"active"})
        .Method("SetMoveTwoFacesAway", &AIMotherCharacter::SetMoveTwoFacesAway, {"value"});
}
