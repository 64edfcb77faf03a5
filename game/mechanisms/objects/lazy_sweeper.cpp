/*
 * Walks the chain once from front to back, so each link reads the pose its predecessor was given
 * earlier in the same pass. A move of the first link therefore reaches the last within one frame,
 * while the turn lags further at each step down the chain.
 */
#include "game/mechanisms/objects/lazy_sweeper.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/objects/transform_follower.h"

void LazySweeperItem::RegisterType(engine::TypeBuilder<LazySweeperItem>& builder) {
    builder.Field("target", &LazySweeperItem::target)
        .Field("positionOffset", &LazySweeperItem::positionOffset);
}

void LazySweeper::LateUpdate() {
    const float t = TransformFollower::FollowFraction(engine::Time::deltaTime(), lazyFollowFactor);
    // Starting at 1 keeps i - 1 in range, and a list with no items or one does nothing.
    for (std::size_t i = 1; i < sortedItems.size(); ++i) {
        const LazySweeperItem& previous = sortedItems[i - 1];
        engine::Transform* item = sortedItems[i].target.Get();
        // A link without a target is passed over, and so is the link after it, which has nothing
        // to hang from.
        if (item == nullptr || !previous.target) continue;
        item->SetLocalRotation(
            engine::Quaternion::Lerp(item->localRotation(), previous.target->localRotation(), t));
        item->SetPosition(previous.target->TransformPoint(positionDifference + previous.positionOffset));
    }
}

void LazySweeper::RegisterType(engine::TypeBuilder<LazySweeper>& builder) {
    builder.Field("UpdateChildrenButton", &LazySweeper::UpdateChildrenButton)
        .Field("lazyFollowFactor", &LazySweeper::lazyFollowFactor)
        .Field("positionDifference", &LazySweeper::positionDifference)
        .Field("firstItem", &LazySweeper::firstItem)
        .Field("sortedItems", &LazySweeper::sortedItems);
}
