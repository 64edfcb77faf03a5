/*
 * Walks a character over nav faces and keeps its animator, heading and position in line with the
 * walk. Update moves the progress of the current step, ProgressPath writes the next path step over
 * that same LocoStep object, and LateUpdate turns and places the transform from whatever the step
 * then holds. Past the middle of a step the animator is told of the one to come; it answers
 * through the start notice, which sets the speed. State changes go through SetState, so that
 * _state and _moving agree.
 */
#include "game/characters/subtracted_character_locomotion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/animation/animator_override_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/character_locomotion_util.h"
#include "game/characters/character_mecanim_utility.h"
#include "game/characters/root_motion_notifier.h"
#include "game/devtools/debug_settings.h"
#include "game/devtools/editor_style.h"
#include "game/devtools/gizmo_extensions.h"
#include "game/mechanisms/objects/door.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using FaceType = NavFace::NavFaceType;
using StepType = LocoStep::LocoStepType;

// Shorter vectors count as having no direction. IsZero compares squared lengths, so it squares
// this value too.
constexpr float kDirectionEpsilon = 0.00001f;
/// Facing this close to straight along the up keeps the current forward: there is no heading to take.
constexpr float kAlongUpDot = 0.99f;
constexpr float kArcStartDegrees = -25.0f;
constexpr float kArcEndDegrees = 25.0f;
constexpr float kArcRadius = 0.85f;

// Gives zero instead of dividing by a tiny length, so callers have to test the result with IsZero
// before building a rotation from it.
Vector3 Direction(Vector3 v) {
    const float length = v.magnitude();
    return length > kDirectionEpsilon ? v / length : Vector3::zero;
}

bool IsZero(Vector3 v) {
    return v.sqrMagnitude() < kDirectionEpsilon * kDirectionEpsilon;
}

bool IsType(const NavFace* face, FaceType type) {
    return face != nullptr && face->navFaceType == type;
}

/// A missing edge stands at its face's centre, so directions through it read zero.
Vector3 EdgeOr(const NavEdge* edge, const NavFace* face) {
    if (edge != nullptr) return edge->worldPosition;
    return face != nullptr ? face->worldPosition : Vector3::zero;
}

Vector3 FaceCentre(const NavFace* face) {
    return face != nullptr ? face->worldPosition : Vector3::zero;
}

Vector3 EdgeForward(const NavEdge* edge) {
    return edge != nullptr ? edge->worldForward : Vector3::zero;
}

}  // namespace

SubtractedCharacterLocomotion::SubtractedCharacterLocomotion() = default;

// ---- Engine steps --------------------------------------------------------------------------------------

void SubtractedCharacterLocomotion::Start() {
    // Read once: the preference read builds its key, and the texts come from the per-frame step.
    _showDebug = DebugSettings::CharShowLocomotionDebug();

    // Stays null without a nav service. Teleport then does nothing and the character is unplaced:
    // LateUpdate returns early until a later teleport supplies a face.
    NavFace* face = nullptr;
    if (engine::Ref<NavService> service = NavService::Instance())
        face = service->GetNavClosestToWorldPoint(transform()->position());
    Teleport(face, transform());

    if (engine::Animator* animator = characterAnimator.Get()) {
        RootMotionNotifier::RegisterStartDelegate(
            animator, this, [this](float runTime) { OnStartCurrentPathStepLocomotion(runTime); });
        // Remembered apart from the designer field, which may point to another animator by the
        // time OnDestroy runs.
        _notifiedAnimator = characterAnimator;
    }
}

// The notice captures this, so it has to be gone from the process-wide map before the object is.
void SubtractedCharacterLocomotion::OnDestroy() {
    if (engine::Animator* animator = _notifiedAnimator.Get())
        RootMotionNotifier::UnRegisterStartDelegate(animator, this);
    _notifiedAnimator = engine::Ref<engine::Animator>();
}

