/*
 * Defines the base's constructor and destructor, with nav_edge.h included for them.
 */
#include "game/world/world_base.h"

#include "game/world/nav_edge.h"

WorldBase::WorldBase() = default;
WorldBase::~WorldBase() = default;
