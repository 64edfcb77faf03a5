#pragma once
// JavaRecord: an Android-side object put together from named fields and methods, for answers,
// configurations and profiles. Built by one thread, then handed over and never changed: every later
// read may come from any thread. A field that was never set is no field at all (reading it fails, as a
// malformed answer would); a field set to null reads as null.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/android/android_object.h"

namespace platform::android {

class JavaRecord final : public AndroidObject {
  public:
    using Method = std::function<CallResult(std::span<const JavaValue> args)>;

    explicit JavaRecord(std::string className) : AndroidObject(std::move(className)) {}

    JavaRecord& Set(std::string field, JavaValue value);
    JavaRecord& SetMethod(std::string name, Method method);
    /// A method without arguments that always answers the value.
    JavaRecord& SetGetter(std::string name, JavaValue value);
    JavaRecord& SetText(std::string text);

    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override;
    CallResult GetField(std::string_view name) override;

  private:
    std::map<std::string, JavaValue, std::less<>> _fields;
    std::map<std::string, Method, std::less<>> _methods;
    std::optional<std::string> _text;
};

}  // namespace platform::android
