#pragma once
// AndroidConfigChangeListener: a proxy implementing the service SDK's configuration-listener interface.
// The service calls onConfigChanged on its own thread; the handlers run there, with the configuration
// read from the service's object (empty when it could not be read).

#include <functional>
#include <optional>

#include "engine/threading/copy_on_write_list.h"
#include "platform/android/java_object.h"
#include "platform/android/java_proxy.h"
#include "plenvo-sdk/api/api_handlers.h"
#include "plenvo-sdk/common/crash_reporter.h"

namespace Plenvo::Games::Performance::CrashReporting {

class AndroidConfigChangeListener final : public platform::android::ProxyHandler {
  public:
    using Handler = std::function<void(const std::optional<CrashReporter::Config>&)>;

    HandlerId AddOnConfigChanged(Handler handler) { return _onConfigChanged.Add(std::move(handler)); }
    void RemoveOnConfigChanged(HandlerId id) { _onConfigChanged.Remove(id); }

    platform::android::CallResult Invoke(std::string_view method,
                                         std::span<const platform::android::JavaValue> args) override;
    void onConfigChanged(const platform::android::JavaObject& configuration);

  private:
    engine::CopyOnWriteList<Handler> _onConfigChanged;
};

}  // namespace Plenvo::Games::Performance::CrashReporting
