#pragma once
// HexObject: one piece of the hex ending's ring, as the designer lists it on the ending.

#include "engine/core/object.h"

namespace engine {
class Transform;
class TrailRenderer;
}  // namespace engine

namespace GameLogic {

struct HexObject {
    /// The piece's distance from the centre, as a share of the reference piece's.
    float distanceFromCenter = 1.0f;
    engine::Ref<engine::Transform> hexTransform;
    /// Its own material carries "_MaxAlpha".
    engine::Ref<engine::TrailRenderer> hexRenderer;
};

}  // namespace GameLogic
