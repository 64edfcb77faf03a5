#pragma once
// The outcome of one call across the bridge: a value, or the error the Android side raised (an
// unknown method or field, a bad argument, a released object, an injected fault). Nothing throws.

#include <string>
#include <utility>

#include "platform/android/java_value.h"

namespace platform::android {

struct CallResult {
    bool ok = true;
    JavaValue value;
    std::string error;  ///< why the call failed; empty on success

    static CallResult Ok(JavaValue value = {}) { return CallResult{true, std::move(value), {}}; }
    static CallResult Fail(std::string error) { return CallResult{false, {}, std::move(error)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace platform::android
