#pragma once
// CharacterLocomotion: the older, stepped animator locomotion. It walks a path as the walking
// locomotion does, but moves steps between flat faces procedurally at a fixed rate and lets the
// animator drive steps that touch stairs or ladders: the step state's progress becomes the step's
// progress while the character is held at the face with a root offset. So far the feed of a step
// state's progress and the step geometry are here; the component's walking is still to come.

#include "engine/math/vector3.h"
#include "game/characters/base_character_locomotion.h"

class LocoStep;
class NavFace;

namespace engine {
class Transform;
}

class CharacterLocomotion : public BaseCharacterLocomotion {
  public:
    enum class State { Idle = 0, MecanimMovement = 1, ProceduralMovement = 2 };

    /// The normalised time of the step state playing; it grows past 1 when the state runs on.
    virtual void SetRootMotionStateProgress(float) {}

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
};
