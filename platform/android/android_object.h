#pragma once
// AndroidObject: an object of the Android side, as the bridge sees it: a class name, methods called by
// name and fields read by name. Android-side stand-ins (the service SDK, the plugins) derive from it or
// build JavaRecords. Calls may come from any thread: an object shared between threads guards its own
// state (the records and containers here are not changed once handed over).

#include <span>
#include <string>
#include <string_view>

#include "platform/android/call_result.h"

namespace platform::android {

class AndroidObject {
  public:
    explicit AndroidObject(std::string className) : _className(std::move(className)) {}
    virtual ~AndroidObject() = default;
    AndroidObject(const AndroidObject&) = delete;
    AndroidObject& operator=(const AndroidObject&) = delete;

    const std::string& ClassName() const { return _className; }

    /// The default answers "toString" with the class name and refuses every other method.
    virtual CallResult Invoke(std::string_view method, std::span<const JavaValue> args);
    /// The default has no fields.
    virtual CallResult GetField(std::string_view name);

  protected:
    CallResult NoSuchMethod(std::string_view method) const;
    CallResult NoSuchField(std::string_view name) const;
    /// Fails unless there are exactly `count` arguments.
    CallResult CheckArgumentCount(std::string_view method, std::span<const JavaValue> args,
                                  std::size_t count) const;

  private:
    std::string _className;
};

}  // namespace platform::android
