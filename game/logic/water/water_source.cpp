/*
 * Casts a ray each frame while the flow is on and moves a wet flag to the block it hits. The flag
 * lives on the WaterBlocker, and _currentBlocker remembers which object to dry later. Each pass
 * ends with either the struck block wetted or the former one released through StopWater.
 */
#include "game/logic/water/water_source.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "engine/reflect/type_builder.h"
#include "game/logic/water/water_blocker.h"

namespace GameLogic {

void WaterSource::Update() {
    if (ActivateWaterFlow) {
        const engine::Ray ray(transform()->position(), -transform()->up());
        if (engine::Physics::Raycast(ray, _hit, engine::Mathf::Infinity, mask)) {
            // Releasing comes before wetting, so when the ray passes from block A to block B, A
            // dries and B is wet in the same frame. A block that is still under the water is dried
            // and wetted again within this call.
            StopWater();
            engine::GameObject* struck = _hit.gameObject();
            // Something on the mask that is not a block stops the column there and wets nothing.
            auto* blocker = struck != nullptr ? struck->GetComponent<WaterBlocker>() : nullptr;
            if (blocker == nullptr) {
                // StopWater keeps a block that was already dry, so the reference is dropped here.
                _currentBlocker = nullptr;
                return;
            }
            blocker->TheresWaterHere = true;
            _currentBlocker = struck;
            return;
        }
    }
    // Reached when the flow is off or the ray hits nothing.
    StopWater();
}

void WaterSource::StopWater() {
    if (!_currentBlocker) return;
    auto* blocker = _currentBlocker->GetComponent<WaterBlocker>();
    if (blocker == nullptr || !blocker->TheresWaterHere) return;
    blocker->TheresWaterHere = false;
    _currentBlocker = nullptr;
}

void WaterSource::RegisterType(engine::TypeBuilder<WaterSource>& builder) {
    builder.Field("ActivateWaterFlow", &WaterSource::ActivateWaterFlow)
        .Field("mask", &WaterSource::mask)
        .Method("StartWaterfall", &WaterSource::StartWaterfall)
        .Method("StopWaterfall", &WaterSource::StopWaterfall)
        .Method("StopWater", &WaterSource::StopWater);
}

}  // namespace GameLogic
