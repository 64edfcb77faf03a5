/*
 * Gives the platform object its base behaviour. Each API accessor passes its own field and a
 * lambda around the matching virtual factory to GetApi, so a subclass changes what is made by
 * overriding the factory and can leave the accessor alone. The factories here return the no-op
 * implementations. Handlers added through AddOnUpdate sit in a copy-on-write list, which
 * NotifyUpdate raises once the response queue has been drained.
 */
#include "plenvo-sdk/common/platform_sdk.h"

#include "plenvo-sdk/common/no_op_access_api.h"
#include "plenvo-sdk/common/no_op_blob_store_api.h"
#include "plenvo-sdk/common/no_op_profiles_api.h"
#include "plenvo-sdk/common/no_op_social_api.h"
#include "plenvo-sdk/common/no_op_telemetry_api.h"
#include "plenvo-sdk/common/response_manager.h"

namespace Plenvo::Games {

// A function-local static is constructed on the first call, thread-safely, so the lock is ready
// whatever the order of static initialisation.
std::recursive_mutex& PlatformSdk::ApiInitializationLock() {
    static std::recursive_mutex lock;
    return lock;
}

HandlerId PlatformSdk::AddOnUpdate(Action handler) {
    return _onUpdate.Add(std::move(handler));
}

void PlatformSdk::RemoveOnUpdate(HandlerId id) {
    _onUpdate.Remove(id);
}

Player::Access::IAccessApi* PlatformSdk::AccessApi() {
    return GetApi(_accessApi, [this] { return CreateAccessApi(); });
}

Player::Profiles::IProfilesApi* PlatformSdk::ProfilesApi() {
    return GetApi(_profilesApi, [this] { return CreateProfilesApi(); });
}

Storage::Blobs::IBlobStoreApi* PlatformSdk::BlobStoreApi() {
    return GetApi(_blobStoreApi, [this] { return CreateBlobStoreApi(); });
}

Performance::Telemetry::ITelemetryApi* PlatformSdk::TelemetryApi() {
    return GetApi(_telemetryApi, [this] { return CreateTelemetryApi(); });
}

Social::ISocialApi* PlatformSdk::SocialApi() {
    return GetApi(_socialApi, [this] { return CreateSocialApi(); });
}

bool PlatformSdk::IsTelemetryFeatureSupported() {
    Performance::Telemetry::ITelemetryApi* telemetry = TelemetryApi();
    // The cast also matches a class derived from NoOpTelemetryApi, so such a subclass counts as
    // unsupported too.
    return telemetry == nullptr ||
           dynamic_cast<Performance::Telemetry::NoOpTelemetryApi*>(telemetry) == nullptr;
}

std::string PlatformSdk::SdkVersion() {
    // Reached through the virtual call, so overriding GetNativeSdkVersion alone changes this
    // answer as well.
    return GetNativeSdkVersion();
}

void PlatformSdk::SetupCrashReporter() {
    // Calling this again destroys the earlier reporter, and pointers taken from crashReporter()
    // die with it.
    _crashReporter = std::make_unique<Performance::CrashReporting::CrashReporter>();
}

std::string PlatformSdk::GetNativeSdkVersion() {
    return "unversioned";
}

std::unique_ptr<Performance::Telemetry::ITelemetryApi> PlatformSdk::CreateTelemetryApi() {
    return std::make_unique<Performance::Telemetry::NoOpTelemetryApi>();
}

std::unique_ptr<Player::Profiles::IProfilesApi> PlatformSdk::CreateProfilesApi() {
    return std::make_unique<Player::Profiles::NoOpProfilesApi>();
}

std::unique_ptr<Player::Access::IAccessApi> PlatformSdk::CreateAccessApi() {
    return std::make_unique<Player::Access::NoOpAccessApi>();
}

std::unique_ptr<Storage::Blobs::IBlobStoreApi> PlatformSdk::CreateBlobStoreApi() {
    return std::make_unique<Storage::Blobs::NoOpBlobStoreApi>();
}

std::unique_ptr<Social::ISocialApi> PlatformSdk::CreateSocialApi() {
    return std::make_unique<Social::NoOpSocialApi>();
}

void PlatformSdk::NotifyUpdate() {
    // Drained first, so the update handlers see the effects of the responses already waiting this
    // frame.
    ResponseManager::DispatchResponseOnUiThread();
    _onUpdate.Invoke();
}

}  // namespace Plenvo::Games
