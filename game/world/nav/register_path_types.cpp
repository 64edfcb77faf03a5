/*
 * Registers the two path finder classes as behaviours under the same strings that RegisterNavTypes
 * gives them, one call for each class.
 */
#include "game/world/nav/register_path_types.h"

#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/flood_fill_pathfinder.h"

void RegisterPathTypes() {
    RegisterBehaviour<AStarPathfinder>("AStarPathfinder");
    RegisterBehaviour<FloodFillPathfinder>("FloodFillPathfinder");
}
