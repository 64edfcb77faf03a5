#pragma once
// JavaObject: our side's hold on one Android-side object. It owns its handle and releases it when it
// goes (or Borrow()s one it must not release), and reads results by kind: a read of the wrong kind
// (a number where a text is expected, null where an int is) fails with a reason instead of guessing.
// Nothing here logs: the caller decides what a failure means.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/call_result.h"
#include "platform/android/object_handle.h"

namespace platform::android {

class JavaObject;

/// A typed read: the value, or why there is none.
template <class T>
struct Read {
    bool ok = false;
    T value{};
    std::string error;
    explicit operator bool() const { return ok; }
};

class JavaObject {
  public:
    JavaObject() = default;
    /// Takes ownership of the handle.
    explicit JavaObject(ObjectHandle handle) : _handle(handle), _owned(true) {}
    /// A view of a handle someone else owns (a static handle shared by several users).
    static JavaObject Borrow(ObjectHandle handle);
    ~JavaObject();
    JavaObject(JavaObject&& other) noexcept;
    JavaObject& operator=(JavaObject&& other) noexcept;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    /// A new object of the class, or the bridge's error.
    static Read<JavaObject> New(std::string_view className, std::vector<JavaValue> args = {});
    /// A static field holding an object (null reads as an empty JavaObject).
    static Read<JavaObject> GetStaticObject(std::string_view className, std::string_view field);

    ObjectHandle handle() const { return _handle; }
    bool IsNull() const { return _handle.IsNull(); }
    /// Still held by the bridge (false once anyone released it).
    bool IsAlive() const;
    /// Gives the handle up without releasing it.
    ObjectHandle Detach();
    void Reset();

    CallResult Call(std::string_view method, std::vector<JavaValue> args = {}) const;
    /// Null reads as an absent text.
    Read<std::optional<std::string>> CallText(std::string_view method,
                                              std::vector<JavaValue> args = {}) const;
    Read<std::int32_t> CallInt(std::string_view method, std::vector<JavaValue> args = {}) const;
    Read<std::int64_t> CallLong(std::string_view method, std::vector<JavaValue> args = {}) const;
    Read<bool> CallBool(std::string_view method, std::vector<JavaValue> args = {}) const;
    Read<float> CallFloat(std::string_view method, std::vector<JavaValue> args = {}) const;
    /// Null reads as an empty JavaObject.
    Read<JavaObject> CallObject(std::string_view method, std::vector<JavaValue> args = {}) const;

    Read<std::optional<std::string>> GetText(std::string_view field) const;
    Read<std::int32_t> GetInt(std::string_view field) const;
    Read<std::int64_t> GetLong(std::string_view field) const;
    Read<bool> GetBool(std::string_view field) const;
    Read<JavaObject> GetObject(std::string_view field) const;

    /// The value as one kind, with the member named in the failure ("field 'code' holds text, not int").
    static Read<std::optional<std::string>> AsText(const CallResult& result, std::string_view member);
    static Read<std::int32_t> AsInt(const CallResult& result, std::string_view member);
    static Read<std::int64_t> AsLong(const CallResult& result, std::string_view member);
    static Read<bool> AsBool(const CallResult& result, std::string_view member);
    static Read<float> AsFloat(const CallResult& result, std::string_view member);
    /// Takes ownership of the result's handle.
    static Read<JavaObject> AsObject(const CallResult& result, std::string_view member);

  private:
    ObjectHandle _handle;
    bool _owned = false;
};

}  // namespace platform::android
