/*
 * Builds one crash client and later refreshes its attributes. Setup turns the configuration into
 * an attribute list, logs it, fills the project id into the submission address and hands both to
 * the client. The address format is process-wide state behind a mutex; Setup reads it once, so a
 * format set afterwards does not reach a client that already exists.
 */
#include "plenvo-sdk/common/crash_reporter.h"

#include <mutex>

#include "engine/io/application.h"
#include "engine/io/path.h"
#include "plenvo-sdk/common/attribute_keys.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games::Performance::CrashReporting {
namespace {

// A function-local static is built on first use, and C++ makes that thread-safe, so the endpoint
// can be set even during the start-up of other statics.
std::mutex& EndpointMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& Endpoint() {
    static std::string endpoint = CrashReporter::kDefaultSubmissionEndpoint;
    return endpoint;
}

}  // namespace

void CrashReporter::SetSubmissionEndpoint(std::string format) {
    std::lock_guard lock(EndpointMutex());
    Endpoint() = std::move(format);
}

// Returns a copy made while the lock is held, so a concurrent SetSubmissionEndpoint cannot change
// the text under the caller.
std::string CrashReporter::SubmissionEndpoint() {
    std::lock_guard lock(EndpointMutex());
    return Endpoint();
}

void CrashReporter::Setup() {
    PvLog::Log("CrashReporter setup");
    if (crashClient != nullptr) return;
    const std::optional<Config> config = GetCrashReporterConfig();
    platform::crash::Attributes attributes = ConfigToAttributesDictionary(config);
    // Appended after the conversion, so the version is present even when there is no configuration
    // and the converted list is empty.
    attributes.emplace_back(AttributeKeys::NativeSdkVersion, GetNativeSdkVersion());
    LogAttributes(attributes);

    platform::crash::CrashConfiguration configuration;
    // With the default format and the ID "projectId", the path becomes "/api/projectId/json";
    // without a configuration an empty text takes the place of "{0}".
    configuration.submissionEndpoint =
        PvLog::Format(SubmissionEndpoint(), {config ? config->ID : std::string()});
    configuration.enabled = true;
    configuration.databaseFolder =
        engine::Path::Combine(engine::Application::GetPersistentDataPath(), kDatabaseFolder);
    configuration.createDatabase = true;
    configuration.breadcrumbs = true;
    // Both arguments are moved from here, which is why the attributes are logged earlier.
    crashClient = platform::crash::CrashClient::Initialize(std::move(configuration), std::move(attributes),
                                                           kClientObjectName);
}

std::optional<CrashReporter::Config> CrashReporter::GetCrashReporterConfig() {
    Config config;
    config.ID = "projectId";
    config.playerID = "playerId";
    return config;
}

std::string CrashReporter::GetNativeSdkVersion() {
    return "unknown";
}

platform::crash::Attributes CrashReporter::ConfigToAttributesDictionary(const std::optional<Config>& config) {
    if (!config) return {};
    return {{AttributeKeys::ApplicationForeground, PvLog::Text(config->applicationIsInForeground)},
            {AttributeKeys::ApplicationVersion, config->applicationVersion},
            {AttributeKeys::ApplicationBuildVersion, config->applicationBuildVersion},
            {AttributeKeys::ApplicationId, config->applicationID},
            {AttributeKeys::DeviceModel, config->deviceModel},
            {AttributeKeys::DeviceOSVersion, config->deviceOSVersion},
            {AttributeKeys::PlayerID, config->playerID}};
}

void CrashReporter::LogAttributes(const platform::crash::Attributes& attributes) {
    std::string line = "CrashClient custom attributes: {";
    for (const auto& [key, value] : attributes) {
        // Only the logged text is replaced by the digest; the list itself is const and keeps the
        // real id for the client.
        const std::string shown = key == AttributeKeys::PlayerID ? PvLog::IdDigest(value) : value;
        line += "[ \"" + key + "\" : \"" + shown + "\" ],";
    }
    line += " }";
    PvLog::Log(line);
}

void CrashReporter::UpdateCrashReporterConfig() {
    const std::optional<Config> config = GetCrashReporterConfig();
    // Before Setup there is no client and the call has no effect; Setup reads the configuration
    // for itself.
    if (crashClient != nullptr) crashClient->SetAttributes(ConfigToAttributesDictionary(config));
}

}  // namespace Plenvo::Games::Performance::CrashReporting
