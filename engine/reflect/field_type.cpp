/*
 * Turns a descriptor's target and a field kind into text for people to read, using the registered
 * name of a target where there is one and its C++ name where there is not.
 */
#include "engine/reflect/field_type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/reflect/type_info.h"

namespace engine {

std::string FieldType::TargetName() const {
    if (const TypeInfo* target = Type()) return target->FullName();
    // The C++ type is recorded for references only, so an unregistered record or enumeration ends
    // here with the general wording.
    if (refTarget == nullptr) return "an unregistered type";
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(refTarget->name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw type name is used. The string copies the text before the buffer
    // is freed.
    return std::string(status == 0 && readable ? readable.get() : refTarget->name()) + " (unregistered)";
}

const char* ToString(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int32:
            return "int32";
        case FieldKind::Int64:
            return "int64";
        case FieldKind::UInt32:
            return "uint32";
        case FieldKind::Float:
            return "float";
        case FieldKind::Double:
            return "double";
        case FieldKind::String:
            return "string";
        case FieldKind::Vector2:
            return "Vector2";
        case FieldKind::Vector3:
            return "Vector3";
        case FieldKind::Vector4:
            return "Vector4";
        case FieldKind::Quaternion:
            return "Quaternion";
        case FieldKind::Color:
            return "Color";
        case FieldKind::Color32:
            return "Color32";
        case FieldKind::Rect:
            return "Rect";
        case FieldKind::Bounds:
            return "Bounds";
        case FieldKind::AnimationCurve:
            return "AnimationCurve";
        case FieldKind::Enum:
            return "enumeration";
        case FieldKind::Reference:
            return "reference";
        case FieldKind::Record:
            return "record";
        case FieldKind::List:
            return "list";
        case FieldKind::Optional:
            return "optional";
    }
    // Reached only by a value outside the enumeration. With no default in the switch, compilers
    // that check enumerations can point out a new kind that has no name here.
    return "?";
}

}  // namespace engine
