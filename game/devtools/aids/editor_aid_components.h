#pragma once
// Components that only mark objects for the editor tooling; they have no behaviour at run time.

#include "engine/core/behaviour.h"

/// Keeps a renderer's lightmap offset when the editor bakes.
class ForceLightmapOffset : public engine::Behaviour {};

/// Marks the root that the editor's revert-prefab command works from.
class RevertPrefabMRoot : public engine::Behaviour {};
