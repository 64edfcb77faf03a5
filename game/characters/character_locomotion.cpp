/*
 * Walks a character along a queued path, one step at a time, each with a progress from 0 to 1
 * between two faces. QueuePath starts the walk and ProgressPath loads each step, choosing movement
 * by speed, which Update advances and ends, or by animation, which SetRootMotionStateProgress
 * advances and the animator's exit callback ends. Update places the body before LateUpdate turns
 * it, and the animator gets the next step's parameters once a step enters its second half. Start
 * has to place the character first, since the rest reads the current step's faces.
 */
#include "game/characters/character_locomotion.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/ai_child_character.h"
#include "game/characters/ai_wolf_character.h"
#include "game/characters/character_locomotion_util.h"
#include "game/characters/character_mecanim_utility.h"
#include "game/characters/loco_step.h"
#include "game/characters/root_motion_notifier.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/devtools/debug_settings.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

using engine::Vector3;
using FaceType = NavFace::NavFaceType;

using engine::Quaternion;
using Plan = LocoPath::Plan;
using StepType = LocoStep::LocoStepType;

constexpr float kDirectionEpsilon = 0.00001f;
constexpr float kHalfEdge = 0.5f;
constexpr float kGizmoSphereRadius = 0.25f;
constexpr float kGizmoAlpha = 0.75f;
constexpr engine::Color kDestinationColour{1.0f, 0.92156863f, 0.015686275f, kGizmoAlpha};

bool IsZero(Vector3 v) {
    return v.sqrMagnitude() < kDirectionEpsilon * kDirectionEpsilon;
}

Vector3 Direction(Vector3 v) {
    const float length = v.magnitude();
    return length > kDirectionEpsilon ? v / length : Vector3::zero;
}

bool IsFlat(const NavFace* face) {
    return face != nullptr && face->navFaceType == FaceType::Flat;
}

bool IsStairsOrLadder(const NavFace* face) {
    return face != nullptr &&
           (face->navFaceType == FaceType::Stairs || face->navFaceType == FaceType::Ladder);
}

}  // namespace

// Compares the two centres in the animator's space, so up is the character's own: for an animator
// turned upside down, a face higher in the world counts as down. Level faces count as up, since a
// dot of 0 passes; a missing face gives false.
bool CharacterLocomotion::GoingUp(const engine::Transform* animatorSpace, const NavFace* origin,
                                  const NavFace* dest) {
    if (origin == nullptr || dest == nullptr) return false;
    const Vector3 from = animatorSpace != nullptr
                             ? animatorSpace->InverseTransformPoint(origin->worldPosition)
                             : origin->worldPosition;
    const Vector3 to = animatorSpace != nullptr ? animatorSpace->InverseTransformPoint(dest->worldPosition)
                                                : dest->worldPosition;
    return Vector3::Dot(to - from, Vector3::up) >= 0.0f;
}

// The offset is relative to the end face's centre, which PlaceOnMecanimStep adds back in the
// second half. The centre cancels out, so the root really stands relative to the end edge. In the
// first half the base is the start face and nothing is added.
Vector3 CharacterLocomotion::GetRootOffset(const LocoStep& step, bool goingUp) {
    const NavEdge* end = step.end.edge;
    const NavFace* endFace = step.end.face;
    const NavFace* startFace = step.start.face;
    if (step.inFirstHalf() || end == nullptr || endFace == nullptr || startFace == nullptr)
        return Vector3::zero;
    // Leaving stairs upward, s is 0.5 and the root sits half a unit below the edge along the
    // edge's up; downward, s is -0.5 and it sits half a unit above.
    const float s = goingUp ? kHalfEdge : -kHalfEdge;
    switch (startFace->navFaceType) {
        case FaceType::Flat:
            return end->worldPosition + end->worldForward * kHalfEdge - endFace->worldPosition;
        case FaceType::Stairs:
            return end->worldPosition - end->worldUp * s + end->worldForward * kHalfEdge -
                   endFace->worldPosition;
        case FaceType::Ladder:
            return end->worldPosition - end->worldUp * s - endFace->worldPosition;
    }
    return Vector3::zero;
}