void SubtractedCharacterLocomotion::Update() {
    // A reference to the object that ProgressPath rewrites in place: after that call the same name
    // reads the new step. The half is noted first because the test at the end compares it with the
    // half reached.
    LocoStep& step = *currentStep();
    const bool wasInFirstHalf = step.inFirstHalf();
    const float dt = engine::Time::deltaTime();

    if (_state == State::ProceduralMovement) {
        const float rate = LocoPath::HalfRate(step);
        // Kept unclamped so the part beyond 1 can be carried over. With progress 0.95, moveSpeed
        // 1, a frame of 0.1 s and rate 1, s is 1.05: the step is set to 1 and 0.05 is left for the
        // next one.
        const float s = step.progress + moveSpeed * dt * rate;
        step.SetProgress(std::clamp(s, 0.0f, 1.0f));
        CheckStep();
        // The state is tested again because CheckStep may have broken the path and gone idle;
        // advancing then would act on a path that was just cleared.
        if (s >= 1.0f && _state == State::ProceduralMovement) {
            ProgressPath();
            debugStartPoint = step.GetCurrentWorldPosition();
            // ProgressPath may have stopped the character, and a stopped step must not be pushed
            // forward by the leftover.
            if (_moving) {
                CarryExcess(s - 1.0f, rate);
                // The link check above looked at the step that ended; the one just begun has not
                // been checked yet.
                CheckStep();
            }
        }
    } else {
        _timeInIdleState += dt;
    }

    // True in the frame that crosses the middle of a step, which gives the animator the second
    // half to prepare its next state. A frame that starts in the second half and runs on into a
    // new step does not trigger it, since ProgressPath has already written that step's parameters.
    if (wasInFirstHalf && !step.inFirstHalf()) SetupAnimParamsForNextStep();
}

void SubtractedCharacterLocomotion::CarryExcess(float overshoot, float previousRate) {
    // The overshoot was walked at the rate of the half that ended; the new half may run at another.
    // Clamped, so a frame longer than a whole step ends the new step at most (it moves on next frame).
    const float carried = overshoot * LocoPath::HalfRate(*currentStep()) / previousRate;
    // For example, an overshoot of 0.06 made at rate 1 becomes 0.12 when the new half runs at rate
    // 2: the same time, at the new pace. The previous rate is a divisor and must not be zero.
    currentStep()->SetProgress(std::clamp(carried, 0.0f, 1.0f));
}

// Called only while walking, so a link that breaks near a standing character does not disturb it.
void SubtractedCharacterLocomotion::CheckStep() {
    if (currentStep()->locoStepType == StepType::StartAtEdge) return;
    if (CharacterLocomotionUtil::IsCharacterLinkBroken(this)) BreakPath();
}

void SubtractedCharacterLocomotion::LateUpdate() {
    LocoStep& step = *currentStep();
    NavFace* face = currentFace();
    if (face == nullptr) return;  // Not placed yet.

    bool snap = false;
    // A standing character with a direction from SetFaceDirection skips this block and keeps its
    // stored target; a walking one takes its heading from the step.
    if (_moving || !_usingExternalFacingDirection) {
        const Vector3 forward = GetStepAnimForwardsDirection(step, snap);
        // A step without a direction, such as one whose edges are missing, leaves the last target
        // in force.
        if (!IsZero(forward)) _targetFaceDirection = forward;
        // Stored together with the target, so the correction below is the identity while both are
        // refreshed every frame. When they are not, a face that has since turned by 90 degrees
        // turns the target by the same 90 degrees.
        _faceRotationForFaceDirection = face->worldRotation;
    }

    // The target turns with the face when a mechanism turns it.
    const Vector3 target =
        (face->worldRotation * Quaternion::Inverse(_faceRotationForFaceDirection)) * _targetFaceDirection;
    // Taken from the step's progress, so the body tilts gradually between two faces whose ups
    // differ.
    const Vector3 up = GetStepAnimUpDirection(step);
    if (!snap) {
        const Vector3 flat = up.sqrMagnitude() < std::numeric_limits<float>::min()
                                 ? target
                                 : Vector3::ProjectOnPlane(target, up);
        // The turn is limited by time: at 6 radians a second and a frame of 1/60 s it is 0.1
        // radian, about 6 degrees, so facing about takes roughly half a second.
        if (!IsZero(flat))
            _faceDirection = Vector3::RotateTowards(_faceDirection, flat,
                                                    engine::Time::deltaTime() * faceRotateSpeed, 0.0f);
    } else {
        // The snap skips both the flattening and the limit; the look direction is still flattened
        // against the up below.
        _faceDirection = target;
    }

    // The current forward is the fallback for a facing that is nearly parallel to the up or
    // vanishes when projected, where a look rotation would have no defined heading.
    Vector3 look = transform()->forward();
    if (std::fabs(Vector3::Dot(up, _faceDirection)) < kAlongUpDot) {
        const Vector3 projected = Vector3::ProjectOnPlane(_faceDirection, up);
        if (!IsZero(projected)) look = projected;
    }
    if (!IsZero(look)) transform()->SetRotation(Quaternion::LookRotation(look, up));
    UpdateCharacterPosition();
}

