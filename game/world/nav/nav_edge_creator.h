#pragma once
// NavEdgeCreator: authoring data for one edge of a hand-made face. Stored with scenes; no code reads it.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

struct NavEdgeCreator {
    bool enabled = true;
    engine::Vector3 localPosition{0.0f, 0.0f, 0.0f};
    engine::Quaternion localRotation = engine::Quaternion::identity;
    float width = 0.0f;
};
