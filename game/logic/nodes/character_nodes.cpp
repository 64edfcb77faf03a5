/*
 * Stops, walks and teleports characters over the navigation faces. The stop nodes share StopNode
 * and StopNodeFastForward, which drop the path steps not yet in progress and, if asked, wait in a
 * coroutine until the movement ends. The walk and teleport nodes first settle a face and a
 * character and keep both in their own fields. A walk is only requested in the start; Tick then
 * watches the locomotion, repeats the request when needed and finishes the node.
 */
#include "game/logic/nodes/character_nodes.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/ai_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_indicator.h"
#include "game/world/nav/nav_input.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

namespace {

// Finishes the node as well as marking it, so a failure does not hold up the graph. Returning void
// lets void methods write return Fail(...).
void Fail(TaskNode& node, const char* why) {
    D::Error("Sequencer", node.info(), ":", why, &node);
    node.status = TaskNode::Status::Error;
    node.Finish();
}

/// The node's own character, else the tap input's default character.
AICharacter* CharacterOrDefault(engine::Ref<AICharacter>& character) {
    // The parameter refers to the node's own field, so a default found here is stored in the node
    // and later reads of that field see it. Without a tap input the field stays empty and the
    // result is null.
    if (!character) {
        if (NavInput* input = NavInput::Instance()) character = input->defaultCharacter;
    }
    return character.Get();
}

/// Stops the locomotion after its step, then finishes the node once it stands (the first check runs
/// inside the start).
engine::Routine StopAndWait(engine::Ref<TaskNode> node, engine::Ref<BaseCharacterLocomotion> locomotion) {
    if (BaseCharacterLocomotion* loco = locomotion.Get()) loco->RemovePathStepsNotInProgress();
    while (true) {
        // Fetched afresh on every pass, as the locomotion may be destroyed between two resumes.
        // Its loss ends the wait, and the node then finishes without Error.
        BaseCharacterLocomotion* loco = locomotion.Get();
        if (loco == nullptr || !loco->isMoving()) break;
        co_yield nullptr;
    }
    // The node may be gone after the wait too, which is why it is held by reference and checked
    // here.
    if (TaskNode* self = node.Get()) self->Finish();
}

// With `wait` set, both the removal of the steps and the finish are left to StopAndWait, so each
// path drops the steps exactly once.
void StopNode(TaskNode& node, BaseCharacterLocomotion* locomotion, bool wait) {
    if (locomotion == nullptr) return Fail(node, "no character locomotion to stop");
    if (!wait) {
        locomotion->RemovePathStepsNotInProgress();
        return node.Finish();
    }
    node.StartCoroutine(
        StopAndWait(engine::Ref<TaskNode>(&node), engine::Ref<BaseCharacterLocomotion>(locomotion)));
}

// Equals StopNode with `wait` false, whatever the node's waitForFinish says.
void StopNodeFastForward(TaskNode& node, BaseCharacterLocomotion* locomotion) {
    if (locomotion == nullptr) return Fail(node, "no character locomotion to stop");
    locomotion->RemovePathStepsNotInProgress();
    node.Finish();
}

}  // namespace

NavFace* ClosestNavFace(const engine::Vector3& point) {
    const engine::Ref<NavService> nav = NavService::Instance();
    if (!nav) return nullptr;
    NavFace* best = nullptr;
    // Starting at the largest float lets the first face at a finite distance win.
    float bestDistance = std::numeric_limits<float>::max();
    for (NavFace* face : nav->navFaces()) {
        const float distance = engine::Vector3::Distance(point, face->worldPosition);
        // With distances 3, 2 and 2 the third face is chosen, because <= also replaces on a tie.
        if (distance <= bestDistance) {
            best = face;
            bestDistance = distance;
        }
    }
    return best;
}

// ---- Stop nodes ---------------------------------------------------------------------------------------

BaseCharacterLocomotion* AICharacterStopNode::Locomotion() const {
    const AICharacter* owner = character.Get();
    // No character and a character without locomotion both give null, which the stop helpers
    // report with the same message.
    return owner != nullptr ? owner->baseCharLocomotion.Get() : nullptr;
}

void AICharacterStopNode::OnExecute() {
    StopNode(*this, Locomotion(), waitForFinish);
}
void AICharacterStopNode::FastForwardExecute() {
    StopNodeFastForward(*this, Locomotion());
}

std::string AICharacterStopNode::info() const {
    const AICharacter* owner = character.Get();
    return "Stop " + (owner != nullptr ? owner->gameObject()->name : std::string());
}

void CharacterStopNode::OnExecute() {
    StopNode(*this, character.Get(), waitForFinish);
}
void CharacterStopNode::FastForwardExecute() {
    StopNodeFastForward(*this, character.Get());
}

std::string CharacterStopNode::info() const {
    const SubtractedCharacterLocomotion* loco = character.Get();
    return "Stop " + (loco != nullptr ? loco->gameObject()->name : std::string());
}

// ---- AutoWalkVeyla --------------------------------------------------------------------------------------

NavFace* AutoWalkVeyla::GetClosestNav() const {
    const engine::Transform* to = target.Get();
    return to != nullptr ? ClosestNavFace(to->position()) : nullptr;
}

