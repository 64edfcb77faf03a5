#pragma once
// CharacterLocomotionUtil: helpers the locomotions, the shadow, the totem and navigation markers share.
// The depth offset: how far towards the camera a character (or a marker) must be drawn on a face so
// that geometry that only looks adjacent through the orthographic camera does not hide it; negative
// values move towards the camera. And the link check that makes a walk break when the step it is on
// stops being walkable or another character claims its end face.

#include "engine/math/vector3.h"

class BaseCharacterLocomotion;
class GeoFace;
class Locator;
class LocoStep;
class NavFace;

class CharacterLocomotionUtil {
  public:
    /// 0 for no face; the face's manual offset when it has one; otherwise, when asked, the largest pull
    /// of its edges (GetMaxEdgeDepthOffsetForFace); otherwise 0.
    static float CalculateDepthOffsetOfFace(const NavFace* face, bool calculateMaxEdgeDepthOffset,
                                            const NavFace* ignoreFacesBlockingThisFace);
    /// The geometry face's manual offset when it has one, else 0.
    static float CalculateDepthOffsetOfFace(const GeoFace& face);
    /// The smallest (nearest the camera) of 0 and, over every edge's linked partners, the partner's
    /// distance along the camera's forward from the edge. Partners joined by flat links, ladder links
    /// between two ladders, or no link count; partner faces lying on the ignored face on screen do not.
    /// 0 without a face or a camera. Allocates nothing.
    static float GetMaxEdgeDepthOffsetForFace(const NavFace* face,
                                              const NavFace* ignoreFacesBlockingThisFace);
    /// The game camera's forward times the offset; zero without a camera.
    static engine::Vector3 CalculatePositionOffsetFromDepthOffset(float depthOffset);
    /// The start face's offset at progress 0, the end face's at 1, the nearer of the two in between.
    static engine::Vector3 GetDepthOffsetForStep(const LocoStep& step);
    /// Along the camera's forward, from the first edge of A to the first edge of B that meets it on
    /// screen; 0 when none meet or without a camera.
    static float CalculateDepthOffsetFromFaceAToB(const NavFace* faceA, const NavFace* faceB);
    /// The locator's world height, and its depth in the camera's local space (0 without a camera).
    static void CalculateDepthOfLocator(const Locator& locator, float& faceY, float& faceDepth);
    /// The character's step can no longer be walked: its link is gone while it is still in the first
    /// half, or another character holds or claims the face it steps onto.
    static bool IsCharacterLinkBroken(const BaseCharacterLocomotion* character);

    /// Flattened squared distance below which two points coincide on screen.
    static constexpr float kOnScreenEpsilon = 0.00001f;
    /// Two player characters: the progress within which the other still counts as ahead.
    static constexpr float kProgressTolerance = 0.005f;
    /// Two player characters on stair or ladder transitions: beyond this the other has left the way.
    static constexpr float kOtherProgressLimit = 0.8f;
};
