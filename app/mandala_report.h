#pragma once
// MandalaReport: the saved mandalas as the host's console sees them. After each frame it compares the
// process-wide collection of saved mandalas with what it saw last and writes "mandala saved: NAME"
// for an entry the collection gained, or one that came back with another completion time (a mandala
// drawn again). The game itself reports nothing.
// It also watches the mandala file in the account's save folder: the progress service rewrites it at every
// progress save, so when it changes the report writes "progress saved: FILES", the files of that folder
// written since the last such line (the mandala file with the names of the entries it now holds).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace app {

class MandalaReport {
  public:
    using Sink = std::function<void(const std::string& line)>;

    /// What the collection holds already is taken as seen.
    explicit MandalaReport(Sink sink);

    /// Call after every frame.
    void AfterFrame();

  private:
    struct Entry {
        std::string name;
        double creationTimestamp = 0.0;
    };

    struct FileState {
        std::string name;
        std::filesystem::file_time_type written{};
        std::uintmax_t size = 0;
    };

    /// Lines for the entries that differ from what was seen, then takes the collection as seen.
    void Compare(bool report);
    /// The "progress saved" line when the mandala file changed since the last look.
    void WatchSave(bool report);
    /// The folder's regular files as they stand now.
    static std::vector<FileState> List(const std::filesystem::path& folder);

    Sink _sink;
    std::vector<Entry> _seen;
    std::filesystem::path _saveFolder;
    FileState _mandalaFile;
    std::vector<FileState> _files;
};

}  // namespace app
