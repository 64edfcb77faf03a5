#pragma once
// A proxy: an object of ours that implements an Android-side interface by name. The Android side calls
// it through the bridge like any object; the handler runs on the calling thread, so a handler called
// from a service thread may touch only what is safe there (queues, completion sources, the log).

#include <memory>
#include <string>

#include "platform/android/android_object.h"

namespace platform::android {

class ProxyHandler {
  public:
    virtual ~ProxyHandler() = default;
    /// One call of an interface method; the arguments' objects arrive as handles the handler owns.
    virtual CallResult Invoke(std::string_view method, std::span<const JavaValue> args) = 0;
};

class JavaProxy final : public AndroidObject {
  public:
    JavaProxy(std::string interfaceName, std::shared_ptr<ProxyHandler> handler)
        : AndroidObject(std::move(interfaceName)), _handler(std::move(handler)) {}

    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override;
    ProxyHandler* handler() const { return _handler.get(); }

  private:
    std::shared_ptr<ProxyHandler> _handler;
};

}  // namespace platform::android
