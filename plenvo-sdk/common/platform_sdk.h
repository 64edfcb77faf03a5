#pragma once
// PlatformSdk: the platform object of every platform but Android, and the base of AndroidSdk. It hands
// out the API objects, each made on first use by its factory and kept for the process; the base
// factories make the no-op APIs. NotifyUpdate, called once per frame by the ticker, is the layer's
// main-thread pump.
//
// Lazy creation (GetApi): a made API object is read with one acquire load and no lock; creation takes
// ApiInitializationLock, the one lock under which any API object of any platform object is made (a
// recursive lock: a factory may read another API). A factory that gives none, or throws, leaves the
// field empty and the next read tries again. API reads may come from the service's threads.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/threading/copy_on_write_list.h"
#include "plenvo-sdk/api/i_plenvo_games_sdk.h"
#include "plenvo-sdk/api/i_social_api.h"
#include "plenvo-sdk/common/crash_reporter.h"

namespace Plenvo::Games {

class PlatformSdk : public IPlenvoGamesSdk {
  public:
    PlatformSdk() = default;
    ~PlatformSdk() override = default;
    PlatformSdk(const PlatformSdk&) = delete;
    PlatformSdk& operator=(const PlatformSdk&) = delete;

    static std::recursive_mutex& ApiInitializationLock();

    /// Raised by NotifyUpdate. Safe from any thread: the handler list is replaced, and a handler added
    /// during a raise runs from the next one.
    HandlerId AddOnUpdate(Action handler);
    void RemoveOnUpdate(HandlerId id);

    Player::Access::IAccessApi* AccessApi() override;
    Player::Profiles::IProfilesApi* ProfilesApi() override;
    Storage::Blobs::IBlobStoreApi* BlobStoreApi() override;
    Performance::Telemetry::ITelemetryApi* TelemetryApi() override;
    /// True unless the telemetry API is a NoOpTelemetryApi (true without any telemetry API).
    bool IsTelemetryFeatureSupported() override;
    /// GetNativeSdkVersion().
    virtual std::string SdkVersion();
    virtual Social::ISocialApi* SocialApi();
    /// Makes a plain CrashReporter and keeps it, without running a set-up.
    virtual void SetupCrashReporter();
    /// "unversioned".
    virtual std::string GetNativeSdkVersion();
    virtual std::unique_ptr<Performance::Telemetry::ITelemetryApi> CreateTelemetryApi();
    virtual std::unique_ptr<Player::Profiles::IProfilesApi> CreateProfilesApi();
    virtual std::unique_ptr<Player::Access::IAccessApi> CreateAccessApi();
    virtual std::unique_ptr<Storage::Blobs::IBlobStoreApi> CreateBlobStoreApi();
    virtual std::unique_ptr<Social::ISocialApi> CreateSocialApi();

    /// The per-frame pump: drains ResponseManager, then raises OnUpdate. Main thread.
    void NotifyUpdate();

    Performance::CrashReporting::CrashReporter* crashReporter() const { return _crashReporter.get(); }

  protected:
    template <class T>
    struct ApiField {
        std::atomic<T*> pointer{nullptr};
        std::unique_ptr<T> owner;  // written under the creation lock, before pointer is published
    };

    template <class T, class Factory>
    T* GetApi(ApiField<T>& field, Factory&& factory) {
        if (T* made = field.pointer.load(std::memory_order_acquire)) return made;
        std::lock_guard lock(ApiInitializationLock());
        if (T* made = field.pointer.load(std::memory_order_relaxed)) return made;
        std::unique_ptr<T> created = factory();
        if (created == nullptr) return nullptr;
        field.owner = std::move(created);
        field.pointer.store(field.owner.get(), std::memory_order_release);
        return field.owner.get();
    }

    std::unique_ptr<Performance::CrashReporting::CrashReporter> _crashReporter;

  private:
    engine::CopyOnWriteList<Action> _onUpdate;
    ApiField<Player::Access::IAccessApi> _accessApi;
    ApiField<Player::Profiles::IProfilesApi> _profilesApi;
    ApiField<Storage::Blobs::IBlobStoreApi> _blobStoreApi;
    ApiField<Performance::Telemetry::ITelemetryApi> _telemetryApi;
    ApiField<Social::ISocialApi> _socialApi;
};

}  // namespace Plenvo::Games
