#pragma once
// RectTransformTween: resizes the tween target's UI rectangle (its size delta) along the tween curve,
// driving itself frame by frame in scaled time rather than through the tween service.

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/nodes/base_mover_tween.h"
#include "game/logic/nodes/once_per_frame.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace GameLogic {

class RectTransformTween : public BaseMoverTween {
  public:
    /// Stored by name. Width keeps the current height, Height the current width.
    enum class Type : std::int32_t { Size = 0, Width = 1, Height = 2 };

    Type type = Type::Size;
    engine::Vector2 toSize;

    /// A target without a UI rectangle: a "Sequencer" line and Error.
    void OnExecute() override;
    /// Advances once per frame; the progress that passes 1 is drawn as it is, and the next frame draws
    /// exactly 1 and finishes.
    void Tick() override;
    /// The start form, then the final size at once.
    void FastForwardExecute() override;
    std::string info() const override { return TaskNode::info(); }

    void Init();
    void SetSize();

    static void RegisterType(engine::TypeBuilder<RectTransformTween>& builder);

  private:
    engine::Vector2 _toSize;
    float _progress = 0.0f;
    engine::Vector2 _fromSize;
    engine::Ref<engine::RectTransform> _targetRectTransform;
    OncePerFrame _frame;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::RectTransformTween::Type> {
    static constexpr engine::EnumName values[] = {{"Size", 0}, {"Width", 1}, {"Height", 2}};
};
