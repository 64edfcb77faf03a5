#pragma once
// AndroidTelemetryApi: telemetry over the service's Android SDK.

#include "plenvo-sdk/android/android_sdk.h"
#include "plenvo-sdk/api/i_telemetry_api.h"

namespace Plenvo::Games::Performance::Telemetry {

class AndroidTelemetryApi final : public ITelemetryApi {
  public:
    explicit AndroidTelemetryApi(platform::android::ObjectHandle serviceSdk) : pvgSdk(serviceSdk) {}

    /// "sendCLEvent" with the event's name and JSON. Main thread (the event's JSON needs the registry).
    void LogEvent(const InGameEvent& inGameEvent) override;
    /// The service's answer; false when it cannot be asked.
    bool ShouldEnablePlayerAttribution() override;

  private:
    ServiceSdkRef pvgSdk;
};

}  // namespace Plenvo::Games::Performance::Telemetry
