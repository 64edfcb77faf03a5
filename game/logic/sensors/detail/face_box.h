#pragma once
// The box of the box sensors: centred on the sensor, half-extents size / 2, the boundary inside; and the
// walkable faces that stand in it, gathered again at every ask into a list made once with room for every
// face the graph can hold, so asking allocates nothing.

#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

class NavFace;
namespace engine {
class Transform;
}

namespace GameLogic::detail {

/// The default size of a sensor's box.
inline constexpr engine::Vector3 kDefaultBoxSize{2.0f, 2.0f, 2.0f};

/// The box centred on the transform's world position.
engine::Bounds BoxAround(const engine::Transform& transform, engine::Vector3 size);

/// Room for every face of the graph.
void ReserveFaceRoom(std::vector<NavFace*>& faces);

/// Replaces `inside` by every registered face whose world position lies in the box, in registration
/// order; empty without a navigation service.
void GatherFacesInBox(const engine::Bounds& box, std::vector<NavFace*>& inside);

/// Whether the face (never none) is in the list.
bool ListHolds(const std::vector<NavFace*>& faces, const NavFace* face);

}  // namespace GameLogic::detail
