/*
 * Gives a Value's kind a name, reads its object or routine, and renders its content as log text.
 * The accessors test which alternative the variant holds and answer null on a mismatch instead of
 * throwing. ToString dispatches on the alternative through std::visit, and for enumerations it
 * asks the TypeInfo for the entry's name.
 */
#include "engine/reflect/value.h"

#include "engine/core/routine.h"
#include "engine/reflect/codecs.h"
#include "engine/reflect/type_info.h"

namespace engine {

const char* ToString(ValueKind kind) {
    switch (kind) {
        case ValueKind::None:
            return "none";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Int32:
            return "int32";
        case ValueKind::Int64:
            return "int64";
        case ValueKind::Float:
            return "float";
        case ValueKind::Double:
            return "double";
        case ValueKind::String:
            return "string";
        case ValueKind::Vector2:
            return "Vector2";
        case ValueKind::Vector3:
            return "Vector3";
        case ValueKind::Vector4:
            return "Vector4";
        case ValueKind::Quaternion:
            return "Quaternion";
        case ValueKind::Color:
            return "Color";
        case ValueKind::Object:
            return "object";
        case ValueKind::Curve:
            return "AnimationCurve";
        case ValueKind::Enum:
            return "enumeration";
        case ValueKind::Record:
            return "record";
        case ValueKind::Routine:
            return "routine";
    }
    // Reached only by a number outside the enumerators. A variant left valueless by an assignment
    // that threw has index variant_npos, which Kind() narrows to 255.
    return "?";
}

Object* Value::AsObject() const {
    const auto* ref = std::get_if<Ref<Object>>(&_data);
    // The reference is asked on each call, so one Value can give an object now and null after that
    // object is destroyed.
    return ref != nullptr ? ref->Get() : nullptr;
}

std::shared_ptr<Routine> Value::AsRoutine() const {
    const auto* routine = std::get_if<std::shared_ptr<Routine>>(&_data);
    // Returns a copy of the pointer, so the caller shares ownership of the routine.
    return routine != nullptr ? *routine : nullptr;
}

std::string Value::ToString() const {
    const auto floats = [](std::initializer_list<float> parts) {
        std::string text = "(";
        // The text starts as "(" with size 1, so the first part gets no separator; parts a and b
        // give "(a, b)".
        for (float part : parts) text += (text.size() > 1 ? ", " : "") + FloatToShortestText(part);
        return text + ")";
    };
    // std::visit needs a callable for each alternative, so a new one in the variant needs an
    // operator() here.
    struct Visitor {
        const decltype(floats)& f;
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t l) const { return std::to_string(l); }
        std::string operator()(float x) const { return FloatToShortestText(x); }
        std::string operator()(double x) const { return DoubleToShortestText(x); }
        // Strings are not quoted, so the string "true" and the bool true read alike.
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Vector2& v) const { return f({v.x, v.y}); }
        std::string operator()(const Vector3& v) const { return f({v.x, v.y, v.z}); }
        std::string operator()(const Vector4& v) const { return f({v.x, v.y, v.z, v.w}); }
        std::string operator()(const Quaternion& q) const { return f({q.x, q.y, q.z, q.w}); }
        std::string operator()(const Color& c) const { return "RGBA" + f({c.r, c.g, c.b, c.a}); }
        std::string operator()(const Ref<Object>& r) const { return r.Describe(); }
        std::string operator()(const AnimationCurve& c) const {
            return "AnimationCurve (" + std::to_string(c.keys.size()) + " keys)";
        }
        std::string operator()(const EnumValue& e) const {
            if (e.type != nullptr)
                if (const std::string* name = e.type->EnumNameOf(e.value)) return *name;
            // Used when the type is unknown or no entry has the value: with entries 0 and 1, a
            // value of 5 prints "5".
            return std::to_string(e.value);
        }
        std::string operator()(const RecordValue& r) const {
            // Indent -1 keeps the JSON on one line and `false` leaves non-ASCII text unescaped.
            // With `replace`, invalid UTF-8 becomes U+FFFD; the default handler would throw.
            return r.fields.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        std::string operator()(const std::shared_ptr<Routine>& r) const {
            return r != nullptr ? "routine" : "null";
        }
    };
    return std::visit(Visitor{floats}, _data);
}

}  // namespace engine
