/*
 * Passes a block's wet flag on to the sources it carries. Start collects them from the children,
 * and Update compares the flag with SourcesActivated, so SetSources runs only when they differ.
 */
#include "game/logic/water/water_blocker.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/logic/water/water_source.h"

namespace GameLogic {

void WaterBlocker::Start() {
    // Replaces whatever list was there, so sources added as children later are not driven.
    Sources.clear();
    std::vector<WaterSource*> found;
    gameObject()->GetComponentsInChildren(found);
    Sources.reserve(found.size());
    for (WaterSource* source : found) Sources.emplace_back(source);
}

void WaterBlocker::Update() {
    if (TheresWaterHere && !SourcesActivated)
        SetSources(true);
    else if (!TheresWaterHere && SourcesActivated)
        SetSources(false);
}

void WaterBlocker::SetSources(bool on) {
    for (const engine::Ref<WaterSource>& source : Sources)
        if (source) source->ActivateWaterFlow = on;
    // Recorded even with no sources, so an empty block still works as a sensor.
    SourcesActivated = on;
}

void WaterBlocker::RegisterType(engine::TypeBuilder<WaterBlocker>& builder) {
    builder.Field("TheresWaterHere", &WaterBlocker::TheresWaterHere)
        .Field("Sources", &WaterBlocker::Sources)
        .Field("SourcesActivated", &WaterBlocker::SourcesActivated);
}

}  // namespace GameLogic