void SubtractedCharacterLocomotion::OnDrawGizmos() const {
    engine::GizmoRecorder::SetColor(EditorStyle::Colour::BlueLink);
    const std::vector<AStarPathfinder::PathStep>& steps = _path.steps();
    // The index is raised to 0 before the cast, because a negative one would become a huge
    // unsigned number and no step would be drawn.
    for (std::size_t i = static_cast<std::size_t>(std::max(_path.index(), 0)); i < steps.size(); ++i) {
        const AStarPathfinder::PathStep& pathStep = steps[i];
        if (pathStep.originEdge == nullptr || pathStep.destinationEdge == nullptr) continue;
        engine::GizmoRecorder::DrawLine(FaceCentre(pathStep.originEdge->navFace),
                                        FaceCentre(pathStep.destinationEdge->navFace));
    }
    GizmoExtensions::DrawExpandingCircleSegmentXZ(transform()->position(), transform()->rotation(),
                                                  kArcStartDegrees, kArcEndDegrees, kArcRadius);
}

// ---- Path --------------------------------------------------------------------------------------------

NavFace* SubtractedCharacterLocomotion::GetDestination() const {
    return _path.Destination(currentFace());
}

// An empty path is ignored and does not stop a walk in progress. With no path present, the first
// step is set up within this call, not at the next Update.
void SubtractedCharacterLocomotion::QueuePath(const std::vector<AStarPathfinder::PathStep>& newPath) {
    if (newPath.empty()) return;
    Trace("QueuePath");
    if (_path.empty()) {
        _path.Begin(newPath);
        ProgressPath();
        return;
    }
    _path.ReplaceAfterCurrent(newPath);
    // A pending idle trigger would otherwise stay set in the animator and could pull it out of the
    // walk that now continues.
    CharacterMecanimUtility::ResetAnimTrigger(characterAnimator.Get(), CharacterMecanimUtility::idle);
    // Update announces the next step once, when the middle is crossed. Past that point the
    // animator has been told of the old follow-up or of a stop, so it is told again here; in the
    // first half Update will still do it.
    if (!currentStep()->inFirstHalf()) SetupAnimParamsForNextStep();
}

void SubtractedCharacterLocomotion::ClearPath() {
    // Only the list is emptied. State and current step stay, so a walking character goes on with
    // the step under way.
    _path.Clear();
}

void SubtractedCharacterLocomotion::RemovePathStepsNotInProgress() {
    _path.RemoveStepsNotInProgress();
}

void SubtractedCharacterLocomotion::RemoveLastPathStep() {
    _path.RemoveLast();
}

void SubtractedCharacterLocomotion::ProgressPath() {
    LocoStep& step = *currentStep();
    const LocoPath::Plan plan = _path.Advance(LocoPath::DoorExitEnd::DestinationEdge);
    if (plan.kind == LocoPath::Plan::Kind::EndOfPath) {
        // At progress 1 the character stands at the end of its last step. The Stop plan below
        // leaves the progress as it is.
        step.SetProgress(1.0f);
        StopAtEndOfPath();
        return;
    }
    if (plan.kind == LocoPath::Plan::Kind::Stop) {
        StopAtEndOfPath();
        return;
    }
    // The break has to come before the write: it rewrites the same step to stay on its start face,
    // which would wipe out the planned one.
    if (plan.breakFirst) BreakPath();
    plan.WriteTo(step);

    SetAnimParamsForStep(step);
    SetWalk(LocoPath::BothFlat(step));
    // The next step's state begins in this frame's animator update.
    if (_moving) CharacterMecanimUtility::JumpToEndOfState(characterAnimator.Get());
    // Set last, because the test above needs the old value of _moving. A first step from standing,
    // or one after a break, therefore does not jump the animator to the end of its state.
    SetState(State::ProceduralMovement);
}

