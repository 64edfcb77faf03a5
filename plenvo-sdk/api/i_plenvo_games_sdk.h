#pragma once
// The platform object's face: the API objects (each made on first use and kept for the process) and
// whether telemetry is sent at all. Users read PlenvoGamesSdk::Instance() at the moment of use and
// never keep the API objects.

#include "plenvo-sdk/api/i_access_api.h"
#include "plenvo-sdk/api/i_blob_store_api.h"
#include "plenvo-sdk/api/i_profiles_api.h"
#include "plenvo-sdk/api/i_telemetry_api.h"

namespace Plenvo::Games {

class IPlenvoGamesSdk {
  public:
    virtual ~IPlenvoGamesSdk() = default;

    virtual Player::Access::IAccessApi* AccessApi() = 0;
    virtual Player::Profiles::IProfilesApi* ProfilesApi() = 0;
    virtual Storage::Blobs::IBlobStoreApi* BlobStoreApi() = 0;
    virtual Performance::Telemetry::ITelemetryApi* TelemetryApi() = 0;
    virtual bool IsTelemetryFeatureSupported() = 0;
};

}  // namespace Plenvo::Games
