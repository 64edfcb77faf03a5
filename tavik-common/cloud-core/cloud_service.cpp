/*
 * Builds the library once from a configuration: records first, then the systems, the back end and
 * the account system; then it initialises them, loads the preferences and fills the save slots.
 * From then on a frame steps the systems, a pause writes the preferences and a resume lets the
 * account system recheck the account. _initialised opens that work and is lowered while a reset
 * runs. A reset clears and initialises the same objects again instead of building new ones. Before
 * the set-up the container lookups answer null, so callers must check what the getters return.
 */
#include "tavik-common/cloud-core/cloud_service.h"

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "tavik-common/cloud-core/account_system.h"
#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_constant.h"
#include "tavik-common/cloud-core/cloud_file_system.h"
#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/cloud-core/cloud_log.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/path_data.h"
#include "tavik-common/cloud-core/requests.h"
#include "tavik-common/cloud-core/save_slots_system.h"
#include "tavik-common/cloud-core/sync_cloud_system.h"
#include "tavik-common/cloud-core/sync_delete_system.h"
#include "tavik-common/cloud-core/sync_download_system.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"
#include "tavik-common/cloud-core/sync_records.h"
#include "tavik-common/cloud-core/sync_resolve_system.h"
#include "tavik-common/cloud-core/sync_upload_system.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/core/General/player_prefs_cross_platform.h"

namespace TavikCommon::Cloud::Core {
namespace {

constexpr const char* kCategory = "CloudService";
constexpr int kMaxCorruptCopies = 8;

// Non-owning: configuration assets belong to the engine's asset cache.
template <class T>
std::shared_ptr<T> Unowned(T* asset) {
    // The aliasing constructor shares ownership with an empty pointer: the result points at the
    // asset but has no control block, so dropping the last copy deletes nothing. The asset must
    // outlive the container that holds it.
    return std::shared_ptr<T>(std::shared_ptr<void>(), asset);
}

// "<path>.corrupt", or ".corrupt.2" and on when earlier copies are there; earlier copies are never replaced.
std::string KeepDamagedCopy(const std::string& path) {
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        const std::string copy = path + ".corrupt" + (n == 1 ? std::string() : "." + std::to_string(n));
        // With ".corrupt" taken, n = 2 tries ".corrupt.2", and so on up to ".corrupt.8".
        if (engine::File::Exists(copy)) continue;
        return engine::File::Copy(path, copy, false) ? copy : std::string();
    }
    return {};
}

}  // namespace

void CloudService::Awake() {
    if (Instance()) {
        // Only this component goes: its object may carry other persistent services.
        engine::Object::Destroy(this);
        return;
    }
    Service<CloudService>::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // _config may be empty: the set-up then looks for the resource. If that is missing too, the
    // service stays uninitialised until Authenticate or a direct call tries again.
    InitWithCloudConfig(_config.Get());
}

void CloudService::Update() {
    // _initialised is raised only after _systems has been built, so no null check is needed.
    if (_initialised) _systems->Execute();
}

void CloudService::OnApplicationPause(bool paused) {
    if (!_initialised) return;
    if (paused) {
        // Mobile platforms may end a paused app without another callback, so this may be the last
        // chance to save.
        SavePreferences();
    } else if (_calledAuthenticated && _accountSystem != nullptr) {
        // Skipped until Authenticate has been called once, as there is no sign-in to recheck
        // before that.
        _accountSystem->RecheckAccountId();
    }
}