// The step itself is not touched, so the character stays where that step's progress puts it,
// whereas BreakPath takes it back to the step's start.
void SubtractedCharacterLocomotion::StopAtEndOfPath() {
    SetWalk(false);
    SetAnimParamsForStopped(*currentStep());
    SetState(State::Idle);
    ClearPath();
}

void SubtractedCharacterLocomotion::BreakPath() {
    Trace("BreakPath");
    LocoStep& step = *currentStep();
    SetState(State::Idle);
    ClearPath();
    // Reset before the stopped parameters are worked out, so that they describe the start of the
    // step, where the character will stand.
    step.SetProgress(0.0f);
    SetAnimParamsForStopped(step);
    SetWalk(false);
    CharacterMecanimUtility::SetAnimTrigger(characterAnimator.Get(), CharacterMecanimUtility::reset);
    // Both ends become the start face, so the step no longer refers to the face beyond the broken
    // link. The next LateUpdate places the character from this step.
    step.SetStep(step.start.face, step.start.edge, step.start.face, step.end.edge, 0.0f, 0.5f);
}

bool SubtractedCharacterLocomotion::FutureStepDestinationIsDoor() const {
    // The path does not hold the walking state, so these three queries pass _moving along.
    return _path.FutureStepDestinationIsDoor(_moving);
}

bool SubtractedCharacterLocomotion::CurrentStepDestIsFace(const NavFace* face) const {
    return _path.CurrentStepDestIsFace(face, _moving);
}

bool SubtractedCharacterLocomotion::FutureStepOriginIsFace(const NavFace* face) const {
    return _path.FutureStepOriginIsFace(face, _moving);
}

void SubtractedCharacterLocomotion::ApplyExcessProgress(float excessProgress) {
    // Sets progress only: neither the link check nor the half-way message to the animator runs
    // from here.
    if (_moving) currentStep()->SetProgress(std::clamp(excessProgress, 0.0f, 1.0f));
}

void SubtractedCharacterLocomotion::OnStartCurrentPathStepLocomotion(float runTime) {
    // A state of no length would make the walk infinitely fast.
    if (!(runTime > 0.0f)) return;
    // A clip of 0.5 s gives 2 steps a second, or 1/30 of a step in a frame of 1/60 s at rate 1.
    // The negated test above also turns away a runTime that is not a number, which a plain
    // comparison with zero would let through.
    moveSpeed = 1.0f / runTime;
}

// ---- Teleports ---------------------------------------------------------------------------------------

void SubtractedCharacterLocomotion::Teleport(NavFace* destination, Quaternion orientation) {
    if (destination == nullptr) return;
    Teleport(destination, destination->GetEdgeClosestToDirection(orientation * Vector3::forward));
}

void SubtractedCharacterLocomotion::Teleport(NavFace* destination, engine::Transform* facingDir) {
    if (destination == nullptr) return;
    // Stays null for a face without edges when no transform is given; the edge overload then uses
    // the face's centre alone.
    NavEdge* startEdge = nullptr;
    if (facingDir != nullptr)
        startEdge = destination->GetEdgeClosestToDirection(facingDir->forward());
    else if (destination->EdgeCount() > 0)
        startEdge = destination->Edge(0);
    Teleport(destination, startEdge);
}

