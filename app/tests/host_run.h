#pragma once
// What the host tests share: the content folder they run on, one host run (from options or from a
// command line) with its report read back whole and as lines, and a scratch data folder removed with the
// folders the run makes beside it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/host.h"
#include "app/host_options.h"

namespace hosttest {

/// The content folder: VARROW_CONTENT when set (the fresh-clone run), else this checkout's.
inline std::string ContentFolder() {
    const char* content = std::getenv("VARROW_CONTENT");
    return content != nullptr ? content : VARROW_SOURCE_CONTENT;
}

/// A host run's exit code and its report.
struct HostRun {
    int exitCode = -1;
    std::vector<std::string> lines;  ///< the report's lines, without their line ends
    std::string report;              ///< the report as written, line ends and all
};

/// Runs the host and reads its report back; exit code -1 and no report when no report file can be made.
inline HostRun RunHostForReport(const app::HostOptions& options, const app::FrameObserver& observer = {}) {
    HostRun run;
    std::FILE* out = std::tmpfile();
    if (out == nullptr) return run;
    run.exitCode = app::RunHost(options, out, observer);
    std::rewind(out);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) run.report.append(buffer, n);
    std::fclose(out);
    std::string line;
    for (char c : run.report) {
        if (c != '\n') {
            line.push_back(c);
            continue;
        }
        run.lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty()) run.lines.push_back(std::move(line));
    return run;
}

/// Runs the host on a command line as the host's own would parse it; a line the host rejects fails the
/// test and runs nothing (exit code -1, no report).
inline HostRun RunHostWithArgs(const std::vector<std::string_view>& args,
                               const app::FrameObserver& observer = {}) {
    app::HostOptions options;
    std::string error;
    if (!app::ParseHostOptions(args, options, error)) {
        ADD_FAILURE() << "the host rejects its command line: " << error;
        return {};
    }
    return RunHostForReport(options, observer);
}

/// A data folder under the temporary folder, named for the test and the process, empty at the start
/// and removed at the end with the simulated service's and the gallery's folders beside it.
class ScratchDataFolder {
  public:
    explicit ScratchDataFolder(const std::string& name)
        : _path(std::filesystem::temp_directory_path() /
                ("varrow-" + name + "-" + std::to_string(::getpid()))) {
        Remove();
    }
    ~ScratchDataFolder() { Remove(); }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::string string() const { return _path.string(); }

  private:
    void Remove() const {
        std::error_code ec;
        for (const char* suffix : {"", "-service", "-gallery"})
            std::filesystem::remove_all(_path.string() + suffix, ec);
    }

    std::filesystem::path _path;
};

}  // namespace hosttest
