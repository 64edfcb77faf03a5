#include "engine/io/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/path.h"
#include "engine/math/clock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyChunkBytes = 64 * 1024;
constexpr std::size_t kReadProbeBytes = 4096;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the process umask

std::string Reason(int error) {
    return std::generic_category().message(error);
}

bool Fail(const char* action, const std::string& path, const std::string& reason) {
    std::string message = "File: cannot ";
    message.append(action).append(" '").append(path).append("': ").append(reason);
    Log::Error(message);
    return false;
}

// Closes on scope exit so that every early return releases the descriptor.
class Descriptor {
  public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }
    bool Valid() const { return _fd >= 0; }
    int Close() {
        int result = 0;
        if (_fd >= 0) result = ::close(_fd);
        _fd = -1;
        return result;
    }

  private:
    int _fd;
};

bool WriteFully(int fd, const std::uint8_t* data, std::size_t size, int& error) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Opens a regular file for reading; logs and returns an invalid descriptor otherwise.
int OpenForReading(const std::string& path, struct stat& info) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail("read", path, Reason(errno));
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Fail("read", path, S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
        ::close(fd);
        return -1;
    }
    return fd;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// The test seam. Set only by tests, before the writes they watch; the lock keeps a hook replaced on one
// thread from being called half-copied on another.
struct Seam {
    std::mutex mutex;
    File::StepHook hook;
    bool failNext = false;
};
Seam& TestSeam() {
    static Seam seam;
    return seam;
}

// Reports a finished step to the hook; false when the hook stops the operation (the caller logs).
bool Step(FileStep step, const std::string& path) {
    File::StepHook hook;
    {
        std::lock_guard lock(TestSeam().mutex);
        if (!TestSeam().hook) return true;
        hook = TestSeam().hook;
    }
    return hook(step, path);
}

// Whether the test seam asked for this operation to fail; the request is used up.
bool TakeInjectedFailure() {
    std::lock_guard lock(TestSeam().mutex);
    return std::exchange(TestSeam().failNext, false);
}

constexpr const char* kStoppedByHook = "stopped by the test hook";

// File names of this process's temporaries being written now (unique in the process by their counter),
// so that a sweep on another thread keeps them.
struct InFlight {
    std::mutex mutex;
    std::set<std::string> names;
};
InFlight& Writing() {
    static InFlight inFlight;
    return inFlight;
}

class InFlightName {
  public:
    explicit InFlightName(std::string name) : _name(std::move(name)) {
        std::lock_guard lock(Writing().mutex);
        Writing().names.insert(_name);
    }
    ~InFlightName() {
        std::lock_guard lock(Writing().mutex);
        Writing().names.erase(_name);
    }
    InFlightName(const InFlightName&) = delete;
    InFlightName& operator=(const InFlightName&) = delete;

  private:
    std::string _name;
};

// The writer's process id of "<file>.tmp-<pid>-<n>", or none for a name of another form.
std::optional<pid_t> TemporaryOwner(std::string_view name, std::string_view file) {
    if (name.size() <= file.size() + kTemporaryMark.size() || !name.starts_with(file)) return std::nullopt;
    std::string_view rest = name.substr(file.size());
    if (!rest.starts_with(kTemporaryMark)) return std::nullopt;
    rest.remove_prefix(kTemporaryMark.size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return std::nullopt;
    if (rest.substr(dash + 1).find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    long long pid = 0;
    for (char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9' || pid > 1'000'000'000) return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    if (pid <= 0) return std::nullopt;
    return static_cast<pid_t>(pid);
}

// Removes what killed writes of this file left behind: temporaries of processes that no longer run,
// and this process's own that no write holds (left by an earlier process that had the same id).
// A live process's temporary may be a write in progress and stays.
void RemoveStaleTemporaries(const std::string& folder, const std::string& file) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;  // the write reports the folder's problem itself
    const pid_t self = ::getpid();
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        const auto owner = TemporaryOwner(name, file);
        if (!owner) continue;
        if (*owner == self) {
            std::lock_guard lock(Writing().mutex);
            if (Writing().names.contains(std::string(name))) continue;
        } else if (::kill(*owner, 0) == 0 || errno != ESRCH) {
            continue;
        }
        stale.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : stale) {
        const std::string path = Path::Combine(folder, name);
        if (::unlink(path.c_str()) == 0)
            Log::Info("File: removed '" + path + "', left by a write that was killed");
    }
}

