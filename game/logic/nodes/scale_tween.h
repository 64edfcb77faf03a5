#pragma once
// ScaleTween: scales the tween target to a local scale, or between two, through the tween service.

#include <cstdint>
#include <string>

#include "engine/math/vector3.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/nodes/base_mover_tween.h"

namespace GameLogic {

class ScaleTween : public BaseMoverTween {
  public:
    /// Stored by name.
    enum class ScaleType : std::int32_t { ScaleTo = 0, ScaleFromTo = 1 };

    ScaleType scaleType = ScaleType::ScaleTo;
    engine::Vector3 to;
    engine::Vector3 from;

    void OnExecute() override;
    std::string info() const override { return InfoWithTarget("ScaleTween"); }

    static void RegisterType(engine::TypeBuilder<ScaleTween>& builder);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::ScaleTween::ScaleType> {
    static constexpr engine::EnumName values[] = {{"ScaleTo", 0}, {"ScaleFromTo", 1}};
};