// Each half faces along its own edge: out of the start face, then into the end face. Flat faces
// use the line between centre and edge, stairs and ladders the edge's forward, negated on arrival.
// Missing data gives zero in the first half, which makes GetStepRotation keep the present
// rotation, but world forward in the second.
Vector3 CharacterLocomotion::GetStepForwardDirection(const LocoStep& step) {
    const NavFace* startFace = step.start.face;
    const NavFace* endFace = step.end.face;
    const NavEdge* startEdge = step.start.edge;
    const NavEdge* endEdge = step.end.edge;
    if (IsFlat(startFace) && IsFlat(endFace))
        return SubtractedCharacterLocomotion::FlatStepForwardDirection(step);
    if (step.inFirstHalf()) {
        if (startFace == nullptr || startEdge == nullptr) return Vector3::zero;
        if (IsStairsOrLadder(startFace)) return Direction(startEdge->worldForward);
        return Direction(startEdge->worldPosition - startFace->worldPosition);
    }
    if (endFace == nullptr || endEdge == nullptr) return Vector3::forward;
    if (IsFlat(endFace)) return Direction(endFace->worldPosition - endEdge->worldPosition);
    return Direction(-endEdge->worldForward);
}

Quaternion CharacterLocomotion::GetStepRotation(const LocoStep& step) const {
    const Vector3 forward = GetStepForwardDirection(step);
    if (IsZero(forward)) return transform()->rotation();
    return Quaternion::LookRotation(forward, SubtractedCharacterLocomotion::GetStepAnimUpDirection(step));
}

bool CharacterLocomotion::GoingUp(const LocoStep& step) const {
    const engine::Animator* animator = characterAnimator.Get();
    return GoingUp(animator != nullptr ? animator->transform() : nullptr, step.start.face, step.end.face);
}

Vector3 CharacterLocomotion::GetDepthOffsetFromFace(const NavFace* face) const {
    if (disableDepthOffset) return Vector3::zero;
    return CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(
        CharacterLocomotionUtil::CalculateDepthOffsetOfFace(face, true, nullptr));
}

// ---- Engine steps --------------------------------------------------------------------------------------

void CharacterLocomotion::Start() {
    // Placing comes before the animator check, so a character without an animator still stands on
    // a face. The typed null below gives no facing, which makes ChooseEdge take the face's first
    // edge.
    NavFace* face = nullptr;
    if (engine::Ref<NavService> service = NavService::Instance())
        face = service->GetNavClosestToWorldPoint(transform()->position());
    Teleport(face, static_cast<engine::Transform*>(nullptr));

    engine::Animator* animator = characterAnimator.Get();
    if (animator == nullptr) {
        // Every step state reaches the locomotion through the animator: without one it cannot walk.
        D::Error("CharacterLocomotion on", gameObject()->name,
                 "has no characterAnimator; the character stays where it stands", this);
        _missingAnimator = true;
        return;
    }
    RootMotionNotifier::RegisterStartDelegate(
        animator, this, [this](float runTime) { OnStartCurrentPathStepLocomotion(runTime); });
    RootMotionNotifier::RegisterEndDelegate(animator, this, [this] { OnExitCurrentPathStepLocomotion(); });
    // Kept apart from characterAnimator, a registered field that may change later: OnDestroy must
    // unregister from the animator that holds the callbacks, since they capture this object.
    _notifiedAnimator = characterAnimator;
}

void CharacterLocomotion::OnDestroy() {
    if (engine::Animator* animator = _notifiedAnimator.Get()) {
        RootMotionNotifier::UnRegisterStartDelegate(animator, this);
        RootMotionNotifier::UnRegisterEndDelegate(animator, this);
    }
    _notifiedAnimator = engine::Ref<engine::Animator>();
}

