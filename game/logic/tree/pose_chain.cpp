/*
 * Blends between neighbouring poses of a chain and draws the part already travelled. Find and
 * DrawLine both read poses through PoseAt, which turns an index outside the list and an empty
 * reference into the same null, so neither checks bounds itself. Neither keeps state: applying the
 * returned link and choosing how many poses to draw are left to the caller.
 */
#include "game/logic/tree/pose_chain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"

namespace GameLogic::PoseChain {

namespace {

const engine::Transform* PoseAt(const std::vector<engine::Ref<engine::GameObject>>& poses, int index) {
    if (index < 0 || index >= static_cast<int>(poses.size())) return nullptr;
    const engine::GameObject* pose = poses[static_cast<std::size_t>(index)].Get();
    return pose != nullptr ? pose->transform() : nullptr;
}

}  // namespace

std::optional<Link> Find(const std::vector<engine::Ref<engine::GameObject>>& poses, float g) {
    const int n = static_cast<int>(poses.size());
    // With four poses, g = 1.25 gives link 1 and t = 0.25; g = 3 gives index 3, which has no next
    // pose, so the result is empty.
    const int i = std::min(static_cast<int>(std::floor(g)), n - 1);
    const engine::Transform* from = PoseAt(poses, i);
    const engine::Transform* to = PoseAt(poses, i + 1);
    if (from == nullptr || to == nullptr) return std::nullopt;
    Link link;
    link.index = i;
    link.t = std::clamp(g - static_cast<float>(i), 0.0f, 1.0f);
    // Position blends in world space, scale and rotation in local space.
    link.position = engine::Vector3::Lerp(from->position(), to->position(), link.t);
    link.localScale = engine::Vector3::Lerp(from->localScale(), to->localScale(), link.t);
    link.localRotation = engine::Quaternion::Slerp(from->localRotation(), to->localRotation(), link.t);
    return link;
}

void DrawLine(engine::LineRenderer& line, const engine::Transform* start,
              const std::vector<engine::Ref<engine::GameObject>>& poses, int max,
              const engine::Vector3& piece) {
    line.SetPositionCount(max + 3);
    line.SetPosition(0, start != nullptr ? start->position() : engine::Vector3{});
    for (int k = 0; k <= max; ++k) {
        const engine::Transform* pose = PoseAt(poses, k);
        line.SetPosition(k + 1, pose != nullptr ? pose->position() : engine::Vector3{});
    }
    line.SetPosition(max + 2, piece);
}

}  // namespace GameLogic::PoseChain
