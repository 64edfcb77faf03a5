/*
 * Wraps the engine's file calls in checks for empty paths and missing files, and derives the
 * folder in which an account's saves live. GetAccountPersistentData joins the root with
 * AccountFolderName, which escapes the id byte by byte and shortens a long result with a hash. The
 * functions share no changing state, so they need no set-up call. The naming rules decide where
 * existing saves are looked for: a change to them would separate accounts from their folders.
 */
#include "tavik-common/cloud-core/cloud_file_utils.h"

#include <openssl/evp.h>

#include <cctype>

#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "tavik-common/cloud-core/cloud_constant.h"

namespace TavikCommon::Cloud::Core {
namespace {

// Compared with the escaped name, in which one byte may take three: 42 escaped bytes give 126 and
// fit, 43 give 129 and are shortened. The shortened form has at most 64 + 1 + 64 = 129 bytes.
constexpr std::size_t kMaxFolderNameBytes = 128;
constexpr std::size_t kLongNamePrefixBytes = 64;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Plain ranges keep the result independent of the locale, which isalnum would not. The dot is not
// kept, so ".." becomes "%2E%2E" and cannot act as a parent folder.
bool KeptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Takes an unsigned byte, because a negative char would index before the digit table. A slash,
// 0x2F, gives "%2F".
void Escape(std::string& out, unsigned char c) {
    out += '%';
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 15];
}

// SHA-256 yields 32 bytes, hence 64 characters. They are lowered to lower case, unlike the digits
// of an escape.
std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += static_cast<char>(std::tolower(kHexDigits[digest[i] >> 4]));
        text += static_cast<char>(std::tolower(kHexDigits[digest[i] & 15]));
    }
    return text;
}

}  // namespace

bool CloudFileUtils::FileReadBytes(const std::string& filepath, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    if (!FileExist(filepath)) return false;
    auto read = engine::File::ReadAllBytes(filepath);
    // Success depends on whether the read returned a value, not on the number of bytes.
    if (!read) return false;
    bytes = std::move(*read);
    return true;
}

bool CloudFileUtils::FileWriteBytes(const std::string& filepath, const std::vector<std::uint8_t>& bytes) {
    return !filepath.empty() && engine::File::WriteAllBytes(filepath, bytes);
}

bool CloudFileUtils::FileReadText(const std::string& filepath, std::string& text) {
    text.clear();
    if (!FileExist(filepath)) return false;
    auto read = engine::File::ReadAllText(filepath);
    if (!read) return false;
    text = std::move(*read);
    return true;
}

bool CloudFileUtils::FileWriteText(const std::string& filepath, std::string_view text) {
    return !filepath.empty() && engine::File::WriteAllText(filepath, text);
}

std::vector<std::string> CloudFileUtils::GetAllFileByExt(const std::string& path, std::string_view ext) {
    if (path.empty() || !engine::File::DirectoryExists(path)) return {};
    // Both ".dat" and "dat" thus give the pattern "*.dat".
    if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
    return engine::File::ListFiles(path, "*." + std::string(ext));
}

bool CloudFileUtils::FileExist(const std::string& filepath) {
    return !filepath.empty() && engine::File::FileExists(filepath);
}

bool CloudFileUtils::FileCopy(const std::string& fromPath, const std::string& toPath, bool overwrite) {
    return !fromPath.empty() && !toPath.empty() && FileExist(fromPath) &&
           engine::File::Copy(fromPath, toPath, overwrite);
}

bool CloudFileUtils::FileDelete(const std::string& filepath) {
    return !filepath.empty() && engine::File::Delete(filepath);
}

bool CloudFileUtils::DeleteFolder(const std::string& path) {
    return !path.empty() && engine::File::DirectoryExists(path) && engine::File::DeleteDirectory(path);
}

bool CloudFileUtils::CreateFolder(const std::string& path) {
    return !path.empty() && engine::File::CreateDirectory(path);
}

bool CloudFileUtils::DirectoryCopy(const std::string& fromPath, const std::string& toPath) {
    if (fromPath.empty() || !engine::File::DirectoryExists(fromPath)) return true;
    // Listed before the target is touched, so an empty source cannot wipe an earlier copy.
    const std::vector<std::string> files = engine::File::ListFiles(fromPath, "*");
    if (files.empty()) return true;
    // Files left in the target without a counterpart in the source would otherwise survive and mix
    // with the new copies.
    if (engine::File::DirectoryExists(toPath)) engine::File::DeleteDirectory(toPath);
    if (!CreateFolder(toPath)) return false;
    for (const std::string& file : files)
        engine::File::Copy(file, engine::Path::Combine(toPath, engine::Path::GetFileName(file)), true);
    return true;
}

std::string CloudFileUtils::GetRootPersistentData() {
    return engine::Path::Combine(engine::Application::GetPersistentDataPath(),
                                 CloudConstant::CLOUD_PERSISTENT_FOLDER);
}

std::string CloudFileUtils::GetDefaultAccountPersistentData() {
    return engine::Path::Combine(GetRootPersistentData(), CloudConstant::DEFAULT_ACCOUNT_FOLDER);
}

std::string CloudFileUtils::GetAccountPersistentData(const std::string& accountId) {
    return engine::Path::Combine(GetRootPersistentData(), AccountFolderName(accountId));
}

std::string CloudFileUtils::AccountFolderName(std::string_view accountId) {
    // "%" alone is never an escape's result, so the empty id cannot share a name.
    if (accountId.empty()) return "%";
    std::string name;
    // "a.b/c" becomes "a%2Eb%2Fc". A percent sign is escaped too, as "%25", so an id that already
    // looks escaped cannot collide with one that needed escaping.
    for (const char c : accountId) {
        if (KeptAsIs(static_cast<unsigned char>(c)))
            name += c;
        else
            Escape(name, static_cast<unsigned char>(c));
    }
    // "D" is never escaped otherwise, so this name is the id "Default"'s alone.
    if (name == CloudConstant::DEFAULT_ACCOUNT_FOLDER) name = "%44" + name.substr(1);
    if (name.size() > kMaxFolderNameBytes) {
        // "~" is always escaped otherwise, so a long name never equals a short one.
        std::size_t cut = kLongNamePrefixBytes;
        // Moves the cut back so that the prefix does not end inside an escape. For an id of 50
        // slashes the name has 150 bytes and an escape starts at index 63, so the cut becomes 63
        // and keeps 21 whole escapes.
        if (name[cut - 1] == '%')
            cut -= 1;
        else if (name[cut - 2] == '%')
            cut -= 2;
        // The hash covers the whole original id, so long ids that share a prefix still get
        // different names.
        name = name.substr(0, cut) + "~" + Sha256Hex(accountId);
    }
    return name;
}

std::vector<std::uint8_t> CloudFileUtils::StringToByteArray(std::string_view texts) {
    // Copies byte for byte with no change of encoding; an embedded NUL is kept.
    return std::vector<std::uint8_t>(texts.begin(), texts.end());
}

std::string CloudFileUtils::ByteArrayToString(const std::vector<std::uint8_t>& data) {
    return std::string(data.begin(), data.end());
}

}  // namespace TavikCommon::Cloud::Core