void CharacterLocomotion::Update() {
    LocoStep& step = *currentStep();
    // Read before the move, so the crossing into the second half is noticed in the frame it
    // happens. Animator-driven progress changes in SetRootMotionStateProgress, which makes its own
    // check.
    const bool wasInFirstHalf = step.inFirstHalf();
    const float dt = engine::Time::deltaTime();

    switch (_state) {
        case State::ProceduralMovement: {
            const float delta = LinearMoveSpeed * dt * LocoPath::HalfRate(step);
            // What a frame carries past the step's end is dropped: the next step starts at 0.
            step.SetProgress(std::clamp(step.progress + delta, 0.0f, 1.0f));
            transform()->SetPosition(step.GetCurrentWorldPosition() +
                                     CharacterLocomotionUtil::GetDepthOffsetForStep(step));
            // Keeps the last look as the start of the turn LateUpdate makes. It must be read
            // before EndStep, which sets the new step's rotation and would make a corner snap.
            _faceDirection = transform()->forward();
            CheckStep();
            // CheckStep may have broken the path and gone Idle; a broken step must not go on to
            // ProgressPath.
            if (_state == State::ProceduralMovement && step.progress >= 1.0f) EndStep();
            break;
        }
        case State::MecanimMovement:
            PlaceOnMecanimStep();
            _faceDirection = transform()->forward();
            CheckStep();
            break;
        case State::Idle:
            _timeInIdleState += dt;
            // A character not yet placed has nowhere to stand.
            if (step.start.face != nullptr)
                transform()->SetPosition(step.GetCurrentWorldPosition() +
                                         GetDepthOffsetFromFace(currentFace()));
            break;
    }

    if (wasInFirstHalf && !step.inFirstHalf()) SetupAnimParamsForNextStep();
}

// In the first half currentFace() is the start face and the root stays at its centre; in the
// second it is the end face and the root offset applies. Depth offset apart, progress therefore
// shifts the root at the half, not gradually.
void CharacterLocomotion::PlaceOnMecanimStep() {
    const LocoStep& step = *currentStep();
    const NavFace* face = currentFace();
    if (face == nullptr) return;
    transform()->SetPosition(face->worldPosition + GetRootOffset(step, GoingUp(step)) +
                             CharacterLocomotionUtil::GetDepthOffsetForStep(step));
}

// Steps of another type, such as the one TeleportToEdge makes, are exempt from the link test. A
// broken link drops the whole path and leaves the character Idle, so a caller must look at _state
// again afterwards.
void CharacterLocomotion::CheckStep() {
    if (currentStep()->locoStepType != StepType::Normal) return;
    if (CharacterLocomotionUtil::IsCharacterLinkBroken(this)) BreakPath();
}

// Applies the step's rotation first to get its forward and up, then turns _faceDirection toward
// the target by at most deltaTime times faceRotateSpeed and builds the final rotation from it. In
// the animator-driven state both directions are equal, so the body follows the step without a
// turn.
void CharacterLocomotion::LateUpdate() {
    if (currentFace() == nullptr) return;  // Not placed yet.
    const Quaternion stepRotation = GetStepRotation(*currentStep());
    transform()->SetRotation(stepRotation);
    const Vector3 forward = transform()->forward();
    switch (_state) {
        case State::ProceduralMovement:
            _targetFaceDirection = forward;
            break;
        case State::MecanimMovement:
            _targetFaceDirection = forward;
            _faceDirection = forward;
            break;
        case State::Idle:
            // Once a direction was given, the target stays where SetFaceDirection left it.
            if (_useFaceDirection) _targetFaceDirection = forward;
            break;
    }

    _faceDirection = Vector3::RotateTowards(_faceDirection, _targetFaceDirection,
                                            engine::Time::deltaTime() * faceRotateSpeed, 0.0f);
    const Vector3 up = transform()->up();
    // The look is flattened onto the plane across up, so turning does not tilt the body off the
    // step. If nothing is left of it, the step's rotation set above stays.
    const Vector3 look = up.sqrMagnitude() < std::numeric_limits<float>::min()
                             ? _faceDirection
                             : Vector3::ProjectOnPlane(_faceDirection, up);
    if (!IsZero(look)) transform()->SetRotation(Quaternion::LookRotation(look, up));
}

