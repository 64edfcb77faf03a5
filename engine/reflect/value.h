#pragma once
// Value: one argument or result of a method called by name. Scene data and logic graphs hold their
// arguments as Values; the invoker converts them to the method's parameter types.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

class Routine;
class TypeInfo;

/// JSON as the reflection layer reads and writes it: members keep their written order.
using Json = nlohmann::ordered_json;

/// Alternatives of Value, in the order of its variant.
enum class ValueKind : std::uint8_t {
    None,
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Object,  ///< any engine object: game object, component, asset; may be null
    Curve,
    Enum,
    Record,  ///< a registered plain record, as its JSON fields
    Routine,
};

const char* ToString(ValueKind kind);

/// An enumeration value with its type (null when the type is not known).
struct EnumValue {
    const TypeInfo* type = nullptr;
    std::int32_t value = 0;
};

/// A record passed by value: its fields as JSON, and its type (null: any record type may read it).
struct RecordValue {
    const TypeInfo* type = nullptr;
    Json fields;
};

class Value {
  public:
    Value() = default;
    Value(bool value) : _data(value) {}
    Value(std::int32_t value) : _data(value) {}
    Value(std::int64_t value) : _data(value) {}
    Value(float value) : _data(value) {}
    Value(double value) : _data(value) {}
    Value(std::string value) : _data(std::move(value)) {}
    Value(std::string_view value) : _data(std::string(value)) {}
    Value(const char* value) : _data(std::string(value != nullptr ? value : "")) {}
    Value(engine::Vector2 value) : _data(value) {}
    Value(engine::Vector3 value) : _data(value) {}
    Value(engine::Vector4 value) : _data(value) {}
    Value(engine::Quaternion value) : _data(value) {}
    Value(engine::Color value) : _data(value) {}
    /// A null object reference.
    Value(std::nullptr_t) : _data(Ref<engine::Object>()) {}
    Value(Ref<engine::Object> object) : _data(object) {}
    template <class T, std::enable_if_t<std::is_base_of_v<engine::Object, T>, int> = 0>
    Value(T* object) : _data(Ref<engine::Object>(object)) {}
    template <class T, std::enable_if_t<std::is_base_of_v<engine::Object, T>, int> = 0>
    Value(const Ref<T>& object) : _data(Ref<engine::Object>(object)) {}
    Value(AnimationCurve curve) : _data(std::move(curve)) {}
    Value(EnumValue value) : _data(value) {}
    Value(RecordValue record) : _data(std::move(record)) {}
    Value(std::shared_ptr<engine::Routine> routine) : _data(std::move(routine)) {}

    ValueKind Kind() const { return static_cast<ValueKind>(_data.index()); }
    bool IsNone() const { return Kind() == ValueKind::None; }

    /// The held alternative when it is exactly T, else null.
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&_data);
    }
    template <class T>
    T* TryGet() {
        return std::get_if<T>(&_data);
    }

    /// The live object held, or null (also for a destroyed one and for other kinds).
    engine::Object* AsObject() const;
    /// The routine held, or null.
    std::shared_ptr<engine::Routine> AsRoutine() const;

    /// Readable text for logs: numbers, strings as they are, objects by name, "null" for none.
    std::string ToString() const;

  private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                 engine::Vector2, engine::Vector3, engine::Vector4, engine::Quaternion, engine::Color,
                 Ref<engine::Object>, AnimationCurve, EnumValue, RecordValue,
                 std::shared_ptr<engine::Routine>>
        _data;
};

}  // namespace engine
