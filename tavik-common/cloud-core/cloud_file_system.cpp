/*
 * Keeps the save files of the current account in a folder tree under the cloud root.
 * InitialisePath derives the tree from the account stored in player preferences and records it in
 * the service's PathData. The read, write, delete and list methods take their folder from that
 * shared PathData, and those given a file name join it through Resolve before CloudFileUtils
 * touches the disk. When the stored account changes, InitialisePath has to run again before these
 * methods reach the new account's folder.
 */
#include "tavik-common/cloud-core/cloud_file_system.h"

#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/io/player_prefs.h"
#include "tavik-common/cloud-core/cloud_constant.h"
#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/path_data.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon::Cloud::Core {
namespace {

constexpr const char* kCategory = "CloudFileSystem";

}  // namespace

// Looked up in the service on each call, not cached. The result can be null, so callers test it
// before use.
PathData* CloudFileSystem::Paths() const {
    return _cloudService->GetComponentData<PathData>();
}

// With "A1" as the default account and "B7" as the current one, the result ends in "CloudSave/B7".
// With "A1" current it ends in "CloudSave/Default" if the comparison is asked for, and in
// "CloudSave/A1" if not, so the flag decides which folder the first account's saves are found in.
std::string CloudFileSystem::GetPersistentDataPathForCurrentAccount(bool compareWithDefaultAccount) {
    const std::string current = engine::PlayerPrefs::GetString(CloudConstant::CURRENT_ACCOUNT_KEY);
    if (current.empty() || (compareWithDefaultAccount &&
                            current == engine::PlayerPrefs::GetString(CloudConstant::DEFAULT_ACCOUNT_KEY)))
        return CloudFileUtils::GetDefaultAccountPersistentData();
    return CloudFileUtils::GetAccountPersistentData(current);
}

void CloudFileSystem::InitialisePath(bool useDefaultAccountsCheck) {
    PathData* paths = Paths();
    if (paths == nullptr) return;
    std::string account = GetPersistentDataPathForCurrentAccount(useDefaultAccountsCheck);
    // The folder name is derived so that it cannot leave the root; checked again before anything is wiped.
    if (!engine::Path::IsInside(CloudFileUtils::GetRootPersistentData(), account)) {
        D::Error(kCategory, "The account folder", account, "is not inside",
                 CloudFileUtils::GetRootPersistentData() + "; the default account folder is used.");
        // This path is built from constants below the root and takes nothing from the account id.
        account = CloudFileUtils::GetDefaultAccountPersistentData();
    }
    paths->SetPersistentDataPath(account);
    // The cache and preferences folders lie inside the account folder, so ClearPersistentData
    // removes them along with the saves.
    paths->SetCacheDataPath(engine::Path::Combine(account, CloudConstant::CLOUD_CACHE_FOLDER));
    // This is the engine's own temporary folder, the same for every account, and it is neither
    // made nor emptied here. The methods with "TempCache" in their names work in the cache folder
    // instead.
    paths->SetTempPath(engine::Application::GetTemporaryCachePath());
    paths->SetPreferencesDataPath(engine::Path::Combine(account, CloudConstant::PREFERENCES_FOLDER));
    // Deleting before the folders are made again drops whatever an earlier run left in the cache.
    // The result is not used, since on a first run there is no folder to delete.
    engine::File::DeleteDirectory(paths->GetCacheDataPath());
    EnsureFolderExist(paths->GetPersistentDataPath());
    EnsureFolderExist(paths->GetCacheDataPath());
    EnsureFolderExist(paths->GetPreferencesDataPath());
}

void CloudFileSystem::EnsureFolderExist(const std::string& path) {
    // An existing folder is left as it is, which lets saves survive repeated calls of
    // InitialisePath.
    if (!path.empty() && !engine::File::DirectoryExists(path)) CloudFileUtils::CreateFolder(path);
}

bool CloudFileSystem::Resolve(const std::string& folder, const std::string& name, std::string& fullPath) {
    // Cleared first, so a refused name leaves an empty path and not one from the caller's previous
    // call.
    fullPath.clear();
    if (folder.empty() || name.empty()) return false;
    // A slash or a dot name could lead out of the folder, and an embedded NUL would end the path
    // early in C file calls. Dots are refused only as the whole name: "a..b" passes, ".." does
    // not.
    if (name.find('/') != std::string::npos || name == "." || name == ".." ||
        name.find('\0') != std::string::npos) {
        D::Error(kCategory, "The file name", name, "is not a bare name; nothing was done in", folder);
        return false;
    }
    fullPath = engine::Path::Combine(folder, name);
    return true;
}

