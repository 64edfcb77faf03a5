#pragma once
// CloudFileUtils: the file operations through which the whole library touches the disk. Each one turns
// every failure into false or an empty result; none raises. Writes and copies go through the engine's
// atomic write, so a killed write leaves the old file or the new one whole.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TavikCommon::Cloud::Core {

class CloudFileUtils {
  public:
    /// False and no bytes when the file is missing or does not read.
    static bool FileReadBytes(const std::string& filepath, std::vector<std::uint8_t>& bytes);
    static bool FileWriteBytes(const std::string& filepath, const std::vector<std::uint8_t>& bytes);
    static bool FileReadText(const std::string& filepath, std::string& text);
    static bool FileWriteText(const std::string& filepath, std::string_view text);
    /// The regular files directly in the folder named "*.<ext>" (a leading dot of ext is ignored), sorted.
    static std::vector<std::string> GetAllFileByExt(const std::string& path, std::string_view ext);
    static bool FileExist(const std::string& filepath);
    static bool FileCopy(const std::string& fromPath, const std::string& toPath, bool overwrite);
    /// A missing file counts as deleted; an empty path is false.
    static bool FileDelete(const std::string& filepath);
    /// The folder and everything in it; false for an empty path or a folder that does not exist.
    static bool DeleteFolder(const std::string& path);
    static bool CreateFolder(const std::string& path);
    /// When fromPath holds at least one file, toPath is replaced by a folder of copies of those files
    /// (subfolders are not copied); otherwise nothing is done. False only when the folder cannot be listed.
    static bool DirectoryCopy(const std::string& fromPath, const std::string& toPath);

    /// The persistent data folder, then "CloudSave".
    static std::string GetRootPersistentData();
    /// The root, then "Default": the first account's folder, and the folder the game's stores use when no
    /// cloud library runs.
    static std::string GetDefaultAccountPersistentData();
    /// The account folder of an account id: the root joined with AccountFolderName(id).
    static std::string GetAccountPersistentData(const std::string& accountId);

    /// The folder name of an account id. Ids of ASCII letters, digits, "_" and "-" stay as they are; every
    /// other byte becomes "%" and two upper-case hexadecimal digits. The result is never empty, ".", ".." or
    /// "Default", holds no separator or NUL, and an id whose name would pass 128 bytes becomes a prefix, "~"
    /// and the SHA-256 of the id. Distinct ids give distinct names.
    static std::string AccountFolderName(std::string_view accountId);

    static std::vector<std::uint8_t> StringToByteArray(std::string_view texts);
    static std::string ByteArrayToString(const std::vector<std::uint8_t>& data);
};

}  // namespace TavikCommon::Cloud::Core
