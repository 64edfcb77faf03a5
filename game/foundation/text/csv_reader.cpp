/*
 * Splits comma-separated text into rows of strings that the reader owns. LoadFromText walks the
 * text with one index: ReadField moves it to the end of a field, and LoadFromText then consumes
 * the character found there and decides whether the row goes on. The getters check their indices
 * and fall back to 0 or an empty string.
 */
#include "game/foundation/text/csv_reader.h"

#include <algorithm>

#include "tavik-common/core/Console/d.h"

namespace {

bool EndsField(char c) {
    return c == CSVReader::separator || c == CSVReader::newline || c == CSVReader::carriageReturn;
}

/// Reads one field from `at`, leaving `at` on the character after it (a separator, a line end, or
/// the end of the text).
std::string ReadField(std::string_view text, std::size_t& at) {
    std::string field;
    // Only a quote in first place opens a quoted field; in a"b" the quotes are kept as plain
    // characters.
    if (at < text.size() && text[at] == CSVReader::quotes) {
        ++at;
        while (at < text.size()) {
            if (text[at] == CSVReader::quotes) {
                // The quoted field "a""b" reads as a"b: the pair adds one quote and the field goes
                // on.
                if (at + 1 < text.size() && text[at + 1] == CSVReader::quotes) {
                    field += CSVReader::quotes;
                    at += 2;
                    continue;
                }
                ++at;
                break;
            }
            field += text[at++];
        }
        while (at < text.size() && !EndsField(text[at])) ++at;
        return field;
    }
    const std::size_t start = at;
    while (at < text.size() && !EndsField(text[at])) ++at;
    field.assign(text.substr(start, at - start));
    return field;
}

}  // namespace

void CSVReader::LoadFromText(std::string_view rawText) {
    _rows.clear();
    _columnCount = 0;
    std::string text(rawText);
    // With this every row ends at a line end, so the last needs no special case. Empty text
    // becomes one row with one empty field.
    if (text.empty() || text.back() != newline) text += newline;

    std::size_t at = 0;
    while (at < text.size()) {
        std::vector<std::string>& row = _rows.emplace_back();
        while (true) {
            row.push_back(ReadField(text, at));
            // Reached when a quoted field is not closed: it takes in the rest of the text, the
            // added line feed included.
            if (at >= text.size()) break;
            const char end = text[at++];
            if (end == separator) continue;
            // Takes both characters as one row end; otherwise the line feed would be read as an
            // extra empty row.
            if (end == carriageReturn && at < text.size() && text[at] == newline) ++at;
            break;
        }
        _columnCount = std::max(_columnCount, static_cast<std::int32_t>(row.size()));
    }
}

std::int32_t CSVReader::GetRowElementCount(std::int32_t rowIndex) const {
    if (!HasRow(rowIndex)) {
        D::Error("CSV", "No row", rowIndex, "of", RowCount());
        return 0;
    }
    return static_cast<std::int32_t>(_rows[static_cast<std::size_t>(rowIndex)].size());
}

// The reference points into the stored rows, so it holds until the next LoadFromText.
const std::string& CSVReader::GetRowElement(std::int32_t rowIndex, std::int32_t columnIndex) const {
    static const std::string kNoField;
    if (!HasRow(rowIndex)) {
        D::Error("CSV", "No row", rowIndex, "of", RowCount());
        return kNoField;
    }
    const std::vector<std::string>& row = _rows[static_cast<std::size_t>(rowIndex)];
    if (columnIndex < 0 || columnIndex >= static_cast<std::int32_t>(row.size())) {
        D::Error("CSV", "No field", columnIndex, "in row", rowIndex, "of", row.size(), "fields");
        return kNoField;
    }
    return row[static_cast<std::size_t>(columnIndex)];
}
