#pragma once
// MoveTween: moves the tween target to a position, between two positions, to another transform's place
// or along a direction, through the tween service.

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/nodes/base_mover_tween.h"

namespace GameLogic {

class MoveTween : public BaseMoverTween {
  public:
    /// Stored by name.
    enum class MoveType : std::int32_t {
        MoveToPosition = 0,
        MoveFromToPosition = 1,
        MoveToTransform = 2,
        MoveInDirection = 3
    };

    MoveType moveType = MoveType::MoveToPosition;
    bool localSpace = false;
    engine::Vector3 fromPosition;
    engine::Vector3 toPosition;
    /// Read by MoveToTransform only; a missing one there is an error.
    engine::Ref<engine::Transform> toTransform;
    engine::Vector3 direction;
    float distance = 0.0f;

    void OnExecute() override;
    std::string info() const override { return InfoWithTarget("MoveTween"); }

    static void RegisterType(engine::TypeBuilder<MoveTween>& builder);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::MoveTween::MoveType> {
    static constexpr engine::EnumName values[] = {
        {"MoveToPosition", 0}, {"MoveFromToPosition", 1}, {"MoveToTransform", 2}, {"MoveInDirection", 3}};
};
