#pragma once
// A reference to a class itself, as AndroidBridge::FindClass hands it out: it names the class and has
// no methods or fields of its own (static members are reached by the class's name).

#include <string>

#include "platform/android/android_object.h"

namespace platform::android {

class ClassReference final : public AndroidObject {
  public:
    explicit ClassReference(std::string className) : AndroidObject(std::move(className)) {}
};

}  // namespace platform::android
