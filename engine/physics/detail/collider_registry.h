#pragma once
// The enabled colliders, for the queries of Physics. Engine-internal.

#include "engine/physics/collider.h"
#include "engine/physics/detail/enabled_registry.h"

namespace engine::detail {

EnabledRegistry<Collider>& Colliders();

}  // namespace engine::detail
