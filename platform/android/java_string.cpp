/*
 * Answers toString and length from the stored text when they come without arguments; any other
 * call, including these two with arguments, goes to the base class.
 */
#include "platform/android/java_string.h"

namespace platform::android {

CallResult JavaString::Invoke(std::string_view method, std::span<const JavaValue> args) {
    if (method == "toString" && args.empty()) return CallResult::Ok(JavaValue::Text(_text));
    if (method == "length" && args.empty())
        return CallResult::Ok(JavaValue::Int(static_cast<int>(_text.size())));
    return AndroidObject::Invoke(method, args);
}

}  // namespace platform::android
