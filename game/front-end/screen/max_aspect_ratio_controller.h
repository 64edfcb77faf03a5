#pragma once
// MaxAspectRatioController: pillar-boxes its own rectangle inside its parent so that the visible width
// is at most 7/3 of the height; it follows the parent's size through the rectangle-changed notice.

#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

class MaxAspectRatioController : public engine::UIBehaviour {
  public:
    static constexpr float MaxVisibleAspectRatio = 2.3333333f;

    void Start() override;
    void OnRectTransformDimensionsChange() override;

    static void RegisterType(engine::TypeBuilder<MaxAspectRatioController>& builder);

  private:
    void Refresh(engine::Vector2 size);

    engine::Vector2 _size;
    engine::Ref<engine::RectTransform> _parent;
};
