#pragma once
// A value of an Android-side enumeration: "ordinal", and "name" and "toString" for its name.

#include <string>

#include "platform/android/android_object.h"

namespace platform::android {

class JavaEnum final : public AndroidObject {
  public:
    JavaEnum(std::string className, std::string name, int ordinal)
        : AndroidObject(std::move(className)), _name(std::move(name)), _ordinal(ordinal) {}

    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override;

  private:
    std::string _name;
    int _ordinal;
};

}  // namespace platform::android
