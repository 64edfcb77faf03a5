#pragma once
// CameraRegion: the box within which the camera rig's centre may move. The box is the region
// object's transform: local scale x and y give the reduced width and height (the extent for the
// camera's centre), its world position the centre. Its rotation plays no part: the clamp runs in the
// camera's screen plane.

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

class CameraRegion : public engine::Behaviour {
  public:
    /// Editor outline of the extent the whole view may cover.
    static constexpr engine::Color kFullBoxGizmoColour{1.0f, 0.0f, 0.0f, 1.0f};
    /// Editor outline of the extent the camera's centre may move in.
    static constexpr engine::Color kReducedBoxGizmoColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    float GetReducedWidth() const;
    float GetReducedHeight() const;
    /// The width the whole view may cover: the reduced width plus the game camera's visible width
    /// (the reduced width alone when there is no game camera).
    float GetWidth() const;
    float GetHeight() const;

    /// The world point nearest to `position` whose place on the screen plane lies inside the reduced
    /// box; its depth along the camera's view is unchanged.
    engine::Vector3 CalculateClosestPointInsideRegion(engine::Vector3 position) const;

    /// Editor drawing: the full box, then (when neither reduced size is negative) the reduced box, as
    /// outlines through the region's centre facing along the camera frame's forward, their width along
    /// the frame's rotation times the region's applied to right. World axes stand in for a missing
    /// camera frame, as in the clamp.
    void OnDrawGizmos() const;
};
