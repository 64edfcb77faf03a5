/*
 * Takes in a character that comes to rest on the door's navigation face and sends characters out
 * again onto a face nearby. Update looks for arrivals while isAcceptingCharacters is set;
 * AcceptCharacter records the character, may run the entry bookmark and, with autoExit, hands it
 * to the connected door, which teleports it in and starts ExitRoutine. That coroutine waits over
 * several frames for the clip and the walk, then closes the door or accepts again. Start finds the
 * face, blocker volume and clip player that the other methods rely on.
 */
#include "game/mechanisms/objects/door.h"

#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/ai_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/logic/bookmark.h"
#include "game/world/nav/nav_blocker_volume.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_graph_queries.h"
#include "game/world/nav/nav_input.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr float kEdgeGizmoSize = 0.2f;
/// A direction shorter than this has no heading.
constexpr float kMinDirectionLength = 1e-5f;

}  // namespace

// ---- Start and per-frame step -------------------------------------------------------------------------

void Door::Start() {
    Trigger::Start();
    engine::GameObject* object = gameObject();
    _animation = engine::Ref<engine::Animation>(object->GetComponentInChildren<engine::Animation>());
    _navBlockerVolume = engine::Ref<NavBlockerVolume>(object->GetComponentInChildren<NavBlockerVolume>());
    if (NavFaceHolder* holder = object->GetComponentInChildren<NavFaceHolder>(); holder != nullptr)
        SetNavFaceFromNavFaceHolder(holder);
    // The bookmarks only fill actions that are still unset, so an action already assigned wins.
    if (!OnAction) OnAction = entryBookmark;
    if (!OffAction) OffAction = exitBookmark;
    // Set before the opening or closing below. It makes the clip methods apply the starting pose
    // even if _doorsOpen already matches, jump straight to the clip's end and post no sound.
    _firstFrame = true;
    if (doorStartState == DoorStartState::Open)
        OpenDoor();
    else
        CloseDoor();
    if (engine::Application::IsPlaying()) AudioEventManager::RegisterObject(object);
}

void Door::Update() {
    // Without a face nobody can arrive. The return also comes before _firstFrame is cleared, so
    // such a door keeps showing its clips at their end and silently.
    if (_navFace == nullptr) return;
    // AcceptCharacter and RunEntryBookmmark share this flag: once one has run the entry action,
    // the other skips it until the next update clears it here.
    _entryBookmarkRunThisFrame = false;
    if (isAcceptingCharacters) LookForCharacter();
    _firstFrame = false;
}

void Door::LookForCharacter() {
    // By index, and left as soon as one is taken: taking a character may enable or disable others.
    const std::vector<engine::Ref<AICharacter>>& characters = AICharacter::allCharacters();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        AICharacter* character = characters[i].Get();
        // A character is taken only if it may use doors, stands on this very face and has stopped.
        // One that is merely walking across the face is left alone.
        if (character == nullptr || !character->CanUseDoors()) continue;
        const BaseCharacterLocomotion* locomotion = character->baseCharLocomotion.Get();
        if (locomotion == nullptr || locomotion->currentFace() != _navFace || locomotion->isMoving())
            continue;
        // Cleared before the call, not after it: with autoExit AcceptCharacter sets the flag
        // again, and a later clear would undo that.
        isAcceptingCharacters = false;
        AcceptCharacter(character);
        return;
    }
}

void Door::AcceptCharacter(AICharacter* character) {
    // Recorded before the entry action runs, so that scene logic which calls ExitDoor from there
    // finds this character.
    SetCurrentCharacter(character);
    if (autoClose) CloseDoor();
    if (RunsBookmarks(character) && !_entryBookmarkRunThisFrame) {
        ForceOnAction();
        _entryBookmarkRunThisFrame = true;
    }
    OnCharacterEnterDoor(false);
    if (Door* exit = connectedDoor.Get(); autoExit && exit != nullptr) {
        // Opened before the teleport because OpenDoor turns accepting on and TeleportHere turns it
        // off. In the other order the exit door could take in the character that has just arrived.
        if (exit->isClosed) exit->OpenDoor();
        exit->TeleportHereAndExit(currentCharacter());
        // Accepting again even when autoClose just closed it: the closed face lies inside the enabled
        // blocker volume, so nobody can walk onto it until it opens.
        isAcceptingCharacters = true;
    }
    if (sendAnalytics()) SendAnalytics();
}

