/*
 * Answers from the constants given at construction; toString is caught before the base class,
 * which would answer with the class name.
 */
#include "platform/android/java_enum.h"

namespace platform::android {

CallResult JavaEnum::Invoke(std::string_view method, std::span<const JavaValue> args) {
    if (method == "ordinal" && args.empty()) return CallResult::Ok(JavaValue::Int(_ordinal));
    if ((method == "name" || method == "toString") && args.empty())
        return CallResult::Ok(JavaValue::Text(_name));
    return AndroidObject::Invoke(method, args);
}

}  // namespace platform::android
