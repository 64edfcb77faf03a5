#pragma once
// SubtractedCharacterLocomotion: the locomotion of every walking character. A behaviour finds a path
// and hands it to QueuePath; the locomotion walks it one step at a time at a fixed number of steps a
// second, carrying the excess of a frame into the next step. It stops when a link breaks under the step,
// walks door faces edge to edge, keeps the animator's bool flags one step ahead, turns the character
// smoothly toward the step's direction and places it on the step, pulled a little toward the camera.
// The movement is procedural: the animator only plays matching clips and reports how long they are.
//
// Per-frame step: progress and the link check. Late step: turning and placing. Neither allocates: the
// two steps are rewritten in place and the path list keeps its room.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/loco_anim_params.h"
#include "game/characters/loco_path.h"
#include "game/characters/loco_step.h"

namespace engine {
class AnimatorOverrideController;
}

class SubtractedCharacterLocomotion : public BaseCharacterLocomotion {
  public:
    enum class State { Idle = 0, ProceduralMovement = 1 };

    /// Room the path list is made with; a longer path grows it (never in the per-frame steps).
    static constexpr std::size_t kPathCapacity = LocoPath::kCapacity;

    // ---- Designer fields ---------------------------------------------------------------------------
    /// May be none: no notices, no parameter writes, no idle states.
    engine::Ref<engine::Animator> characterAnimator;
    /// Radians a second toward the target direction.
    float faceRotateSpeed = 6.0f;
    /// Debug settings: no depth offset while standing still.
    bool disableDepthOffset = false;
    /// A developer aid; nothing reads it.
    std::string watchAnimationFlag;
    /// Steps a second; each step state's start notice replaces it with 1 / the state's length.
    float moveSpeed = 1.0f;

    /// Where the last step began; diagnostics only.
    engine::Vector3 debugStartPoint;

    SubtractedCharacterLocomotion();

    // ---- Read-only state ---------------------------------------------------------------------------
    State state() const { return _state; }
    /// The next path step as the animator was told of it.
    const LocoStep& nextStep() const { return _nextStep; }
    const LocoStepAnimParams& stepParams() const { return _stepParams; }
    const LocoWalkAnimParams& walkParams() const { return _walkParams; }
    float timeInIdleState() const { return _timeInIdleState; }
    int pathStepsRemaining() const { return _path.remaining(); }
    const std::vector<AStarPathfinder::PathStep>& currentPath() const { return _path.steps(); }
    int pathIndex() const { return _path.index(); }
    engine::Vector3 faceDirection() const { return _faceDirection; }
    engine::Vector3 targetFaceDirection() const { return _targetFaceDirection; }

    // ---- Engine steps ------------------------------------------------------------------------------
    /// Stands the character on the face nearest it, facing its own forward; hears the step states.
    void Start() override;
    /// Advances the step and checks its link.
    void Update() override;
    /// Turns and places the character.
    void LateUpdate() override;
    void OnDestroy() override;
    /// The remaining path steps and the facing arc, in the editor's drawing.
    void OnDrawGizmos() const;

    // ---- Commands ----------------------------------------------------------------------------------
    /// The last path step's face; the face stood on without a path.
    NavFace* GetDestination() const override;
    using BaseCharacterLocomotion::Teleport;
    /// Starts from the edge of the face closest to the orientation's forward.
    void Teleport(NavFace* destination, engine::Quaternion orientation) override;
    /// Starts from the edge closest to the transform's forward, or the face's first edge without one.
    void Teleport(NavFace* destination, engine::Transform* facingDir) override;
    /// Empties the path and stands the character at the face's centre, turned along the step from the
    /// start edge across the face. A face without edges (or no edge) keeps its rotation. The state
    /// stays as it was. No face: nothing.
    void Teleport(NavFace* destFace, NavEdge* startEdge);
    /// Stands the character on the edge, turned along its step into the face; the transform is not used.
    void TeleportToEdge(NavFace* destination, NavEdge* destinationEdge,
                        engine::Transform* facingDir) override;
    /// Copies the steps. The first path starts its first step at once; a path queued while walking
    /// replaces the steps after the one in progress.
    void QueuePath(const std::vector<AStarPathfinder::PathStep>& newPath) override;
    void ClearPath() override;
    void RemovePathStepsNotInProgress() override;
    void RemoveLastPathStep() override;
    /// Sets up the next path step, or stops at the end of the path (the step's progress then reads 1).
    void ProgressPath() override;
    bool FutureStepDestinationIsDoor() const override;

