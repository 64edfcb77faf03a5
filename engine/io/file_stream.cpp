/*
 * Reads one regular file through a POSIX descriptor and keeps the read offset in the object
 * instead of the kernel. Open sets descriptor, length and path together once its checks pass, and
 * Close resets them along with the offset. Read advances the offset and Seek replaces it, both
 * only while a descriptor is held.
 */
#include "engine/io/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

void LogFailure(const char* action, const std::string& path, const std::string& reason) {
    Log::Error("FileStream: cannot " + std::string(action) + " '" + path + "': " + reason);
}

}  // namespace

FileStream::~FileStream() {
    Close();
}

// The source is left with -1, so its destructor does not close the descriptor taken over here.
FileStream::FileStream(FileStream&& other) noexcept
    : _fd(std::exchange(other._fd, -1)),
      _position(std::exchange(other._position, 0)),
      _length(std::exchange(other._length, 0)),
      _path(std::move(other._path)) {}

FileStream& FileStream::operator=(FileStream&& other) noexcept {
    // Without this test, self-assignment would close the very file it should keep.
    if (this != &other) {
        Close();
        _fd = std::exchange(other._fd, -1);
        _position = std::exchange(other._position, 0);
        _length = std::exchange(other._length, 0);
        _path = std::move(other._path);
    }
    return *this;
}

bool FileStream::Open(const std::string& path) {
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        LogFailure("open", path, std::generic_category().message(errno));
        return false;
    }
    struct stat info {};
    // A folder also opens with O_RDONLY, so the type is checked here, on the descriptor itself.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        LogFailure("open", path, "it is not a regular file");
        return false;
    }
    _fd = fd;
    _length = static_cast<std::int64_t>(info.st_size);
    _path = path;
    return true;
}

void FileStream::Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    _position = 0;
    _length = 0;
    _path.clear();
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
    if (_fd < 0) return 0;
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        // A short read loops: if 60 of 100 bytes arrive, the next call asks for 40 at an offset 60
        // further on.
        const ssize_t got = ::pread(_fd, buffer.data() + filled, buffer.size() - filled, _position);
        if (got < 0) {
            if (errno == EINTR) continue;
            LogFailure("read", _path, std::generic_category().message(errno));
            // Bytes read before the error are still returned and counted in the offset.
            break;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        _position += got;
    }
    return filled;
}

bool FileStream::Seek(std::int64_t position) {
    // The end itself is allowed: with length 10, 10 succeeds and 11 fails.
    if (_fd < 0 || position < 0 || position > _length) return false;
    _position = position;
    return true;
}

}  // namespace engine
