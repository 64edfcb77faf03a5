/*
 * Forwards a call to the shared handler, or answers with the no-such-method result when there is
 * none.
 */
#include "platform/android/java_proxy.h"

namespace platform::android {

CallResult JavaProxy::Invoke(std::string_view method, std::span<const JavaValue> args) {
    if (_handler == nullptr) return NoSuchMethod(method);
    return _handler->Invoke(method, args);
}

}  // namespace platform::android
