/*
 * Keeps unreadable file contents in numbered copies beside the original. KeepCopy walks the names
 * from CopyName until it finds a free one or the same bytes, and returns a phrase for the caller's
 * error line.
 */
#include "game/flow/progress/damaged_file.h"

#include <algorithm>

#include "engine/io/file_system.h"

std::string DamagedFile::CopyName(const std::string& path, int number) {
    std::string name = path + ".corrupt";
    if (number > 1) name += "." + std::to_string(number);
    return name;
}

std::string DamagedFile::KeepCopy(const std::string& path, std::span<const std::uint8_t> bytes) {
    for (int number = 1; number <= kMaxCopies; ++number) {
        const std::string copy = CopyName(path, number);
        if (!engine::File::Exists(copy)) {
            // A failed write ends the search; later numbers are not tried.
            if (engine::File::WriteAllBytes(copy, bytes)) return "the bytes are kept in '" + copy + "'";
            return "no copy could be kept";
        }
        const auto kept = engine::File::ReadAllBytes(copy);
        // The four-iterator form also compares lengths, so a copy that is merely a prefix does not
        // count as the same.
        if (kept && std::equal(kept->begin(), kept->end(), bytes.begin(), bytes.end()))
            return "the bytes are kept in '" + copy + "'";
    }
    return "no copy was kept: the " + std::to_string(kMaxCopies) + " earlier copies ('" + CopyName(path, 1) +
           "' and on) are kept; delete them to keep new ones";
}

std::string DamagedFile::KeepCopy(const std::string& path, const std::string& text) {
    return KeepCopy(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