void SubtractedCharacterLocomotion::Teleport(NavFace* destFace, NavEdge* startEdge) {
    if (destFace == nullptr) return;
    Trace("Teleport");
    // Emptied before the step is rewritten, so no step of the old path can follow on from the new
    // place.
    ClearPath();
    LocoStep& step = *currentStep();
    Quaternion rotation = transform()->rotation();
    if (startEdge == nullptr) {
        // No edge to start from: a single-face step at the centre, the rotation kept.
        step.SetStep(destFace, nullptr, destFace, nullptr, 0.0f, 0.5f);
    } else {
        // Points from the start edge over the centre, so the closest edge in that direction lies
        // across the face. With the edge at x = 1 and the centre at x = 0, d is (-1, 0, 0) and the
        // edge on the negative x side is chosen.
        const Vector3 d = Direction(destFace->worldPosition - startEdge->worldPosition);
        NavEdge* throughEdge = destFace->GetEdgeClosestToDirection(d);
        step.SetStep(destFace, startEdge, destFace, throughEdge, 0.0f, 0.5f);
        // Happens on a face with a single edge, for instance. Leaving and arriving through one
        // edge are exact opposites, which gives no usable heading to blend, so d is used directly,
        // and a zero d keeps the rotation.
        if (throughEdge == startEdge) {
            if (!IsZero(d)) rotation = Quaternion::LookRotation(d, destFace->worldUp);
        } else {
            rotation = GetCharacterRotationForStep(step);
        }
    }
    // Placed without the depth offset; LateUpdate places the character again with it.
    transform()->SetPositionAndRotation(destFace->worldPosition, rotation);
    // Without this the next LateUpdate would begin turning from the heading held before the
    // teleport.
    _faceDirection = rotation * Vector3::forward;

    // The pose is chosen by face type and played directly, so a character put on a ladder does not
    // wait in the flat idle. The state names must exist in the animator's controller.
    if (engine::Animator* animator = characterAnimator.Get()) {
        if (destFace->navFaceType == FaceType::Ladder)
            animator->Play("LadderUpIdle");
        else if (destFace->navFaceType == FaceType::Stairs)
            animator->Play("StairsUpIdle");
        else
            animator->Play("Idle");
    }
}

void SubtractedCharacterLocomotion::TeleportToEdge(NavFace* destination, NavEdge* destinationEdge,
                                                   engine::Transform*) {
    if (destination == nullptr) return;
    if (destinationEdge == nullptr) {
        // The cast picks the edge overload; a bare nullptr would fit the transform overload
        // equally well.
        Teleport(destination, static_cast<NavEdge*>(nullptr));
        return;
    }
    Trace("TeleportToEdge");
    ClearPath();
    LocoStep& step = *currentStep();
    // Both ends are the same face and edge. The StartAtEdge type makes the heading run from the
    // edge to the centre and exempts the step from the link check.
    step.SetStepToNavEdge(destination, destinationEdge, destination, destinationEdge, 0.0f, 0.5f,
                          StepType::StartAtEdge);
    // The rotation is computed from the step just written, so this has to follow the rewrite.
    transform()->SetPositionAndRotation(destinationEdge->worldPosition, GetCharacterRotationForStep(step));
}

// ---- Facing and placing --------------------------------------------------------------------------------

void SubtractedCharacterLocomotion::SetFaceDirection(Vector3 worldDirection) {
    if (_moving) return;
    _targetFaceDirection = worldDirection;
    // From here on a standing LateUpdate leaves the target alone. Walking still overwrites it with
    // the step's direction.
    _usingExternalFacingDirection = true;
    const NavFace* face = currentFace();
    _faceRotationForFaceDirection = face != nullptr ? face->worldRotation : Quaternion::identity;
}

void SubtractedCharacterLocomotion::SetAnimationSet(engine::AnimatorOverrideController* overrideController) {
    if (engine::Animator* animator = characterAnimator.Get())
        animator->SetRuntimeAnimatorController(overrideController);
}

void SubtractedCharacterLocomotion::UpdateCharacterPosition() {
    const LocoStep& step = *currentStep();
    // A character not yet placed has nowhere to stand.
    if (step.start.face == nullptr) return;
    // A walking character's offset depends on both faces of the step, a standing one's on its own
    // face alone.
    const Vector3 offset = _moving ? GetDepthOffsetForStep(step) : GetDepthOffsetFromFace(currentFace());
    transform()->SetPosition(step.GetCurrentWorldPosition() + offset);
}

