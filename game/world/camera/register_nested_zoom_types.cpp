/*
 * Puts the nested zoom's record and its two behaviours into the reflection registry. The record is
 * described field by field here under the game module's name, while both behaviours go through the
 * shared RegisterBehaviour helper.
 */
#include "game/world/camera/register_nested_zoom_types.h"

#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/logic/pride_chunk.h"
#include "game/world/camera/final_cycle_out_parameters.h"
#include "game/world/camera/zoom_controller.h"

// The strings are the keys the registry knows the members by, so renaming a C++ member must leave
// its string as it is.
void RegisterNestedZoomTypes() {
    // The record first: the controller's FinalCycleOut takes it by value.
    if (engine::TypeRegistry::FindFor<FinalCycleOutParameters>() == nullptr)
        engine::TypeRegistry::Register<FinalCycleOutParameters>("FinalCycleOutParameters",
                                                                std::string(kGameModule))
            .Field("indexOfEndChunk", &FinalCycleOutParameters::indexOfEndChunk)
            .Field("maxSpeed", &FinalCycleOutParameters::maxSpeed)
            .Field("speedCurve", &FinalCycleOutParameters::speedCurve)
            .Field("speedCurveDuration", &FinalCycleOutParameters::speedCurveDuration)
            .Field("sizeToRemoveChunks", &FinalCycleOutParameters::sizeToRemoveChunks);
    RegisterBehaviour<PrideChunk>("PrideChunk");
    RegisterBehaviour<ZoomController>("ZoomController");
}
