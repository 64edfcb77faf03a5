/*
 * Gives a walker one more behaviour, which turns it toward a look target, and disables the face
 * under it. Start runs the walker's own start first and then uses the root selector without a null
 * test, so that step has to provide it.
 */
#include "game/characters/ai_story_teller_character.h"

#include "game/world/nav/nav_face.h"

AIStoryTellerCharacter::AIStoryTellerCharacter() = default;
AIStoryTellerCharacter::~AIStoryTellerCharacter() {
    // The selector of the base outlives this member: take the behaviour off its list first.
    if (_faceCharacterBehaviour != nullptr && rootBehaviour() != nullptr)
        rootBehaviour()->RemoveBehaviour(_faceCharacterBehaviour.get());
}

void AIStoryTellerCharacter::Start() {
    AIWalkerCharacter::Start();
    if (playAnimBehaviour() != nullptr) playAnimBehaviour()->priority = kPlayAnimationPriority;
    if (walkToBehaviour() != nullptr) walkToBehaviour()->priority = kWalkToPriority;
    _faceCharacterBehaviour =
        std::make_unique<AIFaceCharacterBehaviour>(this, baseCharLocomotion.Get(), characterLookTarget.Get());
    _faceCharacterBehaviour->priority = kFaceCharacterPriority;
    rootBehaviour()->AddBehaviour(_faceCharacterBehaviour.get());
}

void AIStoryTellerCharacter::Update() {
    // The face is read again on each tick, so after a move the new one is disabled too.
    if (const BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get())
        if (NavFace* face = locomotion->currentFace()) face->enable = false;
    // Calls the tick of AICharacter directly, so an Update placed in AIWalkerCharacter would not
    // run for this character.
    AICharacter::Update();
}

void AIStoryTellerCharacter::SetLookTarget(engine::Transform* lookTarget) {
    characterLookTarget = lookTarget;
    // The behaviour has its own target, which the field above does not update once Start has made
    // it.
    if (_faceCharacterBehaviour != nullptr) _faceCharacterBehaviour->characterLookTarget = lookTarget;
}

void AIStoryTellerCharacter::RegisterType(engine::TypeBuilder<AIStoryTellerCharacter>& builder) {
    builder.Method("SetLookTarget", &AIStoryTellerCharacter::SetLookTarget, {"lookTarget"});
}