bool SubtractedCharacterLocomotion::GoingUp(const NavEdge* origin, const NavEdge* dest) const {
    const engine::Animator* animator = characterAnimator.Get();
    if (animator == nullptr || origin == nullptr || dest == nullptr || origin->navFace == nullptr ||
        dest->navFace == nullptr)
        return false;
    // The face centres are compared in the animator object's own space, so their rise is measured
    // along the character's up when it is tilted.
    const engine::Transform* frame = animator->transform();
    const float faceRise = frame->InverseTransformPoint(dest->navFace->worldPosition).y -
                           frame->InverseTransformPoint(origin->navFace->worldPosition).y;
    const float edgeRise = dest->worldPosition.y - origin->worldPosition.y;
    // What the edges rise by is taken off the rise of the faces: 1 less 0.4 is 0.6, so up; -1 less
    // -0.4 is -0.6, so down. Level counts as up, since 0 passes the test.
    return faceRise - edgeRise >= 0.0f;
}

Vector3 SubtractedCharacterLocomotion::GetStepAnimForwardsDirection(
    const LocoStep& step, bool& shouldFaceTargetDirectionImmediately) {
    shouldFaceTargetDirectionImmediately = false;
    // Consumes the request left by an earlier call, so this method changes state and each call
    // counts. It runs ahead of the flat-step return, so the snap also reaches a flat step that
    // follows a ladder.
    if (_needFaceTargetDirectionInstantlyNextFrame) {
        shouldFaceTargetDirectionImmediately = true;
        _needFaceTargetDirectionInstantlyNextFrame = false;
    }
    const NavFace* startFace = step.start.face;
    const NavFace* endFace = step.end.face;
    const NavEdge* startEdge = step.start.edge;
    const NavEdge* endEdge = step.end.edge;
    const bool startsAtEdge = step.locoStepType == StepType::StartAtEdge;
    const bool endsAtEdge = step.locoStepType == StepType::EndAtEdge;

    if (LocoPath::BothFlat(step)) return FlatStepForwardDirection(step);
    // Normally the walk leaves from the centre to the edge: centre (0, 0, 0) and edge (1, 0, 0)
    // give (1, 0, 0). A step starting at its edge runs the other way, giving (-1, 0, 0). Arriving
    // mirrors this.
    const Vector3 leaving = startsAtEdge ? FaceCentre(startFace) - EdgeOr(startEdge, startFace)
                                         : EdgeOr(startEdge, startFace) - FaceCentre(startFace);
    const Vector3 arriving = endsAtEdge ? EdgeOr(endEdge, endFace) - FaceCentre(endFace)
                                        : FaceCentre(endFace) - EdgeOr(endEdge, endFace);

    const bool up = GoingUp(startEdge, endEdge);
    // Without an end face the whole step uses the start face's rule, so the second branch can rely
    // on the end face being there.
    const bool firstHalf = step.inFirstHalf() || endFace == nullptr;
    Vector3 direction;
    // Ladders and stairs take the edge's forward, other faces the line between centre and edge.
    // The sign differs between the two halves so that edges facing each other agree: climbing a
    // ladder with a start forward of (0, 0, 1) and an end forward of (0, 0, -1) gives (0, 0, 1) in
    // both.
    if (firstHalf) {
        if (IsType(startFace, FaceType::Ladder))
            direction = up ? EdgeForward(startEdge) : -EdgeForward(startEdge);
        else if (IsType(startFace, FaceType::Stairs))
            direction = EdgeForward(startEdge);
        else
            direction = leaving;
    } else {
        if (IsType(endFace, FaceType::Ladder))
            direction = up ? -EdgeForward(endEdge) : EdgeForward(endEdge);
        else if (IsType(endFace, FaceType::Stairs))
            direction = -EdgeForward(endEdge);
        else
            direction = arriving;
    }
    direction = Direction(direction);

    const bool entering =
        startFace != nullptr && !IsType(startFace, FaceType::Ladder) && IsType(endFace, FaceType::Ladder);
    const bool leavingLadder =
        IsType(startFace, FaceType::Ladder) && endFace != nullptr && !IsType(endFace, FaceType::Ladder);
    // Only the half spent off the ladder is reversed; the ladder half already has its sign from
    // the branches above. Walking along (1, 0, 0) onto a ladder that leads down thus faces (-1, 0,
    // 0). A standing character is left out, so it never snaps here.
    if (_moving && !up && (entering || leavingLadder)) {
        // Going down a ladder the character turns its back to it at once, this frame and the next.
        if ((entering && step.inFirstHalf()) || (leavingLadder && !step.inFirstHalf()))
            direction = -direction;
        shouldFaceTargetDirectionImmediately = true;
        // Keeps the snap alive for one more frame, which covers the change to the following step,
        // where these conditions may no longer hold.
        _needFaceTargetDirectionInstantlyNextFrame = true;
    }
    return direction;
}

