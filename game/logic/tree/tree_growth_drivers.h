#pragma once
// Growth drivers: each finds the active leaves under its object at its start step and sets their level
// every frame from its mechanisms. Older sliders grow the tree as they close (the count of sliders minus
// their summed open share), an older rotator by its angle per level, and movers either way; turning
// movers can also ping-pong between no growth and numberOfLevels, and drive the stage face switches.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/mechanisms/mover/mover_limits.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class DEPRECATED_DraggerDriver;
class DEPRECATED_RotatorDriver;
class Mover;

namespace GameLogic {

class LeafGrowthBehaviour;
class NavLevelActivator;

/// The leaves of a driver, found once.
class TreeGrowthDriver : public engine::Behaviour {
  public:
    std::vector<engine::Ref<LeafGrowthBehaviour>> leaves;

    void Start() override;

  protected:
    void SetLeaves(float growth);
};

class DEPRECATED_TreeLevelDraggers : public TreeGrowthDriver {
  public:
    std::vector<engine::Ref<DEPRECATED_DraggerDriver>> draggers;

    void Update() override;
    float Growth() const;

    static void RegisterType(engine::TypeBuilder<DEPRECATED_TreeLevelDraggers>& builder);
};

class DEPRECATED_TreeLevelRotator : public TreeGrowthDriver {
  public:
    engine::Ref<DEPRECATED_RotatorDriver> rotator;
    float anglePerLevel = 90.0f;

    void Update() override;
    float Growth() const;

    static void RegisterType(engine::TypeBuilder<DEPRECATED_TreeLevelRotator>& builder);
};

class TreeLevelMovers : public TreeGrowthDriver {
  public:
    std::vector<engine::Ref<Mover>> movers;
    float currentGrowth = 0.0f;
    float anglePerLevel = 90.0f;
    /// Rotate mode: grow to numberOfLevels and back as the movers keep turning.
    bool bounce = false;
    int numberOfLevels = 1;
    /// Found at the start step; driven in Rotate mode, after the leaves.
    std::vector<engine::Ref<NavLevelActivator>> navActiavtors;
    MoverLimits::MotionType motionType = MoverLimits::MotionType::Translate;

    void Start() override;
    void Update() override;
    float Growth() const;

    static void RegisterType(engine::TypeBuilder<TreeLevelMovers>& builder);
};

}  // namespace GameLogic
