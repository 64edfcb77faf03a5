#pragma once
// JavaValue: one argument, result or field of the Android side: nothing (null, also an absent text), a
// bool, an int, a long, a float, a text or an object. An object is either a handle (the form the
// bridge hands to our code and to proxies) or the object itself (the form Android-side code builds
// answers with); the bridge turns the second into a new handle whenever a value crosses it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/android/object_handle.h"

namespace platform::android {

class AndroidObject;

enum class JavaKind { Null, Bool, Int, Long, Float, Text, Object };

const char* ToString(JavaKind kind);

class JavaValue {
  public:
    /// Null.
    JavaValue() = default;

    static JavaValue Bool(bool value) { return JavaValue(Storage(value)); }
    static JavaValue Int(std::int32_t value) { return JavaValue(Storage(value)); }
    static JavaValue Long(std::int64_t value) { return JavaValue(Storage(value)); }
    static JavaValue Float(float value) { return JavaValue(Storage(value)); }
    static JavaValue Text(std::string value) { return JavaValue(Storage(std::move(value))); }
    static JavaValue Text(const char* value) { return Text(std::string(value)); }
    /// An absent text is null.
    static JavaValue Text(std::optional<std::string> value);
    /// A null handle is null.
    static JavaValue Object(ObjectHandle handle);
    /// A null pointer is null.
    static JavaValue Object(std::shared_ptr<AndroidObject> object);

    JavaKind kind() const;
    bool IsNull() const { return kind() == JavaKind::Null; }

    // Strict reads: a value of another kind gives nothing (an int is not a long, as on the device).
    std::optional<bool> AsBool() const;
    std::optional<std::int32_t> AsInt() const;
    std::optional<std::int64_t> AsLong() const;
    std::optional<float> AsFloat() const;
    /// Only a text; null is not one (callers that accept an absent text check IsNull first).
    std::optional<std::string> AsText() const;
    /// The handle of an object that crossed the bridge; null handle for anything else.
    ObjectHandle AsHandle() const;
    /// The object itself, before it crossed the bridge; null for anything else.
    std::shared_ptr<AndroidObject> AsLiveObject() const;

  private:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string,
                                 ObjectHandle, std::shared_ptr<AndroidObject>>;
    explicit JavaValue(Storage storage) : _value(std::move(storage)) {}

    Storage _value;
};

}  // namespace platform::android
