/*
 * Turns a growth value into the one group of faces that is active. Both components hand their
 * groups, their own lastBucket and a growth to NavStageSwitch::SetLevel, which works out the
 * stage, returns at once if it is unchanged, and otherwise swaps the groups, records the stage and
 * runs the rescue. The rescue therefore follows a change of stage, not every call.
 */
#include "game/logic/tree/nav_level_activator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/character_locomotion.h"
#include "game/world/nav/nav_service.h"

namespace GameLogic {

namespace {

/// A character is not moved onto a stage while the scene is still settling in its first second.
constexpr float kSettleTime = 1.0f;

/// The scene's first stepped character, when the switch took its face away: onto the nearest face.
void RescueCharacterWithoutFace() {
    if (engine::Time::timeSinceLevelLoad() < kSettleTime) return;
    CharacterLocomotion* character = engine::FindObjectOfType<CharacterLocomotion>();
    if (character == nullptr || character->currentFace() != nullptr) return;
    const engine::Ref<NavService> service = NavService::Instance();
    if (!service) return;
    if (NavFace* face = service->GetNavClosestToWorldPoint(character->transform()->position()))
        character->Teleport(face, static_cast<engine::Transform*>(nullptr));
}

}  // namespace

void NavStageSwitch::SetLevel(const std::vector<engine::Ref<engine::Transform>>& navGroups, int& lastBucket,
                              float growthAmount) {
    if (navGroups.empty()) return;
    // Below 0 is the first stage: a negative growth must not index before the groups.
    const int last = static_cast<int>(navGroups.size()) - 1;
    const int bucket = std::clamp(static_cast<int>(std::floor(growthAmount)), 0, last);
    if (bucket == lastBucket) return;
    // Switching all groups off first also clears groups that were already active before the first
    // call, which lastBucket knows nothing about.
    for (const engine::Ref<engine::Transform>& group : navGroups)
        if (group) group->gameObject()->SetActive(false);
    if (engine::Transform* stage = navGroups[static_cast<std::size_t>(bucket)].Get())
        stage->gameObject()->SetActive(true);
    // The stage is recorded even when its group reference is empty; no group is then active until
    // the growth reaches another stage.
    lastBucket = bucket;
    RescueCharacterWithoutFace();
}

void NavLevelActivator::SetLevel(float growthAmount) {
    NavStageSwitch::SetLevel(navGroups, lastBucket, growthAmount);
}

void NavLevelActivator::RegisterType(engine::TypeBuilder<NavLevelActivator>& builder) {
    builder.Field("navGroups", &NavLevelActivator::navGroups)
        .Field("lastBucket", &NavLevelActivator::lastBucket)
        .Method("SetLevel", &NavLevelActivator::SetLevel, {"growthAmount"});
}

void DEPRECATED_GearedNavActivator::SetTargetPosition(engine::Vector3 targetPosition) {
    DEPRECATED_DraggerActuator::SetTargetPosition(targetPosition);
    // A length is never negative, so the slider's direction does not matter: a target of (0, 1.2,
    // 0) gives growth 1.2 and stage 1.
    NavStageSwitch::SetLevel(navGroups, lastBucket, targetPosition.magnitude());
}

void DEPRECATED_GearedNavActivator::RegisterType(
    engine::TypeBuilder<DEPRECATED_GearedNavActivator>& builder) {
    builder.Field("navGroups", &DEPRECATED_GearedNavActivator::navGroups)
        .Field("lastBucket", &DEPRECATED_GearedNavActivator::lastBucket);
}

}  // namespace GameLogic
