/*
 * Fills a record through chainable setters and answers calls and field reads from two separate
 * maps. A call tries the methods first, then the text, then the base class, while a field read
 * looks only in the fields, so Set never makes anything callable.
 */
#include "platform/android/java_record.h"

namespace platform::android {

JavaRecord& JavaRecord::Set(std::string field, JavaValue value) {
    _fields[std::move(field)] = std::move(value);
    return *this;
}

JavaRecord& JavaRecord::SetMethod(std::string name, Method method) {
    _methods[std::move(name)] = std::move(method);
    return *this;
}

JavaRecord& JavaRecord::SetGetter(std::string name, JavaValue value) {
    // Copied before the call below, which moves name in one argument and captures the copy in
    // another; the order of evaluating them is unspecified.
    const std::string methodName = name;
    return SetMethod(std::move(name),
                     [this, methodName, value = std::move(value)](std::span<const JavaValue> args) {
                         if (!args.empty()) return CheckArgumentCount(methodName, args, 0);
                         return CallResult::Ok(value);
                     });
}

JavaRecord& JavaRecord::SetText(std::string text) {
    _text = std::move(text);
    return *this;
}

CallResult JavaRecord::Invoke(std::string_view method, std::span<const JavaValue> args) {
    // A method set under "toString" wins over the text from SetText.
    if (auto it = _methods.find(method); it != _methods.end()) return it->second(args);
    if (method == "toString" && args.empty() && _text) return CallResult::Ok(JavaValue::Text(*_text));
    return AndroidObject::Invoke(method, args);
}

CallResult JavaRecord::GetField(std::string_view name) {
    if (auto it = _fields.find(name); it != _fields.end()) return CallResult::Ok(it->second);
    return NoSuchField(name);
}

}  // namespace platform::android
