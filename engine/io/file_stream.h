#pragma once
// A read-only stream over one file: open, read n bytes, position, length, seek. Failures log one
// error line and read as a closed stream (reads return 0).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

class FileStream {
  public:
    FileStream() = default;
    ~FileStream();
    FileStream(FileStream&& other) noexcept;
    FileStream& operator=(FileStream&& other) noexcept;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    /// Closes any file already open first.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return _fd >= 0; }

    /// Reads up to buffer.size() bytes; fewer only at the end of the file. 0 at the end or when closed.
    std::size_t Read(std::span<std::uint8_t> buffer);
    /// Bytes from the start; 0 when closed.
    std::int64_t Position() const { return _position; }
    /// Size when the file was opened; 0 when closed.
    std::int64_t Length() const { return _length; }
    /// Moves to an offset in [0, Length()]; anything else fails and leaves the position.
    bool Seek(std::int64_t position);

  private:
    int _fd = -1;
    std::int64_t _position = 0;
    std::int64_t _length = 0;
    std::string _path;
};

}  // namespace engine
