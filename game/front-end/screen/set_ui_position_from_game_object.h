#pragma once
// SetUIPositionFromGameObject: at start, raises a UI element to the screen height at which the game
// camera shows a world object.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class CanvasScaler;
class RectTransform;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class SetUIPositionFromGameObject : public engine::Behaviour {
  public:
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::Transform> source;
    engine::Ref<engine::RectTransform> target;

    void Start() override;

    static void RegisterType(engine::TypeBuilder<SetUIPositionFromGameObject>& builder);
};
