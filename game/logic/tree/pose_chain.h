#pragma once
// Pose chains: the authored marker objects that tree leaves and slider actuators travel along. A
// growth (or a slider target's length) g picks link floor(g) and the share g minus that along it; the
// travelled chain is drawn as a line from a start point through the poses passed to the piece itself.

#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

namespace GameLogic::PoseChain {

/// The blend of one link of a chain.
struct Link {
    /// Index of the link's first pose.
    int index = 0;
    /// Share along the link, in 0..1.
    float t = 0.0f;
    engine::Vector3 position;
    engine::Vector3 localScale;
    engine::Quaternion localRotation;
};

/// The link g falls on, lowered to the last pose past the end; none when that pose or the next one is
/// missing (so growth at or past the last link, or below 0, changes nothing).
std::optional<Link> Find(const std::vector<engine::Ref<engine::GameObject>>& poses, float g);

/// max + 3 points: the start, poses 0 to max, and the piece's position. A missing start or pose is
/// drawn at the origin.
void DrawLine(engine::LineRenderer& line, const engine::Transform* start,
              const std::vector<engine::Ref<engine::GameObject>>& poses, int max,
              const engine::Vector3& piece);

}  // namespace GameLogic::PoseChain
