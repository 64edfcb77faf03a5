/*
 * Sets up a walking character that follows a parent. Start runs the walker's set-up first, because
 * the selector it adds to comes from there, then finds the parent, prepares two follow behaviours
 * and gives the selector just one of them, chosen by useNewAnimation. Update keeps the new
 * behaviour's follow type in step with the field.
 */
#include "game/characters/ai_child_character.h"

#include "engine/core/object_search.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/ai_mother_character.h"
#include "game/characters/character_locomotion.h"
#include "game/characters/subtracted_character_locomotion.h"

void AIChildCharacter::Start() {
    AIWalkerCharacter::Start();
    // The scene is searched only when no parent was set, so a parent given in the scene data wins
    // over the mother found here.
    if (!parentCharacter)
        parentCharacter = engine::Ref<AIWalkerCharacter>(engine::FindObjectOfType<AIMotherCharacter>());
    BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get();
    // The two follow behaviours need different kinds of locomotion. Each cast gives null when the
    // character has the other kind.
    _characterLocomotion = engine::Ref<CharacterLocomotion>(dynamic_cast<CharacterLocomotion*>(locomotion));

    _followParentBehaviour->parentCharacter = parentCharacter;
    _followParentBehaviour->SetLocomotion(_characterLocomotion.Get());
    _followParentBehaviourNew->parentCharacter = parentCharacter;
    _followParentBehaviourNew->SetLocomotion(dynamic_cast<SubtractedCharacterLocomotion*>(locomotion));
    _followParentBehaviourNew->followType = followType;
    if (useNewAnimation)
        rootBehaviour()->AddBehaviour(_followParentBehaviourNew.get());
    else
        rootBehaviour()->AddBehaviour(_followParentBehaviour.get());

    // Priorities may be set after the behaviours were added, since the selector compares them
    // afresh in each Update and does not sort its list.
    if (playAnimBehaviour() != nullptr) playAnimBehaviour()->priority = kPlayAnimationPriority;
    if (walkToBehaviour() != nullptr) walkToBehaviour()->priority = kWalkToPriority;
    _followParentBehaviour->priority = kFollowPriority;
    _followParentBehaviourNew->priority = kFollowPriority;
}

void AIChildCharacter::Update() {
    AIWalkerCharacter::Update();
    // Copied after the base update, so a changed followType reaches the behaviour once this
    // frame's base update is over.
    _followParentBehaviourNew->followType = followType;
}

void AIChildCharacter::RegisterType(engine::TypeBuilder<AIChildCharacter>& builder) {
    builder.Field("parentCharacter", &AIChildCharacter::parentCharacter)
        .Field("useNewAnimation", &AIChildCharacter::useNewAnimation)
        .Field("followType", &AIChildCharacter::followType)
        .Field("timeInIdleToPlayAnimation", &AIChildCharacter::timeInIdleToPlayAnimation)
        .Field("timeInBetweenMotherChildAnimations", &AIChildCharacter::timeInBetweenMotherChildAnimations)
        .Method("DisableFollowMum", &AIChildCharacter::DisableFollowMum)
        .Method("EnableFollowMum", &AIChildCharacter::EnableFollowMum)
        .Method("SetFaceMotherActive", &AIChildCharacter::SetFaceMotherActive, {"active"});
}