void CloudService::InitWithCloudConfig(CloudConfig* config) {
    if (_initialised) return;
    if (config == nullptr) config = engine::Resources::Load<CloudConfig>(CloudConfig::kResourceName);
    if (config == nullptr) return;
    _config = engine::Ref<CloudConfig>(config);

    _systems = std::make_unique<Systems>();
    _components = std::make_unique<Components>();
    if (BaseCloudConfig* platform = config->platformConfig.Get())
        _components->Add<BaseCloudConfig>(Unowned(platform));
    _components->Add<CloudConfig>(Unowned(config));

    // The records go in before the systems are made, so a system's constructor or Initialise can
    // already look them up.
    _components->Add(std::make_shared<PathData>())
        .Add(std::make_shared<Requests>())
        .Add(std::make_shared<Sync::LocalStorageData>())
        .Add(std::make_shared<Sync::LocalCacheData>())
        .Add(std::make_shared<Sync::SyncCloudState>(false))
        .Add(std::make_shared<SaveSlots::SaveSlotsData>())
        .Add(std::make_shared<CloudPreferences>());

    // Each constructor looks up the one added before it.
    _systems->Add(std::make_shared<CloudFileSystem>(*this))
        .Add(std::make_shared<Sync::SyncFileOperationSystem>(*this))
        .Add(std::make_shared<Sync::SyncCloudSystem>(*this))
        .Add(std::make_shared<Sync::SyncUploadSystem>(*this))
        .Add(std::make_shared<Sync::SyncDownloadSystem>(*this))
        .Add(std::make_shared<Sync::SyncDeleteSystem>(*this))
        .Add(std::make_shared<Sync::SyncResolveSystem>(*this));
    auto slots = std::make_shared<SaveSlots::SaveSlotsSystem>(*this);
    // The raw pointer is taken before the move below hands the ownership to _systems.
    _saveSlotsSystem = slots.get();
    _systems->Add(std::move(slots));

    if (std::shared_ptr<BaseCloudSystem> backEnd = config->CreateCloudServiceProvider(*this))
        _systems->Add<BaseCloudSystem>(std::move(backEnd));
    if (std::shared_ptr<Account::AccountSystem> account = config->CreateAccountSystem(*this)) {
        _accountSystem = account.get();
        // Listeners that came before the account system move over to it.
        if (_pendingAccountChanged)
            _accountSystem->SetOnAccountChanged(std::exchange(_pendingAccountChanged, {}));
        _systems->Add<Account::AccountSystem>(std::move(account));
    }

    InitialiseSystems(true);
    LoadPreferences();
    // After LoadPreferences, because the preference record holds the slot count and the active
    // slot.
    _saveSlotsSystem->PopulateSaveSlotsArray();
    _initialised = true;
}

void CloudService::InitialiseSystems(bool mountDrive) {
    BaseCloudConfig* platform = GetComponentData<BaseCloudConfig>();
    // The drive stays null for a reset, without a platform configuration or when that names no
    // drive; Initialise then runs without mounting.
    IMountableDrive* drive = mountDrive && platform != nullptr ? platform->MountDrive : nullptr;
    if (drive != nullptr) drive->Mount();
    _systems->Initialise();
    if (drive != nullptr) drive->Unmount();
}

void CloudService::Authenticate(AuthenticationResponseDelegate callback) {
    if (!_initialised) InitWithCloudConfig(_config.Get());
    // Set before the outcome is known: a failed sign-in also allows the recheck on resume, once
    // there is an account system.
    _calledAuthenticated = true;
    if (_accountSystem == nullptr) {
        D::Error(kCategory, "Cannot sign in: the cloud library has no configuration (\"Cloud Core Config\")",
                 "or its configuration makes no account system.");
        if (callback)
            callback(ResultCode::Failure,
                     AuthenticationResponseData({}, CloudConstant::AuthenticationStatusCode::Unknown,
                                                "The cloud library is not initialised.", {}));
        return;
    }
    _accountSystem->Authenticate(std::move(callback));
}

bool CloudService::IsAuthenticated() const {
    return _accountSystem != nullptr && _accountSystem->IsAuthenticated();
}

std::string CloudService::AccountId() const {
    return _accountSystem != nullptr ? _accountSystem->AccountId() : std::string();
}

AccountChanged CloudService::OnAccountChanged() const {
    return _accountSystem != nullptr ? _accountSystem->OnAccountChanged() : _pendingAccountChanged;
}

void CloudService::SetOnAccountChanged(AccountChanged callback) {
    if (_accountSystem != nullptr)
        _accountSystem->SetOnAccountChanged(std::move(callback));
    else
        _pendingAccountChanged = std::move(callback);
}

