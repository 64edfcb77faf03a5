#pragma once
// TotemFaceInterpolator: one move of a totem from the face it stands on to a neighbouring face. The
// totem leaves through an edge of the origin face and arrives through the linked edge of the
// destination face (the two meet on screen though they may lie apart in the world), so its world
// position jumps at the halfway point. Its orientation is kept relative to a reference face and edge,
// the origin's until halfway and the destination's after, so a totem crossing onto a wall or a ceiling
// turns with the surface. The depth offset keeps it drawn in front of what it stands against.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class NavEdge;
class NavFace;
class TotemCharacter;

class TotemFaceInterpolator {
  public:
    /// The step of the depth offset's quantisation: the square root of 3.
    static constexpr float kDepthOffsetStep = 1.7320508f;

    explicit TotemFaceInterpolator(TotemCharacter* totem) : _totem(totem) {}

    /// Starts a move: elapsed time 0, the origin face enabled again (the totem no longer covers it), the
    /// origin as orientation reference and the given rotation kept relative to it.
    void TravelFromTo(NavFace* newOriginFace, NavEdge* newOriginEdge, NavFace* newDestinationFace,
                      NavEdge* newDestinationEdge, float duration, engine::Quaternion rotation);
    /// Moves on by the time; returns the seconds beyond the move's end (0 while it lasts).
    float Advance(float timeDelta);
    /// The reference rotation times the kept relative orientation; the first call past halfway hands
    /// the reference over to the destination.
    engine::Quaternion GetTotemsOrientation();
    /// Up along the reference face's up, forward from its centre to its edge (origin) or from its edge
    /// to its centre (destination). Without a usable direction, the face's own rotation.
    engine::Quaternion GetCurrentFaceRotation() const;
    void CacheTotemsOrientationToCurrentFace(engine::Quaternion rotation);
    /// The destination becomes the reference and is disabled: the totem covers it from here on.
    void SwitchToDestinationFace();
    /// The turn that carries a totem over the halfway point: from the origin's outward direction onto
    /// the destination's inward one, after turning the origin's up onto the destination's.
    engine::Quaternion CalculateRotationFromOriginToDestination() const;
    void CalculateDepthOffset();
    /// The offset rounded to a whole number of steps, halves to the even number.
    static float QuantiseDepthOffset(float offset);

    bool hasFinished() const { return _duration <= _elapsedTime; }
    bool overHalfWay() const { return progress > 0.5f; }
    NavFace* currentFace() const { return overHalfWay() ? destinationFace : originFace; }
    float duration() const { return _duration; }
    float elapsedTime() const { return _elapsedTime; }
    bool wasMovingLastFrame() const { return _wasMovingLastFrame; }
    float previousMovingDepthOffset() const { return _previousMovingDepthOffset; }
    NavFace* orientCurrentFace() const { return _orientCurrentFace; }
    NavEdge* orientCurrentEdge() const { return _orientCurrentEdge; }

    /// Set by a move; a teleport clears it, so its zero-length move never hands over.
    bool needsTransitionToDestination = true;
    NavFace* originFace = nullptr;
    NavEdge* originEdge = nullptr;
    NavFace* destinationFace = nullptr;
    NavEdge* destinationEdge = nullptr;
    float progress = 0.0f;
    engine::Vector3 position{0.0f, 0.0f, 0.0f};
    engine::Vector3 faceUp{0.0f, 1.0f, 0.0f};
    engine::Vector3 depthOffset{0.0f, 0.0f, 0.0f};

  private:
    TotemCharacter* _totem = nullptr;
    float _duration = 0.0f;
    // 1 against a duration of 0: a new interpolator counts as finished.
    float _elapsedTime = 1.0f;
    bool _wasMovingLastFrame = false;
    engine::Quaternion _totemsEntryOrientationRelativeToCurrentFace = engine::Quaternion::identity;
    float _previousMovingDepthOffset = 0.0f;
    NavFace* _orientCurrentFace = nullptr;
    NavEdge* _orientCurrentEdge = nullptr;
    bool _referenceIsDestination = false;
};