bool Door::RunsBookmarks(const AICharacter* character) const {
    // The null test matters when characterToTriggerBookmark is unset: without it, a null character
    // would match the empty reference and run the bookmarks.
    return anyCharacterCanTriggerBookmark ||
           (character != nullptr && characterToTriggerBookmark.Get() == character);
}

void Door::RunEntryBookmmark() {
    if (_entryBookmarkRunThisFrame) return;
    ForceOnAction();
    _entryBookmarkRunThisFrame = true;
}

// ---- Characters arriving and leaving ------------------------------------------------------------------

AICharacter* Door::CharacterOrDefault(AICharacter* character, const char* operation) {
    // The given character comes first, then tap navigation's default one. The result can still be
    // null after the error line, so callers test it.
    if (engine::IsAlive(character)) return character;
    if (const NavInput* input = NavInput::Instance(); input != nullptr) {
        if (AICharacter* fallback = input->defaultCharacter.Get(); fallback != nullptr) return fallback;
    }
    D::Error("Door",
             std::string(operation) +
                 ": no character was given and tap navigation has no default character; nobody moves",
             this);
    return nullptr;
}

void Door::SetCurrentCharacter(AICharacter* character) {
    _currentCharacter = engine::Ref<AICharacter>(character);
}

AICharacter* Door::currentCharacter() const {
    return _currentCharacter.Get();
}

void Door::TeleportHere(AICharacter* character) {
    AICharacter* arriving = CharacterOrDefault(character, "TeleportHere");
    // Stored even when null, because TeleportHereAndExit reads currentCharacter() to learn whether
    // anyone arrived.
    SetCurrentCharacter(arriving);
    if (arriving == nullptr) return;
    // Keeps the next update from accepting the character that is about to be placed on this door's
    // face. ExitRoutine turns accepting on again once it has left, unless the door closes itself.
    isAcceptingCharacters = false;
    // The back edge is null when the face has no edges; the character is then placed on the face
    // without one.
    if (_doorBackEdge != nullptr)
        arriving->TeleportToNavEdge(_navFace, _doorBackEdge, transform());
    else
        arriving->TeleportToNav(_navFace, transform());
}

void Door::TeleportHereAndExit(AICharacter* character) {
    TeleportHere(character);
    // TeleportHere reported a missing character already.
    if (currentCharacter() != nullptr) ExitDoor();
}

void Door::ExitDoor() {
    AICharacter* leaving = CharacterOrDefault(currentCharacter(), "ExitDoor");
    if (leaving == nullptr) return;
    if (isClosed) OpenDoor();
    // The routine gets a reference and not a plain pointer, since the character may be gone after
    // a wait. The fast-forward setting is read once here and holds for the whole exit, even if it
    // changes meanwhile.
    StartCoroutine(ExitRoutine(engine::Ref<AICharacter>(leaving), GameStart::FASTFORWARD));
}

engine::Routine Door::ExitRoutine(engine::Ref<AICharacter> character, bool fastForward) {
    characterExitingDoor = true;
    // Both waits are skipped when fast-forwarding, so the routine then runs from start to end
    // without yielding. Otherwise the character stays put until the door's clip has finished.
    if (!fastForward) {
        while (_animation && _animation->isPlaying()) co_yield nullptr;
    }
    // Fetched only after the wait, as the character may have been destroyed during it.
    AICharacter* leaving = character.Get();
    NavFace* exitFace = leaving != nullptr ? GetExitNavFace(leaving) : nullptr;
    if (exitFace == nullptr) {
        // Stays on the door's face, and the door stays shut to others, until scene logic frees it.
        characterExitingDoor = false;
        co_return;
    }
    if (fastForward)
        TeleportOntoExitFace(*leaving, exitFace);
    else
        leaving->NavigateTo(exitFace);
    if (RunsBookmarks(leaving)) ForceOffAction();
    OnCharacterExitDoor(fastForward);
    if (!fastForward) {
        // A character still standing on this door's face has not left yet, whether or not its walk has
        // started: accepting it again then would take it straight back in.
        while (true) {
            const AICharacter* walking = character.Get();
            const BaseCharacterLocomotion* locomotion =
                walking != nullptr ? walking->baseCharLocomotion.Get() : nullptr;
            // The wait ends when the character or its locomotion is gone, when it reaches the exit
            // face, or when it has stopped on some face other than the door's. The last case frees
            // the door if the walk is cut short or redirected.
            if (locomotion == nullptr || locomotion->currentFace() == exitFace ||
                (!locomotion->isMoving() && locomotion->currentFace() != _navFace))
                break;
            co_yield nullptr;
        }
    }
    // CloseDoor turns accepting off itself, so a door that closes behind the character takes
    // nobody in until something opens it.
    if (autoClose)
        CloseDoor();
    else
        isAcceptingCharacters = true;
    characterExitingDoor = false;
}

