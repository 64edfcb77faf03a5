#pragma once
// CarouselRow and its column: markers that scenes carry; no code drives them.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/front-end/menus/carousel_column.h"

namespace engine {
class BoxCollider;
template <class T>
class TypeBuilder;
}  // namespace engine

class CarouselRow : public engine::Behaviour {
  public:
    engine::Ref<CarouselColumn> carouselColumn;
    engine::Ref<engine::BoxCollider> boxCollider;
    /// Degrees.
    float snapAngle = 90.0f;

    static void RegisterType(engine::TypeBuilder<CarouselRow>& builder);
};
