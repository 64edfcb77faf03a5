/*
 * Computes one growth number per frame from sliders, a rotator or movers and hands it to the
 * collected leaves. Growth() only reads the mechanisms and Update passes its result on, so nothing
 * adds up from frame to frame. Start replaces whatever the leaves field held, and a leaf added
 * below the object later is not picked up. Empty references in the lists are skipped.
 */
#include "game/logic/tree/tree_growth_drivers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/logic/tree/leaf_growth_behaviour.h"
#include "game/logic/tree/nav_level_activator.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/mover/mover.h"

namespace GameLogic {

namespace {

/// The open share of a slide; a slide with no range counts as fully open.
float OpenShare(float current, float min, float max) {
    // A slide from 0 to 4 standing at 1 gives 0.25. The result is not clamped, so a current value
    // outside the limits gives a share below 0 or above 1.
    const float range = max - min;
    return range != 0.0f ? (current - min) / range : 1.0f;
}

template <class T>
std::vector<engine::Ref<T>> ActiveBelow(const engine::GameObject& object) {
    // The search fills raw pointers, and the iterator pair then builds one Ref from each.
    std::vector<T*> found;
    object.GetComponentsInChildren(found);
    return {found.begin(), found.end()};
}

}  // namespace

void TreeGrowthDriver::Start() {
    leaves = ActiveBelow<LeafGrowthBehaviour>(*gameObject());
}

void TreeGrowthDriver::SetLeaves(float growth) {
    for (const engine::Ref<LeafGrowthBehaviour>& leaf : leaves)
        if (leaf) leaf->SetLevel(growth);
}

float DEPRECATED_TreeLevelDraggers::Growth() const {
    // Three sliders with open shares 0, 0.5 and 1 give 3 - 1.5 = 1.5. An empty reference is
    // counted in size() but takes nothing off, so it acts like a fully closed slider.
    float growth = static_cast<float>(draggers.size());
    for (const engine::Ref<DEPRECATED_DraggerDriver>& dragger : draggers)
        if (dragger)
            growth -=
                OpenShare(dragger->currentDisplacement(), dragger->minDisplacement, dragger->maxDisplacement);
    return growth;
}

void DEPRECATED_TreeLevelDraggers::Update() {
    SetLeaves(Growth());
}

void DEPRECATED_TreeLevelDraggers::RegisterType(engine::TypeBuilder<DEPRECATED_TreeLevelDraggers>& builder) {
    builder.Field("draggers", &DEPRECATED_TreeLevelDraggers::draggers)
        .Field("leaves", &DEPRECATED_TreeLevelDraggers::leaves);
}

float DEPRECATED_TreeLevelRotator::Growth() const {
    // The sign is dropped, so turning either way grows the tree: -180 at 90 per level gives 2.
    // anglePerLevel is the divisor and must not be 0.
    return rotator ? std::abs(rotator->currentAngle()) / anglePerLevel : 0.0f;
}

void DEPRECATED_TreeLevelRotator::Update() {
    SetLeaves(Growth());
}

void DEPRECATED_TreeLevelRotator::RegisterType(engine::TypeBuilder<DEPRECATED_TreeLevelRotator>& builder) {
    builder.Field("rotator", &DEPRECATED_TreeLevelRotator::rotator)
        .Field("anglePerLevel", &DEPRECATED_TreeLevelRotator::anglePerLevel)
        .Field("leaves", &DEPRECATED_TreeLevelRotator::leaves);
}

void TreeLevelMovers::Start() {
    // This override hides the base start step, so the leaves are collected only because it is
    // called here.
    TreeGrowthDriver::Start();
    navActiavtors = ActiveBelow<NavLevelActivator>(*gameObject());
}

float TreeLevelMovers::Growth() const {
    // The same sum as for the older sliders, read from each mover's motionInfo and limits; an
    // empty reference again counts as closed.
    if (motionType == MoverLimits::MotionType::Translate) {
        float growth = static_cast<float>(movers.size());
        for (const engine::Ref<Mover>& mover : movers)
            if (mover)
                growth -= OpenShare(mover->motionInfo.CurrentDisplacement, mover->limits.minDisplacement,
                                    mover->limits.maxDisplacement);
        return growth;
    }
    // Absolute angles are summed, so movers turned opposite ways add up instead of cancelling: 90
    // and -90 give 180, which is 2 levels at 90 per level.
    float total = 0.0f;
    for (const engine::Ref<Mover>& mover : movers)
        if (mover) total += std::abs(mover->motionInfo.CurrentAngle);
    if (!bounce) return total / anglePerLevel;
    // A ping-pong between 0 and the top level's angle as the total keeps growing.
    const float top = anglePerLevel * static_cast<float>(numberOfLevels);
    const float period = 2.0f * top;
    // A zero anglePerLevel or numberOfLevels leaves no period, and this return keeps the divisions
    // below from running on 0.
    if (period <= 0.0f) return 0.0f;
    // The remainder of the total within one period, clamped against rounding error. With 90 per
    // level and 2 levels, top is 180 and the period 360, so a total of 630 gives r = 270.
    const float r = std::clamp(total - period * std::floor(total / period), 0.0f, period);
    // Folds the second half of the period back down: r = 270 gives 180 - 90 = 90, which is level
    // 1. Rounding to a whole number before the division turns 89.98 into 90, so the level comes
    // out as exactly 1.
    const float q = std::nearbyint(top - std::abs(r - top));
    return q / anglePerLevel;
}

void TreeLevelMovers::Update() {
    // Computed once, so the leaves and the activators get the same level within a frame.
    currentGrowth = Growth();
    SetLeaves(currentGrowth);
    if (motionType != MoverLimits::MotionType::Rotate) return;
    for (const engine::Ref<NavLevelActivator>& activator : navActiavtors)
        if (activator) activator->SetLevel(currentGrowth);
}

void TreeLevelMovers::RegisterType(engine::TypeBuilder<TreeLevelMovers>& builder) {
    builder.Field("movers", &TreeLevelMovers::movers)
        .Field("currentGrowth", &TreeLevelMovers::currentGrowth)
        .Field("anglePerLevel", &TreeLevelMovers::anglePerLevel)
        .Field("bounce", &TreeLevelMovers::bounce)
        .Field("numberOfLevels", &TreeLevelMovers::numberOfLevels)
        .Field("leaves", &TreeLevelMovers::leaves)
        .Field("navActiavtors", &TreeLevelMovers::navActiavtors)
        .Field("motionType", &TreeLevelMovers::motionType);
}

}  // namespace GameLogic