void Door::TeleportOntoExitFace(AICharacter& character, NavFace* exitFace) {
    const engine::Ref<NavService> service = NavService::Instance();
    const NavEdgeLink* link =
        service.Get() != nullptr ? NavGraphQueries::GetLink(*service, _navFace, exitFace) : nullptr;
    // The character stays where it is. The caller does not learn of this and goes on to the exit
    // action and the closing step.
    if (link == nullptr) {
        D::Warn(std::string("Couldn't find link to nextNavFace on door: ") + gameObject()->name +
                    ". This might be because the door has been closed in the same frame on fast-forward.",
                this);
        return;
    }
    BaseCharacterLocomotion* locomotion = character.baseCharLocomotion.Get();
    if (locomotion == nullptr) return;
    // A link joins two edges in either order, so the end lying on the exit face has to be picked.
    const NavEdge* exitEdge = link->a != nullptr && link->a->navFace == exitFace ? link->a : link->b;
    // Points from the shared edge to the middle of the exit face, away from the door. An edge at
    // (0, 0, 0.5) and a centre at (0, 0, 1) give (0, 0, 0.5), which becomes (0, 0, 1) once
    // normalised.
    engine::Vector3 heading = exitFace->worldPosition - exitEdge->worldPosition;
    engine::Quaternion orientation = character.transform()->rotation();
    // An edge at the face's centre gives no heading: the character keeps the way it faces.
    if (heading.magnitude() > kMinDirectionLength)
        orientation = engine::Quaternion::LookRotation(heading.normalized(), character.transform()->up());
    locomotion->Teleport(exitFace, orientation);
}

// ---- Exit faces ---------------------------------------------------------------------------------------

NavFace* Door::GetFirstConnectedFace(const NavFace* face, const NavFace* avoidFace) {
    // Null in gives null out, so GetExitNavFace can chain calls without testing each result.
    if (face == nullptr) return nullptr;
    const engine::Ref<NavService> service = NavService::Instance();
    if (service.Get() == nullptr) return nullptr;
    for (int i = 0; i < face->EdgeCount(); ++i) {
        const NavEdge* edge = face->Edge(i);
        if (edge == nullptr || edge->connectedEdges.empty()) continue;
        // Only the first connection of each edge is considered, and edges are tried in the face's
        // own order, so that order decides which neighbour wins.
        const NavEdge* linked = edge->connectedEdges.front();
        if (linked == nullptr || linked->navFace == avoidFace) continue;
        const NavEdgeLink* link = service->GetLink(edge, linked);
        if (link == nullptr) continue;
        // Links of other types do not count as a way out of the door.
        if (link->navLinkType == NavEdgeLink::NavLinkType::Flat ||
            link->navLinkType == NavEdgeLink::NavLinkType::Stairs)
            return linked->navFace;
    }
    return nullptr;
}

NavFace* Door::GetExitNavFace(const AICharacter* character) const {
    NavFace* face = GetFirstConnectedFace(_navFace, nullptr);
    // The first hop is already done, so the loop adds distance - 1 more: 3 means two further hops,
    // while 1 or less keeps the direct neighbour. The later hops avoid the door's own face so the
    // path does not turn back onto it.
    const std::int32_t distance = character != nullptr ? character->exitDoorFaceDistance : 1;
    for (std::int32_t step = 1; step < distance; ++step) face = GetFirstConnectedFace(face, _navFace);
    return face;
}

// ---- Opening, closing and clips -----------------------------------------------------------------------

void Door::OpenDoor() {
    // The blocker volume must be off for the door's face to be walkable. Volume and flags change
    // even when the door has no clip or already shows the open pose.
    if (NavBlockerVolume* volume = _navBlockerVolume.Get()) volume->SetEnabled(false);
    isClosed = false;
    isAcceptingCharacters = true;
    PlayOpenAnimation(GameStart::FASTFORWARD);
}

