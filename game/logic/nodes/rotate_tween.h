#pragma once
// RotateTween: turns the tween target to Euler angles, between two sets of them, or by an angle about
// an axis, through the tween service.

#include <cstdint>
#include <string>

#include "engine/math/vector3.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/nodes/base_mover_tween.h"

namespace GameLogic {

class RotateTween : public BaseMoverTween {
  public:
    /// Stored by name.
    enum class RotateType : std::int32_t { RotateTo = 0, RotateFromTo = 1, RotateAngleAxis = 2 };

    RotateType rotateType = RotateType::RotateTo;
    /// Euler angles in degrees; for RotateAngleAxis, `to` is the axis.
    engine::Vector3 to;
    engine::Vector3 from;
    /// Degrees, for RotateAngleAxis.
    float angle = 0.0f;

    void OnExecute() override;
    std::string info() const override { return InfoWithTarget("RotateTween"); }

    static void RegisterType(engine::TypeBuilder<RotateTween>& builder);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::RotateTween::RotateType> {
    static constexpr engine::EnumName values[] = {
        {"RotateTo", 0}, {"RotateFromTo", 1}, {"RotateAngleAxis", 2}};
};
