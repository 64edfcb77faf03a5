#include "game/world/register_path_types.h"

#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/register_foundation_types.h"
#include "game/world/a_star_pathfinder.h"
#include "game/world/flood_fill_pathfinder.h"

namespace {

template <class T>
void RegisterBehaviour(const char* fullName) {
    if (engine::TypeRegistry::FindFor<T>() != nullptr) return;
    auto builder = engine::TypeRegistry::Register<T>(fullName, std::string(kGameModule));
    builder.template Base<engine::Behaviour>();
    T::RegisterType(builder);
}

}  // namespace

void RegisterPathTypes() {
    RegisterBehaviour<AStarPathfinder>("AStarPathfinder");
    RegisterBehaviour<FloodFillPathfinder>("FloodFillPathfinder");
}
