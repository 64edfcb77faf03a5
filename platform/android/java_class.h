#pragma once
// JavaClass: our side's hold on a class reference of the Android side. It owns the reference's handle
// and gives it back when it goes, as the device expects of every class reference taken; static members
// are read and called by the class's name while the reference is held.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/java_object.h"

namespace platform::android {

class JavaClass {
  public:
    JavaClass() = default;
    /// A reference to the class, or the bridge's error.
    static Read<JavaClass> Find(std::string_view className);

    const std::string& name() const { return _name; }
    /// Empty: never found, or released.
    bool IsNull() const { return _reference.IsNull(); }
    void Reset();

    CallResult CallStatic(std::string_view method, std::vector<JavaValue> args = {}) const;
    Read<std::int32_t> GetStaticInt(std::string_view field) const;
    /// Null reads as an empty JavaObject.
    Read<JavaObject> GetStaticObject(std::string_view field) const;

  private:
    std::string _name;
    JavaObject _reference;
};

}  // namespace platform::android
