#pragma once
// CloudLog: the library's diagnostic switch. Its lines are written nowhere in this system; the switch is
// kept because the configuration and SetLogging drive it.

namespace TavikCommon::Cloud::Core {

class CloudLog {
  public:
    inline static bool showLogs = true;
    template <class... Items>
    static void Log(const Items&...) {}
};

}  // namespace TavikCommon::Cloud::Core
