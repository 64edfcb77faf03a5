/*
 * Each frame turns an angle into a progress between 0 and 1 and writes it as scale on two lists of
 * leaves, one growing as the other shrinks. The two behaviours differ in where the angle comes
 * from and share the maths in TwoSidedScale. Without a mover or driver, Update leaves the scales
 * alone.
 */
#include "game/logic/tree/two_sided_scalers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/logic/tree/leaf_growth_behaviour.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/mover/mover.h"

namespace GameLogic {

float TwoSidedScale::ProgressToUp(float angle) {
    // fmod drops whole turns, and the distance from 180 folds the rest in two: 90 and 270 both
    // give 90 / 180 = 0.5, and 540 becomes 180 and gives 0.
    const float x = std::fmod(std::abs(angle), 360.0f);
    return std::abs(x - 180.0f) / 180.0f;
}

void TwoSidedScale::Lerp(const std::vector<engine::Ref<LeafGrowthBehaviour>>& sideA,
                         const std::vector<engine::Ref<LeafGrowthBehaviour>>& sideB, float progressToUp) {
    // ProgressToUp already stays within 0 and 1, but LerpScale can be called with another number:
    // 1.5 gives side A 1 and side B 0.
    const float a = std::clamp(progressToUp, 0.0f, 1.0f);
    const float b = std::clamp(1.0f - progressToUp, 0.0f, 1.0f);
    // Scales from DesiredScale and not from the current scale, so repeated calls do not compound.
    for (const engine::Ref<LeafGrowthBehaviour>& leaf : sideA)
        if (leaf) leaf->transform()->SetLocalScale(leaf->DesiredScale * a);
    for (const engine::Ref<LeafGrowthBehaviour>& leaf : sideB)
        if (leaf) leaf->transform()->SetLocalScale(leaf->DesiredScale * b);
}

void TreeFromRotate::Update() {
    if (mover) LerpScale(TwoSidedScale::ProgressToUp(mover->motionInfo.CurrentAngle));
}

void TreeFromRotate::RegisterType(engine::TypeBuilder<TreeFromRotate>& builder) {
    builder.Field("SideA", &TreeFromRotate::SideA)
        .Field("SideB", &TreeFromRotate::SideB)
        .Field("mover", &TreeFromRotate::mover)
        .Method("LerpScale", &TreeFromRotate::LerpScale, {"progressToUp"});
}

void DEPRECATED_LetsHackARotator::Update() {
    if (driver) LerpScale(TwoSidedScale::ProgressToUp(driver->currentAngle()));
}

void DEPRECATED_LetsHackARotator::RegisterType(engine::TypeBuilder<DEPRECATED_LetsHackARotator>& builder) {
    builder.Field("SideA", &DEPRECATED_LetsHackARotator::SideA)
        .Field("SideB", &DEPRECATED_LetsHackARotator::SideB)
        .Field("driver", &DEPRECATED_LetsHackARotator::driver)
        .Method("LerpScale", &DEPRECATED_LetsHackARotator::LerpScale, {"progressToUp"});
}

}  // namespace GameLogic
