#pragma once
// A list ("java.util.ArrayList"): "size" and "get"(index). A stand-in that needs a malformed answer can
// make "size" report more elements than there are; "get" past the end then fails as on the device.

#include <optional>
#include <vector>

#include "platform/android/android_object.h"

namespace platform::android {

class JavaList final : public AndroidObject {
  public:
    static constexpr const char* kClass = "java.util.ArrayList";
    explicit JavaList(std::vector<JavaValue> items, std::optional<int> reportedSize = std::nullopt)
        : AndroidObject(kClass), _items(std::move(items)), _reportedSize(reportedSize) {}

    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override;

  private:
    std::vector<JavaValue> _items;
    std::optional<int> _reportedSize;
};

}  // namespace platform::android
