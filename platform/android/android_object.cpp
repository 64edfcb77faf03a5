/*
 * Supplies the answers an Android-side object gives when its own class does not handle a request.
 * toString yields the class name; other methods, and field reads, become failed results that name
 * the member and the class. Derived classes try their own methods first and then fall back to
 * Invoke here.
 */
#include "platform/android/android_object.h"

namespace platform::android {

CallResult AndroidObject::Invoke(std::string_view method, std::span<const JavaValue> args) {
    if (method == "toString" && args.empty()) return CallResult::Ok(JavaValue::Text(_className));
    return NoSuchMethod(method);
}

CallResult AndroidObject::GetField(std::string_view name) {
    return NoSuchField(name);
}

CallResult AndroidObject::NoSuchMethod(std::string_view method) const {
    return CallResult::Fail("no method '" + std::string(method) + "' on " + _className);
}

CallResult AndroidObject::NoSuchField(std::string_view name) const {
    return CallResult::Fail("no field '" + std::string(name) + "' on " + _className);
}

CallResult AndroidObject::CheckArgumentCount(std::string_view method, std::span<const JavaValue> args,
                                             std::size_t count) const {
    // Success carries just a default value, so callers test the flag and go on.
    if (args.size() == count) return CallResult::Ok();
    return CallResult::Fail(_className + "." + std::string(method) + " takes " + std::to_string(count) +
                            " argument(s), not " + std::to_string(args.size()));
}

}  // namespace platform::android
