#pragma once
// A text as an Android-side object ("java.lang.String"), for answers whose data object is a text:
// "toString" gives it back.

#include <string>

#include "platform/android/android_object.h"

namespace platform::android {

class JavaString final : public AndroidObject {
  public:
    static constexpr const char* kClass = "java.lang.String";
    explicit JavaString(std::string text) : AndroidObject(kClass), _text(std::move(text)) {}

    const std::string& text() const { return _text; }
    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override;

  private:
    std::string _text;
};

}  // namespace platform::android
