#pragma once
// ObjectTeleporter: an object that jumps between two places, each a parent with a local pose. With
// startPosition None the object stays where it was authored, yet isAtA still reads true, so the first
// SwapPositions moves it to B.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/type_builder.h"

namespace engine {
class Transform;
}

class ObjectTeleporter : public engine::Behaviour {
  public:
    /// Stored by number.
    enum class Position : std::int32_t { None = 0, A = 1, B = 2 };

    /// None: the scene root.
    engine::Ref<engine::Transform> parentA;
    engine::Vector3 localPositionA;
    engine::Quaternion localRotationA = engine::Quaternion::identity;
    engine::Ref<engine::Transform> parentB;
    engine::Vector3 localPositionB;
    engine::Quaternion localRotationB = engine::Quaternion::identity;
    bool isAtA = true;
    Position startPosition = Position::None;

    void Start() override;

    /// For scene logic: under parentA (keeping the object's world scale) at its local pose.
    void MoveToA();
    void MoveToB();
    /// To B when at A, else to A.
    void SwapPositions();

    static void RegisterType(engine::TypeBuilder<ObjectTeleporter>& builder);

  private:
    void MoveTo(engine::Transform* parent, engine::Vector3 localPosition, engine::Quaternion localRotation);
};

template <>
struct engine::EnumNames<ObjectTeleporter::Position> {
    static constexpr engine::EnumName values[] = {{"None", 0}, {"A", 1}, {"B", 2}};
};
