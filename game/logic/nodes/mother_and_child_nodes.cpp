/*
 * Two of the nodes act on a character set on the node, while ControlChild searches the scene for
 * its own. The first two change one setting on the character they find; ControlChild swaps one
 * component for another on the same game object.
 */
#include "game/logic/nodes/mother_and_child_nodes.h"

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/ai_child_character.h"
#include "game/characters/ai_mother_character.h"
#include "game/characters/ai_walker_character.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void MotherEnableHatMode::OnExecute() {
    AIMotherCharacter* mother = targetCharacter.Get();
    if (mother == nullptr) {
        D::Error("Sequencer", info(), ": no targetCharacter set on the node", this);
        status = Status::Error;
        return Finish();
    }
    mother->EnableHat(enable);
    Finish();
}

void SwitchChildFollowMechanism::OnExecute() {
    const engine::GameObject* object = childCharacter.Get();
    // An unset reference and an object with no child character on or below it both end as null, so
    // one error covers the two cases.
    AIChildCharacter* child =
        object != nullptr ? object->GetComponentInChildren<AIChildCharacter>() : nullptr;
    if (child == nullptr) {
        D::Error("Sequencer", "SwitchChildFollowMechanism task doesn't have a valid child character setup.",
                 this);
        status = Status::Error;
        return Finish();
    }
    child->followType = childFollowMechanism;
    Finish();
}

void ControlChild::OnExecute() {
    Finish();
    // The search goes by component type, so no reference has to be set on the node. With several
    // children in the scene, only the one returned is converted.
    AIChildCharacter* child = engine::FindObjectOfType<AIChildCharacter>();
    if (child == nullptr) {
        D::Error("Sequencer", info(), ": no child character in the scene to hand to tap control", this);
        status = Status::Error;  // already finished: the children start all the same
        return;
    }
    // The walker's set-up runs inside the add; its start step, next frame, builds its behaviours on the
    // locomotion handed over here and registers it for taps.
    auto* walker = child->gameObject()->AddComponent<AIWalkerCharacter>();
    // The locomotion is taken from the child before the child is destroyed. Only the component is
    // destroyed, so the game object lives on with the walker.
    walker->baseCharLocomotion = child->baseCharLocomotion;
    engine::Object::Destroy(child);
    // Like the locomotion, this is set in the same call as the add, so both are in place when the
    // walker's start step runs on the next frame.
    walker->useNavInput = true;
}

void MotherEnableHatMode::RegisterType(engine::TypeBuilder<MotherEnableHatMode>& builder) {
    builder.Field("targetCharacter", &MotherEnableHatMode::targetCharacter)
        .Field("enable", &MotherEnableHatMode::enable);
}

void SwitchChildFollowMechanism::RegisterType(engine::TypeBuilder<SwitchChildFollowMechanism>& builder) {
    builder.Field("childCharacter", &SwitchChildFollowMechanism::childCharacter)
        .Field("childFollowMechanism", &SwitchChildFollowMechanism::childFollowMechanism);
}

}  // namespace GameLogic
