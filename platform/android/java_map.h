#pragma once
// A map ("java.util.HashMap") walked as the device walks one: "entrySet", its "iterator", "hasNext" and
// "next", and each entry's "getKey" and "getValue". Entries keep the order they were given in.

#include <memory>
#include <utility>
#include <vector>

#include "platform/android/android_object.h"

namespace platform::android {

class JavaMap final : public AndroidObject {
  public:
    static constexpr const char* kClass = "java.util.HashMap";
    using Entries = std::vector<std::pair<JavaValue, JavaValue>>;

    explicit JavaMap(Entries entries)
        : AndroidObject(kClass), _entries(std::make_shared<const Entries>(std::move(entries))) {}

    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override;

  private:
    std::shared_ptr<const Entries> _entries;
};

}  // namespace platform::android