void Door::CloseDoor() {
    if (NavBlockerVolume* volume = _navBlockerVolume.Get()) volume->SetEnabled(true);
    isClosed = true;
    // Also ends the search for arrivals in Update, so a character still standing on the face is
    // not taken in while the door is shut.
    isAcceptingCharacters = false;
    PlayCloseAnimation(true, GameStart::FASTFORWARD);
}

void Door::CloseDoorWithoutSound() {
    if (NavBlockerVolume* volume = _navBlockerVolume.Get()) volume->SetEnabled(true);
    isAcceptingCharacters = false;
    PlayCloseAnimation(false, GameStart::FASTFORWARD);
}

engine::AnimationState* Door::ClipState(const char* name) const {
    // Looked up first: playing an unknown name would log a warning for every door without that clip.
    const engine::Animation* player = _animation.Get();
    return player != nullptr ? player->GetState(name) : nullptr;
}

void Door::PlayOpenAnimation(bool fastForward) {
    // _doorsOpen tracks the pose shown, separately from isClosed, which BlockDoor and UnblockDoor
    // leave alone. A repeated call returns here, so neither clip nor sound starts twice; on the
    // first frame the test is skipped to set the starting pose.
    if (!_firstFrame && _doorsOpen) return;
    if (engine::AnimationState* state = ClipState(doorOpenAnimName); state != nullptr) {
        if (fastForward)
            ForceAnimation(*state);
        else
            PlayAnimation(*state);
    }
    _doorsOpen = true;
    // The sound does not depend on the clip: a door without one still posts it.
    if (!_firstFrame && !fastForward && !mute) AudioEventManager::PostEvent(openAudioEvent, gameObject());
}

void Door::PlayCloseAnimation(bool playSound, bool fastForward) {
    if (!_firstFrame && !_doorsOpen) return;
    if (engine::AnimationState* state = ClipState(doorClosedAnimName); state != nullptr) {
        if (fastForward)
            ForceAnimation(*state);
        else
            PlayAnimation(*state);
    }
    _doorsOpen = false;
    if (playSound && !_firstFrame && !fastForward && !mute)
        AudioEventManager::PostEvent(closeAudioEvent, gameObject());
}

void Door::PlayAnimation(engine::AnimationState& state) {
    // The starting pose must appear at once, not as a door seen moving when the scene begins.
    if (_firstFrame) {
        ForceAnimation(state);
        return;
    }
    // Not null here: the state came from ClipState, which returns null when there is no player.
    engine::Animation* player = _animation.Get();
    // A clip still running is stopped and rewound, so it plays from its beginning at normal speed.
    if (state.playing) player->Stop(state.name);
    state.time = 0.0f;
    state.speed = 1.0f;
    player->Play(state.name);
}

void Door::ForceAnimation(engine::AnimationState& state) {
    // Played first, then moved to its end: the player restarts a one-shot state it finds standing at its
    // end, and a forced clip must show its last pose.
    _animation->Play(state.name);
    state.time = state.length();
}

// ---- Blocking -----------------------------------------------------------------------------------------

void Door::BlockDoor() {
    // Each door visited stops accepting, so a ring of connected doors ends where it began.
    for (Door* door = this; door != nullptr && door->isAcceptingCharacters;
         door = door->connectedDoor.Get()) {
        // Blocking disables the face itself and leaves the blocker volume and isClosed as they
        // are, so UnblockDoor has to undo it through the same face.
        if (door->_navFace != nullptr) door->_navFace->enable = false;
        door->isAcceptingCharacters = false;
        door->PlayCloseAnimation(true, GameStart::FASTFORWARD);
    }
}

void Door::UnblockDoor() {
    // The mirror of BlockDoor: each door visited starts accepting, which ends a ring in the same
    // way. The walk stops at the first door that already accepts, so doors linked behind that one
    // are not reached.
    for (Door* door = this; door != nullptr && !door->isAcceptingCharacters;
         door = door->connectedDoor.Get()) {
        if (door->_navFace != nullptr) door->_navFace->enable = true;
        door->isAcceptingCharacters = true;
        door->PlayOpenAnimation(GameStart::FASTFORWARD);
    }
}

// ---- Face and edges -----------------------------------------------------------------------------------

void Door::SetNavFace(NavFace* navFace) {
    _navFace = navFace;
    // The edges belong to the face, so they are chosen again with every new one. A null face
    // clears both.
    SetDoorFrontAndBackEdges();
}

