/*
 * Gathers the fixed texts that name the folders on disk and the entries in player preferences and
 * save metadata. The file system code joins the folder names into each account's tree, and the
 * metadata code reads and writes its entries under the key texts.
 */
#pragma once
// CloudConstant: folder names, preference keys and metadata keys of the cloud-save library. The texts are
// stored on the device and in the cloud: never change them.

#include <cstdint>

namespace TavikCommon::Cloud::Core {

class CloudConstant {
  public:
    static constexpr const char* CLOUD_PERSISTENT_FOLDER = "CloudSave";
    // Joined below the account folder, and emptied each time CloudFileSystem::InitialisePath sets
    // up the tree.
    static constexpr const char* CLOUD_CACHE_FOLDER = "CloudSaveCache";
    static constexpr const char* CLOUD_RECORDTAG_TIME_STAMP_FORMAT = "dd-MM-yyyy HH:mm:ss";
    // Serves as the Id of a CloudFileData that stands for a listing fetch instead of one file.
    static constexpr const char* CLOUD_SPECIAL_FETCH_ALL_KEY = "SPECIAL_FETCH_ALL_KEY";
    static constexpr const char* VERSION_KEY = "Version";
    static constexpr const char* TIME_STAMP_KEY = "TimeStamp";
    static constexpr const char* SAVE_SLOT_ID = "SaveSlot";
    static constexpr const char* ACTIVE_SLOT_KEY = "ActiveSlot";
    static constexpr const char* PREFERENCE_FILE_NAME = "Preferences.dat";
    static constexpr const char* PREFERENCES_FOLDER = "Preferences";
    // AccountFolderName escapes the first letter of an id equal to this text with a fixed "%44",
    // the code of "D", so the two depend on each other.
    static constexpr const char* DEFAULT_ACCOUNT_FOLDER = "Default";
    static constexpr const char* CURRENT_ACCOUNT_KEY = "CURRENT_ACCOUNT_KEY";
    static constexpr const char* DEFAULT_ACCOUNT_KEY = "DEFAULT_ACCOUNT_KEY";
    static constexpr const char* NUMBER_OF_SAVE_SLOTS_KEY = "NUMBER_OF_SAVE_SLOTS";
    static constexpr const char* DEVICE_UNIQUE_ID_KEY = "DeviceUniqueIdentifier";
    static constexpr const char* TEST_CONFLICT_SAVE_SLOTS_EDITOR = "TestSaveSlotsConflicts";

    enum class AuthenticationStatusCode : std::int32_t { Unknown = -1, OK = 0, AccountSwitched = 1 };
};

}  // namespace TavikCommon::Cloud::Core
