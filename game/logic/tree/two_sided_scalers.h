#pragma once
// Two-sided tree scalers: as a mover or an older rotator turns, one side of the tree grows and the
// other shrinks, each leaf towards its own growth scale: side A is full at 0 degrees and side B at 180,
// so half a turn swaps them.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class DEPRECATED_RotatorDriver;
class Mover;

namespace GameLogic {

class LeafGrowthBehaviour;

/// The scaling both share.
struct TwoSidedScale {
    /// 1 at 0 degrees (and every whole turn), 0 at 180.
    static float ProgressToUp(float angle);
    static void Lerp(const std::vector<engine::Ref<LeafGrowthBehaviour>>& sideA,
                     const std::vector<engine::Ref<LeafGrowthBehaviour>>& sideB, float progressToUp);
};

class TreeFromRotate : public engine::Behaviour {
  public:
    std::vector<engine::Ref<LeafGrowthBehaviour>> SideA;
    std::vector<engine::Ref<LeafGrowthBehaviour>> SideB;
    engine::Ref<Mover> mover;

    void Update() override;
    void LerpScale(float progressToUp) { TwoSidedScale::Lerp(SideA, SideB, progressToUp); }

    static void RegisterType(engine::TypeBuilder<TreeFromRotate>& builder);
};

class DEPRECATED_LetsHackARotator : public engine::Behaviour {
  public:
    std::vector<engine::Ref<LeafGrowthBehaviour>> SideA;
    std::vector<engine::Ref<LeafGrowthBehaviour>> SideB;
    engine::Ref<DEPRECATED_RotatorDriver> driver;

    void Update() override;
    void LerpScale(float progressToUp) { TwoSidedScale::Lerp(SideA, SideB, progressToUp); }

    static void RegisterType(engine::TypeBuilder<DEPRECATED_LetsHackARotator>& builder);
};

}  // namespace GameLogic