    /// Turn toward the world direction while standing; ignored while moving.
    void SetFaceDirection(engine::Vector3 worldDirection);
    /// Puts the override controller on the animator (which rebinds it).
    void SetAnimationSet(engine::AnimatorOverrideController* overrideController);
    /// Places the character on its step at once.
    void UpdateCharacterPosition();

    /// Moving, and the face is the destination of the step being walked.
    bool CurrentStepDestIsFace(const NavFace* face) const;
    /// Moving, and the face is the origin of the next path step, which is not the path's last.
    bool FutureStepOriginIsFace(const NavFace* face) const;
    /// While moving, sets the current step's progress (clamped to 0..1).
    void ApplyExcessProgress(float excessProgress);
    /// The step state just entered lasts runTime seconds: one step takes one cycle of its clip.
    void OnStartCurrentPathStepLocomotion(float runTime);

    // ---- Step geometry -----------------------------------------------------------------------------
    /// Whether the step between the two edges climbs, as the animator's object sees it; false without
    /// an animator or an edge.
    bool GoingUp(const NavEdge* origin, const NavEdge* dest) const;
    /// The direction the step faces at its progress; snap says to face it at once.
    engine::Vector3 GetStepAnimForwardsDirection(const LocoStep& step,
                                                 bool& shouldFaceTargetDirectionImmediately);
    /// The up the character stands with on the step: the faces' ups blended by its progress.
    static engine::Vector3 GetStepAnimUpDirection(const LocoStep& step);
    /// The direction along a step between two flat faces: from leaving the start face toward
    /// arriving on the end face, blended by its progress (door half-steps go edge to centre).
    static engine::Vector3 FlatStepForwardDirection(const LocoStep& step);
    /// Look rotation along the step's direction with its up; the current rotation when the step has no
    /// direction.
    engine::Quaternion GetCharacterRotationForStep(const LocoStep& step);
    engine::Vector3 GetDepthOffsetForStep(const LocoStep& step) const;
    engine::Vector3 GetDepthOffsetFromFace(const NavFace* face) const;

    static void RegisterType(engine::TypeBuilder<SubtractedCharacterLocomotion>& builder);

  private:
    void SetState(State newState);
    /// The current step ended this frame with `overshoot` progress beyond its end, made at the rate of
    /// its last half; the next step takes it at the rate of its own first half.
    void CarryExcess(float overshoot, float previousRate);
    /// Normal and EndAtEdge steps break when their link does.
    void CheckStep();
    void BreakPath();
    void StopAtEndOfPath();
    void SetupAnimParamsForNextStep();
    void SetAnimParamsForStep(const LocoStep& step);
    void SetAnimParamsForStopped(const LocoStep& step);
    void SetWalk(bool walk);
    /// Passes a diagnostic text to Log when the locomotion switch was on at the start step.
    void Trace(const char* what) const;

    LocoStep _nextStep;
    LocoWalkAnimParams _walkParams;
    LocoStepAnimParams _stepParams;
    State _state = State::Idle;
    LocoPath _path;
    bool _usingExternalFacingDirection = false;
    engine::Vector3 _targetFaceDirection = engine::Vector3::forward;
    engine::Vector3 _faceDirection = engine::Vector3::forward;
    engine::Quaternion _faceRotationForFaceDirection = engine::Quaternion::identity;
    float _timeInIdleState = 0.0f;
    bool _needFaceTargetDirectionInstantlyNextFrame = false;
    /// The animator the start notice was registered with.
    engine::Ref<engine::Animator> _notifiedAnimator;
    bool _showDebug = false;
};
