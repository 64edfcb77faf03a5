#pragma once
// CrashReporter: configures the crash-reporting client from the service's crash configuration.

#include <memory>

#include "platform/crash/crash_client.h"

namespace Plenvo::Games::Performance::CrashReporting {

class CrashReporter {
  public:
    virtual ~CrashReporter() = default;

    /// The client, empty until set-up.
    std::shared_ptr<platform::crash::CrashClient> crashClient;
};

}  // namespace Plenvo::Games::Performance::CrashReporting
