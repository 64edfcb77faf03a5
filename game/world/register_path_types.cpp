/*
 * Registers two pathfinder behaviours with the engine, each under the same name as its class,
 * through the RegisterBehaviour helper.
 */
#include "game/world/register_path_types.h"

#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/register_foundation_types.h"
#include "game/world/a_star_pathfinder.h"
#include "game/world/flood_fill_pathfinder.h"

void RegisterPathTypes() {
    RegisterBehaviour<AStarPathfinder>("AStarPathfinder");
    RegisterBehaviour<FloodFillPathfinder>("FloodFillPathfinder");
}