void CharacterLocomotion::OnDrawGizmos() const {
    const bool isChild = gameObject()->GetComponent<AIChildCharacter>() != nullptr;
    if (!(isChild ? DebugSettings::CharShowChildDebug() : DebugSettings::CharShowMotherDebug())) return;
    const LocoStep& step = *currentStep();
    auto sphereAt = [](const NavFace* face, engine::Color colour) {
        if (face == nullptr) return;
        engine::GizmoRecorder::SetColor(colour);
        engine::GizmoRecorder::DrawSphere(face->worldPosition, kGizmoSphereRadius);
    };
    if (DebugSettings::CharShowCurrentFace())
        sphereAt(step.start.face, engine::Color(0.0f, 0.0f, 1.0f, kGizmoAlpha));
    if (DebugSettings::CharShowNextFace())
        sphereAt(step.end.face, engine::Color(0.0f, 1.0f, 0.0f, kGizmoAlpha));
    if (DebugSettings::CharShowDestinationFace()) sphereAt(GetDestination(), kDestinationColour);
    if (currentFace() != nullptr) {
        engine::GizmoRecorder::SetColor(engine::Color::green);
        engine::GizmoRecorder::DrawLine(transform()->position() + transform()->up(),
                                        step.GetCurrentWorldPosition());
    }
}

// ---- Path --------------------------------------------------------------------------------------------

NavFace* CharacterLocomotion::GetDestination() const {
    return _path.Destination(currentFace());
}

// A character with no path starts at once. One already walking finishes its current step, and only
// what follows is replaced. An empty path is ignored, not taken as an order to stop.
void CharacterLocomotion::QueuePath(const std::vector<AStarPathfinder::PathStep>& newPath) {
    if (newPath.empty() || _missingAnimator) return;
    if (_path.empty()) {
        ForceStateToEnd();
        _path.Begin(newPath);
        ProgressPath();
        return;
    }
    _path.ReplaceAfterCurrent(newPath);
    CharacterMecanimUtility::ResetAnimTrigger(characterAnimator.Get(), CharacterMecanimUtility::idle);
    // Past the half, the animator already has parameters for the old path's next step and must be
    // given new ones; before it, the crossing will do this.
    if (!currentStep()->inFirstHalf()) SetupAnimParamsForNextStep();
}

void CharacterLocomotion::ClearPath() {
    _path.Clear();
}

void CharacterLocomotion::ProgressPath() {
    LocoStep& step = *currentStep();
    const Plan plan = _path.Advance(LocoPath::DoorExitEnd::OriginEdge);
    if (plan.kind == Plan::Kind::EndOfPath) {
        step.SetProgress(1.0f);
        if (_state == State::ProceduralMovement) ForceStateToEnd();
        Stop();
        return;
    }
    if (plan.kind == Plan::Kind::Stop) {
        // A door not entered by its front edge: no state forced, the progress untouched.
        Stop();
        return;
    }
    // BreakPath clears the path, resets the step and goes Idle. The plan is held by value, so it
    // can still be written over the reset step, and leaving Idle then counts as a forced change
    // below.
    if (plan.breakFirst) BreakPath();
    plan.WriteTo(step);
    SetAnimParamsForStep(step);

    // A wolf is moved by speed on stairs and ladders too; other characters only between two flat
    // faces.
    const State next =
        LocoPath::BothFlat(step) || IsWolf() ? State::ProceduralMovement : State::MecanimMovement;
    SetWalk(next == State::ProceduralMovement);
    // A step state still playing belongs to the step that ended; so do the ends of a forced state.
    const bool forced = _state != next;
    if (forced) ForceStateToEnd();
    // If one step state is still playing when the walk changes from animation to speed, one end is
    // still owed, and OnExitCurrentPathStepLocomotion swallows it. Between two steps of the same
    // kind nothing is forced and the count returns to 0.
    _staleStepStateEnds = forced ? _stepStatesPlaying : 0;
    SetState(next);
}

void CharacterLocomotion::Stop() {
    SetWalk(false);
    SetAnimParamsForStopped(*currentStep());
    SetState(State::Idle);
    ClearPath();
}

// Gives up the step as well as the path: the character ends on the face it was leaving, even past
// the half. The stopped parameters are computed before the faces are overwritten, since GoingUp
// needs the broken step's end face.
void CharacterLocomotion::BreakPath() {
    LocoStep& step = *currentStep();
    SetState(State::Idle);
    ClearPath();
    step.SetProgress(0.0f);
    SetAnimParamsForStopped(step);
    SetWalk(false);
    CharacterMecanimUtility::SetAnimTrigger(characterAnimator.Get(), CharacterMecanimUtility::reset);
    step.SetStep(step.start.face, step.start.edge, step.start.face, step.end.edge, 0.0f, 0.5f);
}

