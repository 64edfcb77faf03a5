#pragma once
// CrashReporter: configures the crash-reporting client from the service's crash configuration and keeps
// its attributes in step with it.
//
// Setup (main thread, once at start-up): the configuration's attributes plus the native SDK version,
// logged, then one client: the submission endpoint of the configuration's project, enabled, its report
// database in a folder under the persistent data folder (made when missing), breadcrumbs on. A second
// Setup stops once it sees the client. UpdateCrashReporterConfig replaces the client's attributes with
// the configuration's (without the SDK version); it may run on the service's thread.
//
// The log line of the attributes shows the player id as a digest; the client receives the id itself.

#include <memory>
#include <optional>
#include <string>

#include "platform/crash/crash_client.h"

namespace Plenvo::Games::Performance::CrashReporting {

class CrashReporter {
  public:
    struct Config {
        std::string ID;  ///< the crash project's id
        std::string playerID;
        std::string applicationID;
        std::string applicationVersion;
        std::string applicationBuildVersion;
        std::string deviceModel;
        std::string deviceOSVersion;
        bool applicationIsInForeground = false;
    };

    static constexpr const char* kClientObjectName = "PlenvoCrashReporter";
    static constexpr const char* kDatabaseFolder = "crash-reports";
    /// The submission address of a project: "{0}" is the project id.
    static constexpr const char* kDefaultSubmissionEndpoint = "https://crash.plenvo.invalid/api/{0}/json";

    virtual ~CrashReporter() = default;

    virtual void Setup();
    /// Here: ID "projectId", playerID "playerId", the rest empty.
    virtual std::optional<Config> GetCrashReporterConfig();
    /// Here: "unknown".
    virtual std::string GetNativeSdkVersion();

    /// In order: foreground ("True"/"False"), version, build version, application id, device model, OS
    /// version, player id. Empty without a configuration.
    static platform::crash::Attributes ConfigToAttributesDictionary(const std::optional<Config>& config);
    /// One line: "CrashClient custom attributes: {[ "key" : "value" ],... }", the player id as a digest.
    static void LogAttributes(const platform::crash::Attributes& attributes);
    void UpdateCrashReporterConfig();

    /// The submission address setting (a format with "{0}" for the project id).
    static void SetSubmissionEndpoint(std::string format);
    static std::string SubmissionEndpoint();

    /// The client, empty until set-up. Set on the main thread before anything can call in from another.
    std::shared_ptr<platform::crash::CrashClient> crashClient;
};

}  // namespace Plenvo::Games::Performance::CrashReporting
