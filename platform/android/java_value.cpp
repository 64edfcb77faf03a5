/*
 * Builds and reads the variant behind a value. The factories fold an absent text, a null handle
 * and a null pointer into the default value, so a null has one form and kind can tell it from the
 * variant's index alone. The typed reads give nothing unless the variant holds exactly the type
 * asked for.
 */
#include "platform/android/java_value.h"

namespace platform::android {

const char* ToString(JavaKind kind) {
    switch (kind) {
        case JavaKind::Null:
            return "null";
        case JavaKind::Bool:
            return "bool";
        case JavaKind::Int:
            return "int";
        case JavaKind::Long:
            return "long";
        case JavaKind::Float:
            return "float";
        case JavaKind::Text:
            return "text";
        case JavaKind::Object:
            return "object";
    }
    // Reached only by a number cast to JavaKind that names no enumerator.
    return "?";
}

JavaValue JavaValue::Text(std::optional<std::string> value) {
    if (!value) return JavaValue();
    return JavaValue(Storage(std::move(*value)));
}

JavaValue JavaValue::Object(ObjectHandle handle) {
    if (handle.IsNull()) return JavaValue();
    return JavaValue(Storage(handle));
}

// A value built here has kind Object, yet AsHandle gives the null handle for it; only AsLiveObject
// finds the pointer.
JavaValue JavaValue::Object(std::shared_ptr<AndroidObject> object) {
    if (object == nullptr) return JavaValue();
    return JavaValue(Storage(std::move(object)));
}

JavaKind JavaValue::kind() const {
    // The numbers follow the order of the types in Storage: 0 is monostate, 5 the text. Indices 6
    // and 7, handle and live object, share the default. A type added or moved in Storage must be
    // matched here.
    switch (_value.index()) {
        case 0:
            return JavaKind::Null;
        case 1:
            return JavaKind::Bool;
        case 2:
            return JavaKind::Int;
        case 3:
            return JavaKind::Long;
        case 4:
            return JavaKind::Float;
        case 5:
            return JavaKind::Text;
        default:
            return JavaKind::Object;
    }
}

std::optional<bool> JavaValue::AsBool() const {
    // get_if gives null instead of throwing when another type is held; the reads below rely on the
    // same.
    if (const bool* v = std::get_if<bool>(&_value)) return *v;
    return std::nullopt;
}
std::optional<std::int32_t> JavaValue::AsInt() const {
    if (const std::int32_t* v = std::get_if<std::int32_t>(&_value)) return *v;
    return std::nullopt;
}
std::optional<std::int64_t> JavaValue::AsLong() const {
    if (const std::int64_t* v = std::get_if<std::int64_t>(&_value)) return *v;
    return std::nullopt;
}
std::optional<float> JavaValue::AsFloat() const {
    if (const float* v = std::get_if<float>(&_value)) return *v;
    return std::nullopt;
}
std::optional<std::string> JavaValue::AsText() const {
    if (const std::string* v = std::get_if<std::string>(&_value)) return *v;
    return std::nullopt;
}
ObjectHandle JavaValue::AsHandle() const {
    if (const ObjectHandle* v = std::get_if<ObjectHandle>(&_value)) return *v;
    return {};
}
std::shared_ptr<AndroidObject> JavaValue::AsLiveObject() const {
    if (const auto* v = std::get_if<std::shared_ptr<AndroidObject>>(&_value)) return *v;
    return nullptr;
}

}  // namespace platform::android
