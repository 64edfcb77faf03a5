#pragma once
// ParameterValue: one authored argument of a method-call node. The argument's type is stored by name
// (`typeFullname`, the key) and its value in the one typed slot that key chooses: the engine's own
// value and object types under their registered full names ("int32", "engine.Color",
// "engine.GameObject", ...), and the fixed keys "TweenParameters", "FinalCycleOutParameters" and
// "GameLogic.Bookmark". Any other key: an enumeration is kept in intValue, an engine object type in
// objectValue, anything else is dropped. A scene stores only the slot its key chooses.

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/reflect/value.h"
#include "game/foundation/tween/tween_parameters.h"
#include "game/world/camera/final_cycle_out_parameters.h"

namespace engine {
class AnimationClip;
class AnimatorOverrideController;
class GameObject;
class Material;
class Texture;
class Transform;
class TypeInfo;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Bookmark;

class ParameterValue {
  public:
    /// The argument type's full registered name: the key that chooses the slot.
    std::string typeFullname;
    /// Empty, or the type's qualified name (full name, ", ", module) for the run-time look-up.
    std::string typeAssemblyQualifiedName;

    std::int32_t intValue = 0;
    bool boolValue = false;
    float floatValue = 0.0f;
    std::string stringValue;
    engine::Color colorValue{};
    engine::Ref<engine::GameObject> gameObjectValue;
    engine::Ref<engine::Transform> transformObjectValue;
    engine::AnimationCurve animationCurveObjectValue;
    engine::Ref<engine::AnimationClip> animationClipObjectValue;
    engine::Ref<engine::Material> materialValue;
    engine::Ref<engine::Object> objectValue;
    engine::Ref<engine::Texture> textureValue;
    engine::Vector2 vector2Value{};
    engine::Vector3 vector3Value{};
    TweenParameters tweenParameters;
    FinalCycleOutParameters finalCycleOutParameters;
    engine::Ref<Bookmark> bookmark;
    engine::Ref<engine::AnimatorOverrideController> overrideController;

    ParameterValue() = default;
    /// The key and qualified name from the type (none leaves them empty); `name` is the parameter's.
    ParameterValue(const engine::TypeInfo* type, std::string name);

    /// The parameter's name.
    const std::string& name() const { return _variableName; }

    /// The slot of the key; an enumeration as a value of its type; an object type's objectValue when
    /// it is set; none otherwise.
    engine::Value GetValue() const;
    engine::Value value() const { return GetValue(); }
    /// Stores into the slot of the key; a value of the wrong kind for the slot, and a key that chooses
    /// no slot, are dropped.
    void SetValue(const engine::Value& value);

    /// The type the record names: by the qualified name when one is stored, else by the full name and
    /// then the full name in the engine's module. None, with a "Sequencer" error line, when the
    /// registry knows no such type.
    const engine::TypeInfo* GetParameterType() const;

    /// "[ObjectValue] " and the value's text.
    std::string ToString() const;

    /// The slot field a key chooses by name, for writers that store only that slot; empty for a key
    /// outside the fixed table (enumerations and other object types: "intValue" / "objectValue").
    static std::string_view SlotFieldFor(std::string_view key);

    static void RegisterType(engine::TypeBuilder<ParameterValue>& builder);

  private:
    const engine::TypeInfo* LookUpType() const;

    std::string _variableName;
};

}  // namespace GameLogic