void CloudService::ResetAndReinitialise() {
    // Tests _systems rather than _initialised: there is nothing to clear until the library has
    // been built.
    if (!_systems) return;
    // Counted before the systems drop their requests, so a holder that looks during the reset
    // already sees the new number.
    ++_resetCount;
    _initialised = false;
    _components->Reset();
    _systems->Reset();
    InitialiseSystems(false);
    // The record was emptied above, so it is filled from the file again; when the file is missing,
    // the record is written out as it stands.
    LoadPreferences();
    _initialised = true;
}

void CloudService::ClearPersistentData() {
    if (CloudFileSystem* files = GetSystem<CloudFileSystem>()) files->ClearPersistentData();
    if (Sync::SyncFileOperationSystem* storage = GetSystem<Sync::SyncFileOperationSystem>())
        storage->RefreshAll();
}

void CloudService::BlockCloudRequests(bool block) {
    // Without the record, before the set-up, the call has no effect and the value is not
    // remembered for later.
    if (Sync::SyncCloudState* state = GetComponentData<Sync::SyncCloudState>())
        state->SetBlockedCloudRequests(block);
}

void CloudService::SetLogging(bool showLogs) {
    if (CloudConfig* config = GetCloudConfig()) config->SetCloudLog(showLogs);
}

std::string CloudService::GetPreferencesPath() const {
    const PathData* paths = GetComponentData<PathData>();
    if (paths == nullptr || paths->GetPreferencesDataPath().empty()) return {};
    return engine::Path::Combine(paths->GetPreferencesDataPath(), CloudConstant::PREFERENCE_FILE_NAME);
}

void CloudService::SavePreferences() {
    const CloudPreferences* preferences = GetComponentData<CloudPreferences>();
    const std::string path = GetPreferencesPath();
    // With no folder known yet the path is empty: no file is written, but the device store below
    // is still flushed.
    if (preferences != nullptr && !path.empty()) CloudFileUtils::FileWriteText(path, preferences->ToJson());
    PlayerPrefsCrossPlatform::Save();
}

void CloudService::LoadPreferences() {
    CloudPreferences* preferences = GetComponentData<CloudPreferences>();
    if (preferences == nullptr) return;
    const std::string path = GetPreferencesPath();
    if (path.empty() || !CloudFileUtils::FileExist(path)) {
        SavePreferences();
        return;
    }
    // The file's bytes as they are: the record's reader skips one leading byte-order mark itself, as the
    // game's progress reader does, so a file of two marks (or of a mark alone) is refused and kept.
    const auto bytes = engine::File::ReadAllBytes(path);
    if (!bytes || bytes->empty()) return;
    const std::string text(bytes->begin(), bytes->end());
    std::string reason;
    // The text is not empty here, so true means it was parsed and not merely skipped.
    if (preferences->LoadFromJson(text, &reason)) return;
    // Kept before the next save writes the record over it: it may hold the only copy of the change tags.
    const std::string copy = KeepDamagedCopy(path);
    D::Error(
        kCategory, "The preference file", path,
        "is damaged (" + reason + "); the preferences stay as they were",
        copy.empty() ? std::string("and no copy could be kept.") : "and the file is kept as " + copy + ".");
}

std::string CloudService::GetPersistentDataPath() const {
    const PathData* paths = GetComponentData<PathData>();
    if (paths == nullptr || paths->GetPersistentDataPath().empty())
        return CloudFileUtils::GetDefaultAccountPersistentData();
    return paths->GetPersistentDataPath();
}

SaveSlots::ISaveSlotSystem* CloudService::GetSaveSlots() const {
    if (_saveSlots) return _saveSlots.get();
    return _saveSlotsSystem;
}

CloudConfig* CloudService::GetCloudConfig() const {
    // Looks in the container, not in _config, so it answers null before the set-up even when
    // _config is set.
    return GetComponentData<CloudConfig>();
}

Account::IAccount* CloudService::GetAccountSystem() const {
    return _accountSystem;
}

Sync::ISyncCloud* CloudService::GetSyncCloud() const {
    return GetSystem<Sync::SyncCloudSystem>();
}

IBaseCloud* CloudService::GetBaseCloud() const {
    // Null before the set-up, and also after it when the configuration makes no back end and none
    // was added with AddSystem.
    return GetSystem<BaseCloudSystem>();
}

}  // namespace TavikCommon::Cloud::Core