Vector3 SubtractedCharacterLocomotion::FlatStepForwardDirection(const LocoStep& step) {
    const NavFace* startFace = step.start.face;
    const NavFace* endFace = step.end.face;
    const NavEdge* startEdge = step.start.edge;
    const NavEdge* endEdge = step.end.edge;
    const Vector3 leaving = step.locoStepType == StepType::StartAtEdge
                                ? FaceCentre(startFace) - EdgeOr(startEdge, startFace)
                                : EdgeOr(startEdge, startFace) - FaceCentre(startFace);
    const Vector3 arriving = step.locoStepType == StepType::EndAtEdge
                                 ? EdgeOr(endEdge, endFace) - FaceCentre(endFace)
                                 : FaceCentre(endFace) - EdgeOr(endEdge, endFace);
    // On a straight walk both directions match and the heading holds. At a corner from (1, 0, 0)
    // to (0, 0, 1), progress 0.5 gives 45 degrees, about (0.71, 0, 0.71). Both are normalised
    // first, so unequal distances to the edges do not skew the blend.
    return Direction(Vector3::Slerp(Direction(leaving), Direction(arriving), step.progress));
}

Vector3 SubtractedCharacterLocomotion::GetStepAnimUpDirection(const LocoStep& step) {
    const NavFace* startFace = step.start.face;
    const NavFace* endFace = step.end.face;
    // Stands when the step has no face at either end; with one face, that face's up is used
    // without blending.
    Vector3 up = Vector3::up;
    if (startFace != nullptr && endFace != nullptr)
        up = Vector3::Slerp(startFace->worldUp, endFace->worldUp, step.progress);
    else if (startFace != nullptr)
        up = startFace->worldUp;
    else if (endFace != nullptr)
        up = endFace->worldUp;
    // A face not yet posed has no up.
    return IsZero(up) ? Vector3::up : up;
}

Quaternion SubtractedCharacterLocomotion::GetCharacterRotationForStep(const LocoStep& step) {
    // The snap request is dropped, because the teleports that call this apply the rotation at once
    // anyway.
    bool snap = false;
    const Vector3 forward = GetStepAnimForwardsDirection(step, snap);
    if (IsZero(forward)) return transform()->rotation();
    return Quaternion::LookRotation(forward, GetStepAnimUpDirection(step));
}

Vector3 SubtractedCharacterLocomotion::GetDepthOffsetForStep(const LocoStep& step) const {
    // Each face is asked with the other one as its neighbour, so the two results belong to this
    // pair of faces.
    const float a = CharacterLocomotionUtil::CalculateDepthOffsetOfFace(step.start.face, true, step.end.face);
    const float b = CharacterLocomotionUtil::CalculateDepthOffsetOfFace(step.end.face, true, step.start.face);
    // The offset switches without blending, and the smaller one is favoured. From 0.2 to 0.5 it
    // stays 0.2 up to and including the middle, then becomes 0.5; from 0.5 to 0.2 it is 0.5 only
    // at progress 0 and 0.2 from then on.
    float offset;
    if (b > a)
        offset = step.progress <= 0.5f ? a : b;
    else
        offset = step.progress <= 0.0f ? a : b;
    return CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(offset);
}

Vector3 SubtractedCharacterLocomotion::GetDepthOffsetFromFace(const NavFace* face) const {
    // Checked only here, so the switch has no effect on a walking character, whose offset comes
    // from the step.
    if (disableDepthOffset) return Vector3::zero;
    return CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(
        CharacterLocomotionUtil::CalculateDepthOffsetOfFace(face, true, nullptr));
}

