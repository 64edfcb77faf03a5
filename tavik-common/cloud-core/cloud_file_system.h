#pragma once
// CloudFileSystem: computes and makes the current account's folder tree, and reads and writes files in the
// account and cache folders by bare name.

#include <cstdint>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/container_interfaces.h"

namespace TavikCommon::Cloud::Core {

class CloudService;
class PathData;

class CloudFileSystem : public IInitialiseSystem, public ISystem {
  public:
    explicit CloudFileSystem(CloudService& cloudService) : _cloudService(&cloudService) {}

    void Initialise() override { InitialisePath(true); }
    void Reset() override {}

    /// Points PathData at the current account's folders, empties the cache folder and makes the account,
    /// cache and preferences folders, in that order.
    void InitialisePath(bool useDefaultAccountsCheck);
    /// The root joined with the "Default" folder when no account is current (or, with the check, the current
    /// one is the device's first); otherwise the root joined with the current account's folder name.
    static std::string GetPersistentDataPathForCurrentAccount(bool compareWithDefaultAccount);
    static void EnsureFolderExist(const std::string& path);

    bool WriteDataToTempCachePath(const std::string& filePath, const std::vector<std::uint8_t>& data,
                                  std::string& fullPath);
    bool ReadDataToTempCachePath(const std::string& filePath, std::vector<std::uint8_t>& data,
                                 std::string& fullPath);
    bool DeleteFromTempCachePath(const std::string& filePath);
    std::vector<std::string> GetAllFilesInTempCache() const;

    bool WriteDataToPersistentPath(const std::string& filePath, const std::vector<std::uint8_t>& data,
                                   std::string& fullPath);
    bool ReadDataFromPersistentPath(const std::string& filePath, std::vector<std::uint8_t>& data,
                                    std::string& fullPath);
    bool DeleteFromPersistentPath(const std::string& filePath);
    std::vector<std::string> GetAllFilesInPersistentPath() const;

    /// Deletes the account folder with everything in it, then rebuilds the tree.
    void ClearPersistentData();

  private:
    PathData* Paths() const;
    /// folder joined with a bare name; none (with an error line) for a name that would leave the folder.
    static bool Resolve(const std::string& folder, const std::string& name, std::string& fullPath);

    CloudService* _cloudService;
};

}  // namespace TavikCommon::Cloud::Core
