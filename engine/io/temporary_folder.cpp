/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction,
 * with the stored path as the sign that there is something to delete.
 */
#include "engine/io/temporary_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"

namespace engine {

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    std::error_code ec;
    const std::string root = std::filesystem::temp_directory_path(ec).string();
    std::string pattern = Path::Combine(ec ? std::string("/tmp") : root, std::string(prefix) + "-XXXXXX");
    // mkdtemp replaces the six X characters in place, so it needs a writable, NUL-terminated
    // buffer, which afterwards holds the real path.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        Log::Error("TemporaryFolder: cannot create '" + pattern +
                   "': " + std::generic_category().message(errno));
        return;
    }
    _path = buffer.data();
}

TemporaryFolder::~TemporaryFolder() {
    if (!_path.empty()) File::DeleteDirectory(_path);
}

std::string TemporaryFolder::Combine(std::string_view relative) const {
    return Path::Combine(_path, relative);
}

}  // namespace engine