// Checks target, face and character in that order, so the default character is stored only once
// there is somewhere to go. The form Fail(...), false uses the comma operator to report and return
// false in one statement. After a true result the callers use closestNavFace and character without
// further null checks.
bool AutoWalkVeyla::Resolve() {
    if (!target) return Fail(*this, "no target to walk to"), false;
    closestNavFace = GetClosestNav();
    if (closestNavFace == nullptr) return Fail(*this, "no navigation face to walk to"), false;
    if (CharacterOrDefault(character) == nullptr) return Fail(*this, "no character to walk"), false;
    return true;
}

void AutoWalkVeyla::OnExecute() {
    if (!Resolve()) return;
    AICharacter* walker = character.Get();
    // A teleport is complete inside the start, so this branch leaves nothing for Tick to watch.
    if (teleport) {
        walker->TeleportToNav(closestNavFace, nullptr);
        return Finish();
    }
    if (_fakeTouchInput) {
        // The ping is optional: without a service or an indicator the walk goes ahead all the
        // same.
        const engine::Ref<NavService> nav = NavService::Instance();
        if (nav && nav->navIndicator) nav->navIndicator->PlayNavPing(closestNavFace);
    }
    walker->NavigateTo(closestNavFace);
    const BaseCharacterLocomotion* loco = walker->baseCharLocomotion.Get();
    // This only logs. The status is untouched, so the node keeps running and Tick asks for the
    // path again while the character stands off the face.
    if (loco == nullptr || loco->GetDestination() != closestNavFace)
        D::Error("Sequencer", "Auto Walk failed to find a path", this);
}

void AutoWalkVeyla::Tick() {
    AICharacter* walker = character.Get();
    BaseCharacterLocomotion* loco = walker != nullptr ? walker->baseCharLocomotion.Get() : nullptr;
    if (loco == nullptr) return;  // a character gone mid-walk: nothing to watch
    // Faces are compared by identity, so only the very face found by the search counts as arrival.
    const bool onFace = loco->currentFace() == closestNavFace;
    const bool moving = loco->isMoving();
    if (onFace && (!checkIfMoving || moving)) {
        // The comparison is strict: with tolerance 0.5, a distance of 0.4 finishes the node and
        // 0.5 does not.
        if (!checkWithDistance || engine::Vector3::Distance(closestNavFace->worldPosition,
                                                            walker->transform()->position()) < tolerance)
            return Finish();
    }
    // A character under way keeps its path; the request is repeated only when it stands anywhere
    // but on the goal.
    if (!moving && !onFace) walker->NavigateTo(closestNavFace);
}

void AutoWalkVeyla::FastForwardExecute() {
    if (!Resolve()) return;
    // The teleport field is not consulted here, and no ping is played.
    character->TeleportToNav(closestNavFace, nullptr);
    Finish();
}

// ---- TeleportIndirection -------------------------------------------------------------------------------

NavFace* TeleportIndirection::GetClosestNav() const {
    const AICharacter* owner = character.Get();
    // Direction is added as a plain offset, so its length counts: from (1, 0, 2) with Direction
    // (0, 0, 3) the search looks for the face nearest (1, 0, 5).
    return owner != nullptr ? ClosestNavFace(owner->transform()->position() + Direction) : nullptr;
}

void TeleportIndirection::Teleport(bool search) {
    // Has to come before GetClosestNav, which reads the character field and returns null while it
    // is empty.
    AICharacter* owner = CharacterOrDefault(character);
    if (owner == nullptr) return Fail(*this, "no character to teleport");
    // A search overwrites the held face, so one that finds nothing also clears it.
    if (search || closestNavFace == nullptr) closestNavFace = GetClosestNav();
    if (closestNavFace == nullptr) return Fail(*this, "no navigation face to teleport to");
    owner->TeleportToNav(closestNavFace, nullptr);
    Finish();
}

void TeleportIndirection::OnExecute() {
    // Searches on every normal run, since the character may stand elsewhere than it did last time.
    Teleport(true);
}
void TeleportIndirection::FastForwardExecute() {
    Teleport(false);
}

// ---- Registration ----------------------------------------------------------------------------------------

void AICharacterStopNode::RegisterType(engine::TypeBuilder<AICharacterStopNode>& builder) {
    builder.Field("character", &AICharacterStopNode::character)
        .Field("waitForFinish", &AICharacterStopNode::waitForFinish);
}

void CharacterStopNode::RegisterType(engine::TypeBuilder<CharacterStopNode>& builder) {
    builder.Field("character", &CharacterStopNode::character)
        .Field("waitForFinish", &CharacterStopNode::waitForFinish);
}

void AutoWalkVeyla::RegisterType(engine::TypeBuilder<AutoWalkVeyla>& builder) {
    // The private _fakeTouchInput can be registered here because a static member has access to it.
    // closestNavFace is a search result, not a setting, and is left out.
    builder.Field("target", &AutoWalkVeyla::target)
        .Field("teleport", &AutoWalkVeyla::teleport)
        .Field("checkWithDistance", &AutoWalkVeyla::checkWithDistance)
        .Field("checkIfMoving", &AutoWalkVeyla::checkIfMoving)
        .Field("tolerance", &AutoWalkVeyla::tolerance)
        .Field("character", &AutoWalkVeyla::character)
        .Field("_fakeTouchInput", &AutoWalkVeyla::_fakeTouchInput)
        .Method("SetFakeTouchInput", &AutoWalkVeyla::SetFakeTouchInput, {"enable"});
}

void TeleportIndirection::RegisterType(engine::TypeBuilder<TeleportIndirection>& builder) {
    builder.Field("Direction", &TeleportIndirection::Direction)
        .Field("character", &TeleportIndirection::character);
}

}  // namespace GameLogic
