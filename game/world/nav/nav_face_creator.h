#pragma once
// NavFaceCreator: authoring data for a hand-made face and its edges. Stored with scenes; no code reads it.

#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/world/nav/nav_edge_creator.h"

struct NavFaceCreator {
    bool enabled = true;
    engine::Vector3 localPosition{0.0f, 0.0f, 0.0f};
    engine::Quaternion localRotation = engine::Quaternion::identity;
    std::vector<NavEdgeCreator> edges;
};