// ---- Step states -------------------------------------------------------------------------------------

void CharacterLocomotion::SetRootMotionStateProgress(float normalizedTime) {
    // In the other states progress belongs to Update or to a finished step, and an animation still
    // reporting its time must not overwrite it.
    if (_state != State::MecanimMovement) return;
    LocoStep& step = *currentStep();
    const bool wasInFirstHalf = step.inFirstHalf();
    step.SetProgress(normalizedTime);
    PlaceOnMecanimStep();
    transform()->SetRotation(GetStepRotation(step));
    if (wasInFirstHalf && !step.inFirstHalf()) SetupAnimParamsForNextStep();
}

// The run time is ignored. A count is kept rather than a flag, so that a state starting before the
// previous one has ended is still matched with its own end.
void CharacterLocomotion::OnStartCurrentPathStepLocomotion(float) {
    ++_stepStatesPlaying;
}

void CharacterLocomotion::OnExitCurrentPathStepLocomotion() {
    _stepStatesPlaying = std::max(_stepStatesPlaying - 1, 0);
    if (_staleStepStateEnds > 0) {
        --_staleStepStateEnds;
        return;
    }
    // Only an animator-driven step ends with its state; a procedural one ends by its progress.
    if (_state == State::MecanimMovement) EndStep();
}

// ProgressPath runs first, so the transform is set on the step that follows, or on the current one
// when the walk stops, without waiting for the next Update.
void CharacterLocomotion::EndStep() {
    ProgressPath();
    LocoStep& step = *currentStep();
    transform()->SetPositionAndRotation(
        step.GetCurrentWorldPosition() + GetDepthOffsetFromFace(currentFace()), GetStepRotation(step));
}

// ---- Teleports ---------------------------------------------------------------------------------------

NavEdge* CharacterLocomotion::ChooseEdge(const NavFace* face, const Vector3* forward) {
    // A face without edges gives none. Edge 0 stands until a score beats -1, and only a strictly
    // higher score replaces a choice, so the earlier of two equals wins. With forward (0, 0, 1),
    // an edge toward +x scores 0 and one toward +z scores 1, so the second is taken.
    NavEdge* chosen = face->EdgeCount() > 0 ? face->Edge(0) : nullptr;
    if (forward == nullptr) return chosen;
    float best = -1.0f;
    for (int i = 0; i < face->EdgeCount(); ++i) {
        NavEdge* edge = face->Edge(i);
        const float score = Vector3::Dot(Direction(edge->worldPosition - face->worldPosition), *forward);
        if (score > best) {
            best = score;
            chosen = edge;
        }
    }
    return chosen;
}

void CharacterLocomotion::Teleport(NavFace* destination, Quaternion orientation) {
    const Vector3 forward = orientation * Vector3::forward;
    TeleportFacing(destination, &forward);
}

void CharacterLocomotion::Teleport(NavFace* destination, engine::Transform* facingDir) {
    if (facingDir == nullptr) return TeleportFacing(destination, nullptr);
    const Vector3 forward = facingDir->forward();
    TeleportFacing(destination, &forward);
}

// Builds a step that starts and ends on the same face and edge at progress 0, so the character
// stands at the centre looking toward that edge. A null face changes nothing, not even the path.
// The movement state is left as it was.
void CharacterLocomotion::TeleportFacing(NavFace* destination, const Vector3* forward) {
    if (destination == nullptr) return;
    ClearPath();
    LocoStep& step = *currentStep();
    NavEdge* edge = ChooseEdge(destination, forward);
    step.SetStep(destination, edge, destination, edge, 0.0f, 0.5f);
    const Quaternion rotation = GetStepRotation(step);
    transform()->SetPositionAndRotation(destination->worldPosition, rotation);
    // Facing along the new step at once, not turning there from where the character was.
    _faceDirection = rotation * Vector3::forward;
}

