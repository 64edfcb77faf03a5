#pragma once
// The simulated service's scripted facts and what it records.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/plenvo/service_plan.h"

namespace platform::plenvo {

struct ScriptedPlayer {
    std::string playerId;
    std::string handle;
    std::string preferredLanguage = "en-US";
    std::string legacyGamerProfileId{};
    std::string legacyGamerAccessToken{};
};

/// The crash-reporting configuration the service hands out.
struct CrashConfig {
    std::string projectId;
    std::string playerId;
    std::string applicationId;
    std::string applicationVersion;
    std::string applicationBuildVersion;
    std::string deviceModel;
    std::string deviceOSVersion;
    bool applicationIsInForeground = true;
};

/// One copy of a blob as the store keeps it.
struct StoredBlob {
    std::vector<std::uint8_t> bytes;
    std::string serverSyncTimestamp;
};

struct SentEvent {
    std::string name;
    std::string json;
};

struct RequestInfo {
    std::uint64_t id = 0;
    std::string method;
    std::string subject;  ///< the blob name or language, when the request has one
    Plan plan;
};

}  // namespace platform::plenvo