void Door::SetNavFaceFromNavFaceHolder(NavFaceHolder* holder) {
    SetNavFace(holder != nullptr ? holder->navFace() : nullptr);
}

void Door::SetDoorFrontAndBackEdges() {
    // The choice uses the way the object faces at this moment and is not repeated if the object
    // later turns relative to its face.
    const engine::Vector3 forward = transform()->forward();
    _doorBackEdge = FindDoorEdge(-forward);
    _doorFrontEdge = FindDoorEdge(forward);
}

NavEdge* Door::FindDoorEdge(engine::Vector3 direction) const {
    if (_navFace == nullptr || _navFace->EdgeCount() == 0) return nullptr;
    // Starting with the first edge gives a result even if no score beats -1.
    NavEdge* best = _navFace->Edge(0);
    float bestScore = -1.0f;
    for (int i = 0; i < _navFace->EdgeCount(); ++i) {
        NavEdge* edge = _navFace->Edge(i);
        // The score is the cosine between the direction and the way from the face's centre to the
        // edge: 1 straight ahead, 0 sideways, -1 behind. For direction (0, 0, 1), edges offset by
        // (0.5, 0, 0) and (0, 0, 0.5) score 0 and 1, so the second wins. On a tie the earlier edge
        // stays.
        const float score =
            engine::Vector3::Dot(direction, (edge->worldPosition - _navFace->worldPosition).normalized());
        if (score > bestScore) {
            best = edge;
            bestScore = score;
        }
    }
    return best;
}

// ---- Editor drawing and registration ------------------------------------------------------------------

void Door::OnDrawGizmos() const {
    engine::GizmoRecorder::Scope keep;
    // All points drawn below are world positions, so no object matrix may apply to them.
    engine::GizmoRecorder::SetMatrix(engine::Matrix4x4::identity);
    if (const Door* other = connectedDoor.Get(); other != nullptr) {
        engine::GizmoRecorder::SetColor(engine::Color::yellow);
        engine::GizmoRecorder::DrawLine(transform()->position(), other->transform()->position());
    }
    const engine::Vector3 size{kEdgeGizmoSize, kEdgeGizmoSize, kEdgeGizmoSize};
    if (_doorBackEdge != nullptr) {
        engine::GizmoRecorder::SetColor(engine::Color::red);
        engine::GizmoRecorder::DrawCube(_doorBackEdge->worldPosition, size);
    }
    if (_doorFrontEdge != nullptr) {
        engine::GizmoRecorder::SetColor(engine::Color::green);
        engine::GizmoRecorder::DrawCube(_doorFrontEdge->worldPosition, size);
    }
}

void Door::RegisterType(engine::TypeBuilder<Door>& builder) {
    // Fields and methods are bound by these strings, so the spelling of each, RunEntryBookmmark
    // included, has to stay in step with whatever refers to it by name.
    builder.Field("connectedDoor", &Door::connectedDoor)
        .Field("doorStartState", &Door::doorStartState)
        .Field("autoClose", &Door::autoClose)
        .Field("autoExit", &Door::autoExit)
        .Field("entryBookmark", &Door::entryBookmark)
        .Field("exitBookmark", &Door::exitBookmark)
        .Field("openAudioEvent", &Door::openAudioEvent)
        .Field("closeAudioEvent", &Door::closeAudioEvent)
        .Field("anyCharacterCanTriggerBookmark", &Door::anyCharacterCanTriggerBookmark)
        .Field("characterToTriggerBookmark", &Door::characterToTriggerBookmark)
        .Field("mute", &Door::mute)
        .Method("OpenDoor", &Door::OpenDoor)
        .Method("CloseDoor", &Door::CloseDoor)
        .Method("CloseDoorWithoutSound", &Door::CloseDoorWithoutSound)
        .Method("BlockDoor", &Door::BlockDoor)
        .Method("UnblockDoor", &Door::UnblockDoor)
        .Method("ExitDoor", &Door::ExitDoor)
        .Method("TeleportHere", &Door::TeleportHere, {"character"})
        .Method("TeleportHereAndExit", &Door::TeleportHereAndExit, {"character"})
        .Method("SetNavFaceFromNavFaceHolder", &Door::SetNavFaceFromNavFaceHolder, {"navFaceHolder"})
        .Method("RunEntryBookmmark", &Door::RunEntryBookmmark)
        .Method("RunExitBookmark", &Door::RunExitBookmark);
}
