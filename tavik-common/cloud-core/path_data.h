#pragma once
// PathData: the current account's folder tree, computed by CloudFileSystem.InitialisePath.

#include <string>

#include "tavik-common/cloud-core/container_interfaces.h"

namespace TavikCommon::Cloud::Core {

class PathData : public IComponentData {
  public:
    /// The account folder.
    std::string _persistentDataPath;
    /// The account folder, then "CloudSaveCache".
    std::string _cacheDataPath;
    /// The platform's temporary cache folder; nothing in the library reads it.
    std::string _tempPath;
    /// The account folder, then "Preferences".
    std::string _preferencesDataPath;
    /// A folder for editor conflict tests; nothing in the library sets it.
    std::string EditorConflictFolderPath;

    const std::string& GetPersistentDataPath() const { return _persistentDataPath; }
    void SetPersistentDataPath(std::string path) { _persistentDataPath = std::move(path); }
    const std::string& GetCacheDataPath() const { return _cacheDataPath; }
    void SetCacheDataPath(std::string path) { _cacheDataPath = std::move(path); }
    const std::string& GetTempPath() const { return _tempPath; }
    void SetTempPath(std::string path) { _tempPath = std::move(path); }
    const std::string& GetPreferencesDataPath() const { return _preferencesDataPath; }
    void SetPreferencesDataPath(std::string path) { _preferencesDataPath = std::move(path); }

    void Reset() override {
        _persistentDataPath.clear();
        _cacheDataPath.clear();
        _tempPath.clear();
        _preferencesDataPath.clear();
    }
};

}  // namespace TavikCommon::Cloud::Core