void CharacterLocomotion::TeleportToEdge(NavFace* destination, NavEdge* destinationEdge,
                                         engine::Transform* facingDir) {
    if (destination == nullptr) return;
    ClearPath();
    Vector3 forward;
    if (facingDir != nullptr) forward = facingDir->forward();
    NavEdge* far = ChooseEdge(destination, facingDir != nullptr ? &forward : nullptr);
    LocoStep& step = *currentStep();
    step.SetStepToNavEdge(destination, destinationEdge, destination, far, 0.0f, 0.5f, StepType::StartAtEdge);
    const Quaternion rotation = GetStepRotation(step);
    transform()->SetPositionAndRotation(
        destinationEdge != nullptr ? destinationEdge->worldPosition : destination->worldPosition, rotation);
    _faceDirection = rotation * Vector3::forward;
}

// ---- Facing ------------------------------------------------------------------------------------------

void CharacterLocomotion::SetFaceDirection(Vector3 worldDirection) {
    // While walking, LateUpdate takes the target from the step in each frame, so a direction given
    // then would be lost.
    if (_moving) return;
    _useFaceDirection = false;
    _targetFaceDirection = worldDirection;
}

// ---- Animator parameters -------------------------------------------------------------------------------

void CharacterLocomotion::SetupAnimParamsForNextStep() {
    // Runs at the half, so the animator knows what follows before the current state ends. With
    // nothing left on the path it gets the stopped parameters from a copy of the current step at
    // progress 1, leaving the real step unchanged.
    const LocoStep& step = *currentStep();
    if (const AStarPathfinder::PathStep* next = _path.Next()) {
        _nextStep.SetStep(next->originEdge != nullptr ? next->originEdge->navFace : nullptr, next->originEdge,
                          next->destinationEdge != nullptr ? next->destinationEdge->navFace : nullptr,
                          next->destinationEdge, 0.0f, 0.5f);
        // Only ever set here: the walk flag goes off when a step begins or the walk stops.
        if (LocoPath::BothFlat(_nextStep)) SetWalk(true);
        SetAnimParamsForStep(_nextStep);
    } else {
        _nextStep.SetStep(step.start.face, step.start.edge, step.end.face, step.end.edge, 1.0f, 0.5f);
        SetAnimParamsForStopped(_nextStep);
    }
}

void CharacterLocomotion::SetAnimParamsForStep(const LocoStep& step) {
    CharacterMecanimUtility::SetAnimParamsForStep(characterAnimator.Get(), _stepParams, step, GoingUp(step));
}

void CharacterLocomotion::SetAnimParamsForStopped(const LocoStep& step) {
    CharacterMecanimUtility::SetAnimParamsForStopped(characterAnimator.Get(), _stepParams, step,
                                                     GoingUp(step));
}

void CharacterLocomotion::SetWalk(bool walk) {
    CharacterMecanimUtility::SetWalkAnimParams(characterAnimator.Get(), _walkParams,
                                               LocoWalkAnimParams(walk));
}

void CharacterLocomotion::ForceStateToEnd() {
    CharacterMecanimUtility::JumpToEndOfState(characterAnimator.Get());
}

// ---- Helpers -----------------------------------------------------------------------------------------

void CharacterLocomotion::SetState(State newState) {
    // The idle clock restarts on a change out of a moving state; a second stop while Idle lets it
    // run on. After 2 seconds of Idle it still reads 2 during the first step of a walk, until the
    // next state change.
    if (_state != State::Idle) _timeInIdleState = 0.0f;
    _state = newState;
    // UpdateSaveData and SetFaceDirection rely on this flag, so a state change has to go through
    // here to keep it in line with _state.
    _moving = newState != State::Idle;
}

bool CharacterLocomotion::IsWolf() const {
    return gameObject()->GetComponent<AIWolfCharacter>() != nullptr;
}

void CharacterLocomotion::RegisterType(engine::TypeBuilder<CharacterLocomotion>& builder) {
    builder.Field("characterAnimator", &CharacterLocomotion::characterAnimator)
        .Field("faceRotateSpeed", &CharacterLocomotion::faceRotateSpeed)
        .Field("disableDepthOffset", &CharacterLocomotion::disableDepthOffset)
        .Field("watchAnimationFlag", &CharacterLocomotion::watchAnimationFlag)
        .Field("LinearMoveSpeed", &CharacterLocomotion::LinearMoveSpeed)
        .Method("SetFaceDirection", &CharacterLocomotion::SetFaceDirection, {"worldDirection"});
}
