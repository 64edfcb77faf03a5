#pragma once
// PositionMarker: marks its object's position in the scene view with a cube, or with an icon when one
// is set.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class Texture;
}

class PositionMarker : public engine::Behaviour {
  public:
    float _radius = 0.0f;
    engine::Color _colour{1.0f, 1.0f, 1.0f, 1.0f};
    /// Drawn as the editor icon of the same name; none draws a cube of side _radius.
    engine::Ref<engine::Texture> _icon;

    void OnDrawGizmos();
};
