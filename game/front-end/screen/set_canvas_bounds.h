#pragma once
// SetCanvasBounds: fits its rectangle's anchors to the safe area once, at start; it does not follow
// later changes (DeviceSafeAreaUI does).

#include "engine/core/behaviour.h"
#include "engine/math/rect.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SetCanvasBounds : public engine::Behaviour {
  public:
    engine::Rect lastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};

    void Start() override;

    static void RegisterType(engine::TypeBuilder<SetCanvasBounds>& builder);
};