// ---- Animator parameters -------------------------------------------------------------------------------

void SubtractedCharacterLocomotion::SetupAnimParamsForNextStep() {
    const LocoStep& step = *currentStep();
    // Written into _nextStep, so the step being walked is not disturbed. ProgressPath writes the
    // parameters again when the step really begins, since its plan may differ from the plain path
    // step.
    if (const AStarPathfinder::PathStep* nextPathStep = _path.Next()) {
        const AStarPathfinder::PathStep& next = *nextPathStep;
        _nextStep.SetStep(next.originEdge != nullptr ? next.originEdge->navFace : nullptr, next.originEdge,
                          next.destinationEdge != nullptr ? next.destinationEdge->navFace : nullptr,
                          next.destinationEdge, 0.0f, 0.5f);
        SetWalk(LocoPath::BothFlat(_nextStep));
        SetAnimParamsForStep(_nextStep);
    } else {
        // With nothing to follow, the current ends are copied and the animator is prepared for
        // standing there. The walk flag is left on until StopAtEndOfPath, as half a step is still
        // to be walked.
        _nextStep.SetStep(step.start.face, step.start.edge, step.end.face, step.end.edge, 1.0f, 0.5f);
        SetAnimParamsForStopped(_nextStep);
    }
    Trace("SetupAnimParamsForNextStep");
}

void SubtractedCharacterLocomotion::SetAnimParamsForStep(const LocoStep& step) {
    CharacterMecanimUtility::SetAnimParamsForStep(characterAnimator.Get(), _stepParams, step,
                                                  GoingUp(step.start.edge, step.end.edge));
}

void SubtractedCharacterLocomotion::SetAnimParamsForStopped(const LocoStep& step) {
    CharacterMecanimUtility::SetAnimParamsForStopped(characterAnimator.Get(), _stepParams, step,
                                                     GoingUp(step.start.edge, step.end.edge));
}

void SubtractedCharacterLocomotion::SetWalk(bool walk) {
    CharacterMecanimUtility::SetWalkAnimParams(characterAnimator.Get(), _walkParams,
                                               LocoWalkAnimParams(walk));
}

// ---- Helpers -----------------------------------------------------------------------------------------

void SubtractedCharacterLocomotion::SetState(State newState) {
    // Tests the state being left. After 3 s of idling the value still reads 3 when a walk begins,
    // and is cleared by the next call made while walking. Going from Idle to Idle, as a break
    // while standing does, keeps the count.
    if (_state != State::Idle) _timeInIdleState = 0.0f;
    if (_state != newState) Trace(newState == State::Idle ? "State Idle" : "State ProceduralMovement");
    _state = newState;
    // Kept equal to the state here; ProgressPath, the offsets and the path queries read this flag
    // instead of the state.
    _moving = newState != State::Idle;
}

void SubtractedCharacterLocomotion::Trace(const char* what) const {
    // Tested before the text is joined, so the calls on the per-frame path build no string while
    // the switch is off.
    if (!_showDebug) return;
    Log(std::string("SubtractedCharacterLocomotion ") + what, this);
}

// The names are plain text, separate from the members they bind, so renaming a member does not
// change the registered name.
void SubtractedCharacterLocomotion::RegisterType(
    engine::TypeBuilder<SubtractedCharacterLocomotion>& builder) {
    builder.Field("characterAnimator", &SubtractedCharacterLocomotion::characterAnimator)
        .Field("faceRotateSpeed", &SubtractedCharacterLocomotion::faceRotateSpeed)
        .Field("disableDepthOffset", &SubtractedCharacterLocomotion::disableDepthOffset)
        .Field("watchAnimationFlag", &SubtractedCharacterLocomotion::watchAnimationFlag)
        .Field("moveSpeed", &SubtractedCharacterLocomotion::moveSpeed)
        .Method("SetAnimationSet", &SubtractedCharacterLocomotion::SetAnimationSet, {"overrideController"})
        .Method("UpdateCharacterPosition", &SubtractedCharacterLocomotion::UpdateCharacterPosition);
}