bool CloudFileSystem::WriteDataToTempCachePath(const std::string& filePath,
                                               const std::vector<std::uint8_t>& data, std::string& fullPath) {
    const PathData* paths = Paths();
    // The order matters: the null test guards the dereference, and Resolve fills fullPath before
    // the write uses it. A failed write still leaves the path in fullPath, so only the return
    // value tells success.
    return paths != nullptr && Resolve(paths->GetCacheDataPath(), filePath, fullPath) &&
           CloudFileUtils::FileWriteBytes(fullPath, data);
}

bool CloudFileSystem::ReadDataToTempCachePath(const std::string& filePath, std::vector<std::uint8_t>& data,
                                              std::string& fullPath) {
    // Emptied before the path checks, so a failure at any step leaves no bytes from an earlier
    // read.
    data.clear();
    const PathData* paths = Paths();
    return paths != nullptr && Resolve(paths->GetCacheDataPath(), filePath, fullPath) &&
           CloudFileUtils::FileReadBytes(fullPath, data);
}

bool CloudFileSystem::DeleteFromTempCachePath(const std::string& filePath) {
    const PathData* paths = Paths();
    std::string fullPath;
    return paths != nullptr && Resolve(paths->GetCacheDataPath(), filePath, fullPath) &&
           CloudFileUtils::FileDelete(fullPath);
}

std::vector<std::string> CloudFileSystem::GetAllFilesInTempCache() const {
    const PathData* paths = Paths();
    if (paths == nullptr || !engine::File::DirectoryExists(paths->GetCacheDataPath())) return {};
    // The entries are paths, not bare names. Resolve refuses a slash, so an entry has to be cut to
    // its file name before it goes to the read or delete methods.
    return engine::File::ListFiles(paths->GetCacheDataPath(), "*");
}

bool CloudFileSystem::WriteDataToPersistentPath(const std::string& filePath,
                                                const std::vector<std::uint8_t>& data,
                                                std::string& fullPath) {
    const PathData* paths = Paths();
    return paths != nullptr && Resolve(paths->GetPersistentDataPath(), filePath, fullPath) &&
           CloudFileUtils::FileWriteBytes(fullPath, data);
}

bool CloudFileSystem::ReadDataFromPersistentPath(const std::string& filePath, std::vector<std::uint8_t>& data,
                                                 std::string& fullPath) {
    data.clear();
    const PathData* paths = Paths();
    return paths != nullptr && Resolve(paths->GetPersistentDataPath(), filePath, fullPath) &&
           CloudFileUtils::FileReadBytes(fullPath, data);
}

bool CloudFileSystem::DeleteFromPersistentPath(const std::string& filePath) {
    const PathData* paths = Paths();
    std::string fullPath;
    return paths != nullptr && Resolve(paths->GetPersistentDataPath(), filePath, fullPath) &&
           CloudFileUtils::FileDelete(fullPath);
}

std::vector<std::string> CloudFileSystem::GetAllFilesInPersistentPath() const {
    const PathData* paths = Paths();
    if (paths == nullptr || !engine::File::DirectoryExists(paths->GetPersistentDataPath())) return {};
    // Lists only files directly in the account folder; the contents of the cache and preferences
    // folders below it do not appear.
    return engine::File::ListFiles(paths->GetPersistentDataPath(), "*");
}

void CloudFileSystem::ClearPersistentData() {
    const PathData* paths = Paths();
    if (paths == nullptr) return;
    const std::string account = paths->GetPersistentDataPath();
    // The stored path is checked again here because the delete below is recursive, and PathData
    // can be set from outside this class.
    if (!engine::Path::IsInside(CloudFileUtils::GetRootPersistentData(), account)) {
        D::Error(kCategory, "The account folder", account, "is not inside",
                 CloudFileUtils::GetRootPersistentData() + "; nothing was deleted.");
        return;
    }
    CloudFileUtils::DeleteFolder(account);
    // The tree is rebuilt from the account now in player preferences, which the delete does not
    // touch. If that entry changed since the last setup, the new tree belongs to a different
    // account than the deleted one.
    InitialisePath(true);
}

}  // namespace TavikCommon::Cloud::Core
