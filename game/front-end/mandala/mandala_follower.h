#pragma once
// MandalaFollower: one point of a mandala figure. It repeats the pen's recorded input under its own
// layout (angle and distance sources, ratios, offsets, a hexagon limit, depth shaping and animation)
// and can multiply itself into rotated and mirrored copies. Positions are in the follower's parent
// space, which is the controller's figure space.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"
#include "game/front-end/mandala/mandala_follower_layout.h"
#include "game/front-end/mandala/mandala_input_point.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class MandalaController;

class MandalaFollower : public engine::Behaviour {
  public:
    MandalaFollowerLayout layout;
    /// Set by InitWithController.
    engine::Ref<MandalaController> controller;

    /// Takes the controller and the next follower id.
    void InitWithController(MandalaController* mandalaController);
    /// Makes the rotated and mirrored copies the layout asks for, next to this follower.
    void SpawnSymmetries();
    /// A copy turned by `angle` degrees about forward, its angle ratio times `direction`, named after
    /// this follower with `index` appended; initialised with this follower's controller.
    MandalaFollower* SpawnFollowerAtAngle(float angle, float direction, std::int32_t index);

    /// The follower position for one input point. Shape, projection or animation values outside their
    /// enumerations are logged against the controller and leave the depth as it was.
    static engine::Vector3 GetPosition(const MandalaFollowerLayout& followerLayout,
                                       const MandalaController& mandalaController,
                                       const MandalaInputPoint& inputPoint, float angleAddition,
                                       float angleMultiplier, float distanceMultiplier);
    /// With this follower's layout and controller; zero before it has a controller.
    engine::Vector3 GetPosition(const MandalaInputPoint& inputPoint) const;
    engine::Vector3 GetFollowPosition(const MandalaInputPoint& inputPoint) const {
        return GetPosition(inputPoint);
    }
    /// The local position between the two points' positions at clamp01(param).
    void UpdatePosition(const MandalaInputPoint& currentInputPoint, const MandalaInputPoint& prevInputPoint,
                        float param);

    /// Degrees from the nearest corner of a hexagon with a corner on the up axis (0..30).
    static float GetAngleFromHexCorner(float angle);
    /// The id the next initialised follower takes; it only ever rises, for the whole process.
    static std::int32_t NextFollowerId() { return _followerFreeId; }

    static void RegisterType(engine::TypeBuilder<MandalaFollower>& builder);

  private:
    static inline std::int32_t _followerFreeId = 0;
};
