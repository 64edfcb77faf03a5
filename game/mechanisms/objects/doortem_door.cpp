/*
 * Places an arriving character on the door's face and, depending on whether that face links
 * onward, walks it out or sends it back through connectedDoor. TeleportHere does the placing and
 * detects the dead end, TeleportHereAndExit adds the walk out, and CliffEdgeRoutine spreads the
 * return over several frames. isAcceptingCharacters is cleared on arrival, so the door takes
 * nobody in while an arrival is being handled.
 */
#include "game/mechanisms/objects/doortem_door.h"

#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "game/characters/ai_character.h"
#include "game/characters/ai_walker_character.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/world/nav/nav_graph_queries.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

// With no face to avoid, the first Flat or Stairs link counts wherever it leads; a door without a
// face has no exit.
bool DoortemDoor::hasValidExit() const {
    return GetFirstConnectedFace(doorNavFace(), nullptr) != nullptr;
}

void DoortemDoor::OnCharacterEnterDoor(bool fastForward) {
    if (!fastForward) AudioEventManager::PostEvent(enterDoorAudioEvent, gameObject());
}

void DoortemDoor::OnCharacterExitDoor(bool fastForward) {
    if (!fastForward) AudioEventManager::PostEvent(exitDoorAudioEvent, gameObject());
}

void DoortemDoor::TeleportHereAndExit(AICharacter* character) {
    TeleportHere(character);
    // TeleportHere leaves the current character null when it found none. The exit test keeps
    // ExitDoor from running on top of the return that TeleportHere starts at a dead end.
    if (currentCharacter() != nullptr && hasValidExit()) ExitDoor();
}

void DoortemDoor::TeleportHere(AICharacter* character) {
    AICharacter* arriving = CharacterOrDefault(character, "TeleportHere");
    SetCurrentCharacter(arriving);
    if (arriving == nullptr) return;
    // Cleared before the character is placed, since Update would otherwise find it standing on
    // this face and take it straight back in.
    isAcceptingCharacters = false;
    if (doorBackEdge() == nullptr) {
        arriving->TeleportToNav(doorNavFace(), transform());
        return;
    }
    arriving->TeleportToNavEdge(doorNavFace(), doorBackEdge(), transform());
    if (hasValidExit()) return;
    if (!GameStart::FASTFORWARD) {
        StartCoroutine(CliffEdgeRoutine(engine::Ref<AICharacter>(arriving)));
        return;
    }
    // Under replay the whole return happens inside this call, with no routine to wait for.
    if (Door* back = ConnectedDoorFor("the cliff edge"); back != nullptr) back->TeleportHereAndExit(arriving);
    isAcceptingCharacters = true;
}

Door* DoortemDoor::ConnectedDoorFor(const char* step) {
    if (Door* back = connectedDoor.Get(); back != nullptr) return back;
    D::Error("Door", std::string("No connected door to go back through at ") + step + "; the character stays",
             this);
    return nullptr;
}

engine::Routine DoortemDoor::CliffEdgeRoutine(engine::Ref<AICharacter> character) {
    // The cast gives null for a missing character as well as for one of another type, so both end
    // at the error below.
    engine::Ref<AIWalkerCharacter> walker(dynamic_cast<AIWalkerCharacter*>(character.Get()));
    if (!walker) {
        D::Error("Door", "Teleported character is not a walker type! Cannot deal with this scenario");
        co_return;
    }
    walker->EnableFaceDirection(true);
    walker->SetFaceTransform(transform());
    co_yield nullptr;
    // The walker can be destroyed while the routine is suspended, so the reference is tested again
    // after every yield before it is used.
    if (!walker) co_return;
    walker->EnableFaceDirection(false);
    co_yield nullptr;
    if (!walker) co_return;
    // Run on the walker, so its clip stops with it; this routine only waits for the end.
    co_yield walker->StartCoroutine(walker->PlayAnimation(cliffEdgeClip.Get(), true));
    if (!walker) co_return;
    Door* back = ConnectedDoorFor("the cliff edge");
    if (back == nullptr) co_return;
    // Only teleports, so the walker stands on the other door's face until the loop below finds the
    // way out free.
    back->TeleportHere(walker.Get());
    co_yield nullptr;
    while (true) {
        AIWalkerCharacter* waiting = walker.Get();
        if (waiting == nullptr) co_return;
        // Looked up again on each pass because connectedDoor may change or disappear between
        // frames.
        back = ConnectedDoorFor("the cliff edge");
        if (back == nullptr) co_return;
        const engine::Ref<NavService> service = NavService::Instance();
        NavFace* exitFace = back->GetExitNavFace(waiting);
        // A missing exit face or NavService counts as not free and costs another frame of waiting.
        if (exitFace != nullptr && service.Get() != nullptr &&
            NavGraphQueries::IsAnyCharacterOnOrMovingAroundNavFace(
                *service, exitFace, waiting->baseCharLocomotion.Get()) == nullptr) {
            back->ExitDoor();
            isAcceptingCharacters = true;
            co_return;
        }
        co_yield nullptr;
    }
}

void DoortemDoor::RegisterType(engine::TypeBuilder<DoortemDoor>& builder) {
    builder.Field("cliffEdgeClip", &DoortemDoor::cliffEdgeClip)
        .Field("enterDoorAudioEvent", &DoortemDoor::enterDoorAudioEvent)
        .Field("exitDoorAudioEvent", &DoortemDoor::exitDoorAudioEvent)
        .Method("TeleportHere", &DoortemDoor::TeleportHere, {"character"})
        .Method("TeleportHereAndExit", &DoortemDoor::TeleportHereAndExit, {"character"});
}