// Fills a fresh temporary file beside the target, flushes it to the disk and renames it into place.
// fill returns false with an errno value, or with error 0 after logging its own reason; it calls half()
// once, when half of its bytes are written, and stops when that returns false.
using Filler = std::function<bool(int fd, int& error, const std::function<bool()>& half)>;
bool WriteAtomically(const std::string& path, const Filler& fill) {
    static std::atomic<std::uint64_t> nextTemporary{0};
    std::string folder = Path::GetDirectoryName(path);
    if (folder.empty()) folder = ".";
    const std::string fileName = Path::GetFileName(path);
    if (fileName.empty()) return Fail("write", path, "the path names no file");

    if (TakeInjectedFailure()) return Fail("write", path, "a failure was injected by the test seam");

    const std::string temporary = path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                                  std::to_string(nextTemporary.fetch_add(1, std::memory_order_relaxed));
    const InFlightName inFlight(Path::GetFileName(temporary));
    RemoveStaleTemporaries(folder, fileName);
    Descriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode));
    if (!out.Valid()) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return Fail("write", path, "the folder '" + folder + "' does not exist");
        return Fail("write", path, Reason(error));
    }
    int error = 0;
    bool ok = true;
    // error 0 after a stop: the reason is logged below, not as an errno.
    const auto stopAt = [&](FileStep step) {
        if (!ok || Step(step, path)) return;
        ok = false;
        error = 0;
        Fail("write", path, kStoppedByHook);
    };
    stopAt(FileStep::TemporaryCreated);
    if (ok)
        ok = fill(out.Get(), error, [&] {
            stopAt(FileStep::HalfWritten);
            return ok;
        });
    stopAt(FileStep::AllWritten);
    if (ok && ::fsync(out.Get()) != 0) ok = false, error = errno;
    if (out.Close() != 0 && ok) ok = false, error = errno;
    stopAt(FileStep::FlushedAndClosed);
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) ok = false, error = errno;
    if (!ok) {
        ::unlink(temporary.c_str());
        if (error != 0) Fail("write", path, Reason(error));
        return false;
    }
    stopAt(FileStep::Renamed);
    // The rename itself is durable only once the folder's entry list is on the disk.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) ::fsync(dir.Get());
    // The new file is in place: a stop from here on still fails the call, as the caller's test asked.
    stopAt(FileStep::FolderSynced);
    return ok;
}

template <typename Container>
std::optional<Container> ReadWhole(const std::string& path) {
    struct stat info {};
    Descriptor in(OpenForReading(path, info));
    if (!in.Valid()) return std::nullopt;
    Container data;
    data.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
        ssize_t got = 0;
        if (filled < data.size()) {
            got = ::read(in.Get(), data.data() + filled, data.size() - filled);
        } else {
            // Past the size the file had when opened: it may have grown since. A small probe answers the
            // common case (nothing more) without growing, and zero-filling, the buffer.
            typename Container::value_type probe[kReadProbeBytes];
            got = ::read(in.Get(), probe, sizeof probe);
            if (got > 0) {
                data.insert(data.end(), probe, probe + got);
                filled += static_cast<std::size_t>(got);
                continue;
            }
        }
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("read", path, Reason(errno));
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    data.resize(filled);
    return data;
}

}  // namespace

std::optional<std::string> File::ReadAllText(const std::string& path) {
    auto text = ReadWhole<std::string>(path);
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::optional<Bytes> File::ReadAllBytes(const std::string& path) {
    return ReadWhole<Bytes>(path);
}

bool File::WriteAllText(const std::string& path, std::string_view text) {
    return WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool File::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteAtomically(path, [&](int fd, int& error, const std::function<bool()>& half) {
        const std::size_t first = bytes.size() / 2;
        if (!WriteFully(fd, bytes.data(), first, error)) return false;
        if (!half()) return false;
        return WriteFully(fd, bytes.data() + first, bytes.size() - first, error);
    });
}

bool File::Exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

bool File::FileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool File::DirectoryExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool File::Copy(const std::string& from, const std::string& to, bool overwrite) {
    struct stat info {};
    Descriptor in(OpenForReading(from, info));
    if (!in.Valid()) return false;
    if (!overwrite && Exists(to)) return Fail("copy to", to, "it exists and overwriting was not asked for");
    const std::size_t halfSize = static_cast<std::size_t>(info.st_size) / 2;
    return WriteAtomically(to, [&](int fd, int& error, const std::function<bool()>& half) {
        std::uint8_t buffer[kCopyChunkBytes];
        std::size_t written = 0;
        bool halfReported = false;
        // The half mark is reported once, when the bytes written first reach it (at once for an empty file).
        const auto reportHalf = [&] {
            if (halfReported || written < halfSize) return true;
            halfReported = true;
            return half();
        };
        for (;;) {
            if (!reportHalf()) return false;
            const std::size_t want =
                halfReported ? sizeof buffer : std::min(sizeof buffer, halfSize - written);
            const ssize_t got = ::read(in.Get(), buffer, want);
            if (got < 0) {
                if (errno == EINTR) continue;
                error = 0;
                Fail("read", from, Reason(errno));
                return false;
            }
            if (got == 0) return halfReported || half();
            if (!WriteFully(fd, buffer, static_cast<std::size_t>(got), error)) return false;
            written += static_cast<std::size_t>(got);
        }
    });
}

bool File::Delete(const std::string& path) {
    if (TakeInjectedFailure()) return Fail("delete", path, "a failure was injected by the test seam");
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) return Fail("delete", path, Reason(errno));
    } else {
        if (S_ISDIR(info.st_mode)) return Fail("delete", path, "it is a folder");
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail("delete", path, Reason(errno));
    }
    // One step whether or not the file was there, so a kill test counts the same steps on every run.
    if (!Step(FileStep::Deleted, path)) return Fail("delete", path, kStoppedByHook);
    return true;
}

