/*
 * Finds new mandalas and progress saves by polling: each frame the collection in memory and the
 * save folder on disk are compared with snapshots kept from the frame before. The constructor runs
 * both comparisons with reporting off, so the first frame already has a basis. Each comparison
 * replaces its snapshot once a change is found, whether or not a line was written, so a change is
 * reported at most once.
 */
#include "app/mandala_report.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "engine/core/time.h"
#include "engine/io/file_system.h"
#include "game/flow/progress/persistent_data.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "game/front-end/mandala/mandala_serializer.h"

namespace app {

MandalaReport::MandalaReport(Sink sink) : _sink(std::move(sink)) {
    Compare(false);
    WatchSave(false);
}

void MandalaReport::AfterFrame() {
    Compare(true);
    WatchSave(true);
}

// The error_code overloads keep a missing folder from throwing; it gives an empty list. Directory
// order is unspecified, so sorting by name keeps the order of files in a report line stable.
std::vector<MandalaReport::FileState> MandalaReport::List(const std::filesystem::path& folder) {
    std::vector<FileState> files;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        const auto written = it->last_write_time(fileError);
        const auto size = it->file_size(fileError);
        if (!fileError) files.push_back({it->path().filename().string(), written, size});
    }
    std::sort(files.begin(), files.end(),
              [](const FileState& a, const FileState& b) { return a.name < b.name; });
    return files;
}

void MandalaReport::WatchSave(bool report) {
    // One look at the mandala file a frame; the folder is listed only when it changed.
    const std::filesystem::path folder = PersistentData::GetSaveFolder();
    const std::filesystem::path path = folder / MandalaSerializer::MANDALA_SAVE_FILE;
    std::error_code ec;
    FileState now{MandalaSerializer::MANDALA_SAVE_FILE, std::filesystem::last_write_time(path, ec), 0};
    // A file that can't be read for its time becomes an empty state, so its later appearance
    // differs by name and counts as a change.
    if (ec)
        now = {};
    else
        now.size = std::filesystem::file_size(path, ec);
    if (folder != _saveFolder) {
        // Another account's folder: what it holds already was written before this report saw it.
        _saveFolder = folder;
        _mandalaFile = now;
        _files = List(folder);
        return;
    }
    if (now.name == _mandalaFile.name && now.written == _mandalaFile.written && now.size == _mandalaFile.size)
        return;
    _mandalaFile = now;
    std::vector<FileState> files = List(folder);
    // When the mandala file has vanished the listing is still refreshed, but no line is written.
    if (!report || now.name.empty()) {
        _files = std::move(files);
        return;
    }
    std::string line;
    for (const FileState& file : files) {
        const auto before = std::find_if(_files.begin(), _files.end(),
                                         [&](const FileState& seen) { return seen.name == file.name; });
        // Only files that are new or differ in time or size are listed; deleted ones go
        // unmentioned.
        if (before != _files.end() && before->written == file.written && before->size == file.size) continue;
        line += line.empty() ? " " : ", ";
        line += file.name;
        if (file.name != MandalaSerializer::MANDALA_SAVE_FILE) continue;
        // The entries as the file holds them, not as the collection does.
        MandalaController::SavedMandalas stored;
        std::string reason;
        const auto text = engine::File::ReadAllText((folder / file.name).string());
        // A file that can't be read or parsed still gets its place in the line, marked unreadable,
        // and the loop goes on to the next file.
        if (!text || !MandalaSerializer::FromJson(*text, stored, reason)) {
            line += " (unreadable)";
            continue;
        }
        std::string names;
        for (const std::string& name : stored.Keys()) names += (names.empty() ? "" : " ") + name;
        line += " (" + (names.empty() ? std::string("no mandalas") : names) + ")";
    }
    _files = std::move(files);
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "frame %4d  ", engine::Time::frameCount() - 1);
    _sink(prefix + std::string("progress saved:") + line);
}

void MandalaReport::Compare(bool report) {
    const MandalaController::SavedMandalas& saved = MandalaController::GetSavedMandalas();
    const std::vector<std::string>& names = saved.Keys();
    const std::vector<MandalaInputHistory>& lines = saved.Values();
    // Keys and values are parallel lists; the shorter length bounds every index below.
    const std::size_t count = std::min(names.size(), lines.size());
    // Nothing changed: the common frame, which allocates nothing.
    bool same = count == _seen.size();
    // This check goes by position, so a mere reordering gets past it, but the search by name below
    // then writes no line for it.
    for (std::size_t i = 0; same && i < count; ++i)
        same = names[i] == _seen[i].name && lines[i].creationTimestamp == _seen[i].creationTimestamp;
    if (same) return;

    for (std::size_t i = 0; report && i < count; ++i) {
        const auto known = std::find_if(_seen.begin(), _seen.end(),
                                        [&](const Entry& entry) { return entry.name == names[i]; });
        if (known != _seen.end() && known->creationTimestamp == lines[i].creationTimestamp) continue;
        char prefix[24];
        // The frame just run; the count has moved on past it.
        std::snprintf(prefix, sizeof prefix, "frame %4d  ", engine::Time::frameCount() - 1);
        _sink(prefix + std::string("mandala saved: ") + names[i]);
    }
    // Rebuilding the snapshot also forgets removed entries, so a mandala that is removed and later
    // returns is reported again, even with its old timestamp.
    _seen.clear();
    for (std::size_t i = 0; i < count; ++i) _seen.push_back({names[i], lines[i].creationTimestamp});
}

}  // namespace app
