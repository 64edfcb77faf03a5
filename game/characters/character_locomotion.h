#pragma once
// CharacterLocomotion: the older, stepped animator locomotion. It walks a path as the walking
// locomotion does (the same path list, door half-steps, animator flags and breaking, shared through
// LocoPath and CharacterMecanimUtility), but moves steps between flat faces procedurally at a fixed
// number of steps a second and lets the animator drive steps that touch stairs or ladders: the step
// state's normalised time becomes the step's progress while the character is held at the face with a
// root offset, and the step ends when the animator leaves that state. The character turns toward the
// forward of the step's rotation, recomputed every frame.
//
// Per-frame step: progress, placing and the link check. Late step: turning. Neither allocates.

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

class NavEdge;
class NavFace;

namespace engine {
class Transform;
}

class CharacterLocomotion : public BaseCharacterLocomotion {
  public:
    enum class State { Idle = 0, MecanimMovement = 1, ProceduralMovement = 2 };

    static constexpr std::size_t kPathCapacity = LocoPath::kCapacity;

    // ---- Designer fields ---------------------------------------------------------------------------
    /// Required: without one the start step logs an error and the locomotion stays idle.
    engine::Ref<engine::Animator> characterAnimator;
    /// Radians a second toward the target direction.
    float faceRotateSpeed = 6.0f;
    /// Debug settings: no depth offset while standing still.
    bool disableDepthOffset = false;
    /// A developer aid; nothing reads it.
    std::string watchAnimationFlag;
    /// Steps a second of procedural movement.
    float LinearMoveSpeed = 0.3f;

    CharacterLocomotion() = default;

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
    /// True until SetFaceDirection is first used: a standing character then faces along its step.
    bool useFaceDirection() const { return _useFaceDirection; }

    // ---- Engine steps ------------------------------------------------------------------------------
    /// Stands the character on the face nearest it and hears the animator's step states.
    void Start() override;
    /// Advances a procedural step, places the character and checks its link.
    void Update() override;
    /// Turns the character.
    void LateUpdate() override;
    void OnDestroy() override;
    /// With the character kind's debug switch on: its step's faces, its destination and a line to the
    /// step, in the editor's drawing.
    void OnDrawGizmos() const;

    // ---- Commands ----------------------------------------------------------------------------------
    /// The last path step's face; the face stood on without a path.
    NavFace* GetDestination() const override;
    using BaseCharacterLocomotion::Teleport;
    /// As Teleport(face, facingDir), facing the orientation's forward; a door's replay exit and a
    /// restored record come this way.
    void Teleport(NavFace* destination, engine::Quaternion orientation) override;
    /// Empties the path and stands the character at the face's centre on a step through the edge that
    /// lies most along the transform's forward (the face's first edge without one). The state stays as
    /// it was and no animator state is played. No face: nothing.
    void Teleport(NavFace* destination, engine::Transform* facingDir) override;
    /// Empties the path and stands the character on the edge, stepping across the face toward the edge
    /// chosen as by Teleport. No face: nothing.
    void TeleportToEdge(NavFace* destination, NavEdge* destinationEdge,
                        engine::Transform* facingDir) override;
    /// Copies the steps. The first path ends the animator's state and starts its first step at once; a
    /// path queued while walking replaces the steps after the one in progress. Ignored once the start
    /// step found no animator.
    void QueuePath(const std::vector<AStarPathfinder::PathStep>& newPath) override;
    void ClearPath() override;
    /// Sets up the next path step, procedural between flat faces (or for a wolf) and animator-driven
    /// otherwise, or stops at the end of the path (the step's progress then reads 1).
    void ProgressPath() override;

    /// The normalised time of the step state playing, unclamped; only an animator-driven step takes it.
    virtual void SetRootMotionStateProgress(float normalizedTime);
    /// A step state has ended: the step in progress ends, unless the state belonged to a step that has
    /// ended already (the state forced to its end as a step began) or the step is procedural.
    void OnExitCurrentPathStepLocomotion();
    /// A step state has begun; from now on its end is the step's end.
    void OnStartCurrentPathStepLocomotion(float runTime);
    /// Turn toward the world direction while standing; ignored while moving. From then on a standing
    /// character no longer faces along its step.
    void SetFaceDirection(engine::Vector3 worldDirection);

    // ---- Step geometry -----------------------------------------------------------------------------
    /// The step climbs (or stays level) as seen in the animator's space (world space without one):
    /// the destination face's centre is not below the origin's. False without either face.
    static bool GoingUp(const engine::Transform* animatorSpace, const NavFace* origin, const NavFace* dest);
    /// Where the animator-driven character stands relative to the end face's centre: zero in the first
    /// half; in the second half at the end edge, half an edge forward off stairs and flat faces and half
    /// an edge up (climbing) or down off stairs and ladders. Zero without an end edge or face.
    static engine::Vector3 GetRootOffset(const LocoStep& step, bool goingUp);
    /// The direction the character faces along the step: as the walking locomotion between two flat
    /// faces; otherwise out of the start face in the first half and into the end face in the second,
    /// along the stairs' or ladder's edge where the half is on one. Zero without a start edge in the
    /// first half, (0, 0, 1) without an end edge in the second.
    static engine::Vector3 GetStepForwardDirection(const LocoStep& step);
    /// Look rotation along the step's direction with the step's up; the current rotation when the step
    /// has no direction.
    engine::Quaternion GetStepRotation(const LocoStep& step) const;
    /// Whether the step climbs, in the animator's space.
    bool GoingUp(const LocoStep& step) const;
    /// The offset of a standing character: zero when disabled, else the face's manual offset or its
    /// edges' largest pull, along the camera's forward.
    engine::Vector3 GetDepthOffsetFromFace(const NavFace* face) const;

    static void RegisterType(engine::TypeBuilder<CharacterLocomotion>& builder);

  private:
    void SetState(State newState);
    /// Normal steps break when their link does; edge steps never do.
    void CheckStep();
    void BreakPath();
    /// Walk off, the stopped flags, Idle, the path emptied.
    void Stop();
    void PlaceOnMecanimStep();
    /// The step in progress is over: on to the next, placed and turned along it.
    void EndStep();
    void SetupAnimParamsForNextStep();
    void SetAnimParamsForStep(const LocoStep& step);
    void SetAnimParamsForStopped(const LocoStep& step);
    void SetWalk(bool walk);
    /// Plays the animator's current state at its end, so the next state begins at its next update.
    void ForceStateToEnd();
    bool IsWolf() const;
    /// The face's first edge, or with a forward the edge lying most along it.
    static NavEdge* ChooseEdge(const NavFace* face, const engine::Vector3* forward);
    void TeleportFacing(NavFace* destination, const engine::Vector3* forward);

    LocoPath _path;
    LocoStep _nextStep;
    LocoWalkAnimParams _walkParams;
    LocoStepAnimParams _stepParams;
    State _state = State::Idle;
    bool _useFaceDirection = true;
    engine::Vector3 _targetFaceDirection = engine::Vector3::forward;
    engine::Vector3 _faceDirection = engine::Vector3::forward;
    float _timeInIdleState = 0.0f;
    /// The animator the notices were registered with; none when the start step found none.
    engine::Ref<engine::Animator> _notifiedAnimator;
    /// The start step found no animator: the locomotion stays idle.
    bool _missingAnimator = false;
    /// Step states started and not yet ended (two while one blends into the next).
    int _stepStatesPlaying = 0;
    /// End notices still to come from step states of steps that have ended; they end nothing.
    int _staleStepStateEnds = 0;
};