const char* ToString(FileStep step) {
    switch (step) {
        case FileStep::TemporaryCreated:
            return "TemporaryCreated";
        case FileStep::HalfWritten:
            return "HalfWritten";
        case FileStep::AllWritten:
            return "AllWritten";
        case FileStep::FlushedAndClosed:
            return "FlushedAndClosed";
        case FileStep::Renamed:
            return "Renamed";
        case FileStep::FolderSynced:
            return "FolderSynced";
        case FileStep::Deleted:
            return "Deleted";
    }
    return "?";
}

void File::SetStepHookForTests(StepHook hook) {
    std::lock_guard lock(TestSeam().mutex);
    TestSeam().hook = std::move(hook);
}

void File::FailNextWriteForTests() {
    std::lock_guard lock(TestSeam().mutex);
    TestSeam().failNext = true;
}

void File::ResetForTests() {
    std::lock_guard lock(TestSeam().mutex);
    TestSeam().hook = nullptr;
    TestSeam().failNext = false;
}

bool File::CreateDirectory(const std::string& path) {
    if (path.empty()) return Fail("create folder", path, "the path is empty");
    std::error_code ec;
    fs::create_directories(path, ec);
    if (DirectoryExists(path)) return true;
    return Fail("create folder", path, ec ? ec.message() : "a file of that name exists");
}

bool File::DeleteDirectory(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return true;
        return Fail("delete folder", path, Reason(errno));
    }
    if (!S_ISDIR(info.st_mode)) return Fail("delete folder", path, "it is not a folder");
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) return Fail("delete folder", path, ec.message());
    return true;
}

std::vector<std::string> File::ListFiles(const std::string& folder, std::string_view pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        Fail("list", folder, ec.message());
        return names;
    }
    const std::string glob(pattern.empty() ? std::string_view("*") : pattern);
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (::fnmatch(glob.c_str(), name.c_str(), 0) == 0) names.push_back(std::move(name));
    }
    if (ec) Fail("list", folder, ec.message());
    std::sort(names.begin(), names.end());
    for (auto& name : names) name = Path::Combine(folder, name);
    return names;
}

std::optional<std::int64_t> File::GetLastWriteTimeUtc(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        Fail("read the time of", path, Reason(errno));
        return std::nullopt;
    }
    return Clock::kUnixEpochTicks + static_cast<std::int64_t>(info.st_mtim.tv_sec) * Clock::kTicksPerSecond +
           info.st_mtim.tv_nsec / 100;
}

bool File::SetLastWriteTimeUtc(const std::string& path, std::int64_t ticks) {
    const std::int64_t sinceEpoch = ticks - Clock::kUnixEpochTicks;
    std::int64_t seconds = sinceEpoch / Clock::kTicksPerSecond;
    std::int64_t remainder = sinceEpoch % Clock::kTicksPerSecond;
    if (remainder < 0) remainder += Clock::kTicksPerSecond, seconds -= 1;
    struct timespec times[2]{};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(seconds);
    times[1].tv_nsec = static_cast<long>(remainder * 100);
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        return Fail("set the time of", path, Reason(errno));
    return true;
}

std::string File::CurrentDirectory() {
    std::error_code ec;
    fs::path current = fs::current_path(ec);
    if (ec) {
        Fail("read", "the working folder", ec.message());
        return ".";
    }
    return current.string();
}

}  // namespace engine
