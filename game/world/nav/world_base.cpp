/*
 * Defines the base's constructor and destructor, with nav_edge.h included for them.
 */
#include "game/world/nav/world_base.h"

#include "game/world/nav/nav_edge.h"

WorldBase::WorldBase() = default;
WorldBase::~WorldBase() = default;
