#pragma once
// CSVReader: a small reader of comma-separated text. A field that begins with a double quote runs to
// the next double quote that is not doubled (two stand for one; separators and line ends inside are
// plain characters); anything after its closing quote up to the next separator or line end is
// dropped. Rows end at a line feed, a carriage return (with a line feed right behind it) or the end
// of the text. An empty line is a row with one empty field.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CSVReader {
  public:
    static constexpr char quotes = '"';
    static constexpr char separator = ',';
    static constexpr char newline = '\n';
    static constexpr char carriageReturn = '\r';

    /// Replaces what was read before. A text without a final line feed reads as if it had one.
    void LoadFromText(std::string_view rawText);

    /// The largest number of fields in any row.
    std::int32_t ColumnCount() const { return _columnCount; }
    std::int32_t RowCount() const { return static_cast<std::int32_t>(_rows.size()); }
    /// 0, with an error line, for a row that does not exist.
    std::int32_t GetRowElementCount(std::int32_t rowIndex) const;
    /// Empty, with an error line, for a field that does not exist.
    const std::string& GetRowElement(std::int32_t rowIndex, std::int32_t columnIndex) const;

  private:
    bool HasRow(std::int32_t rowIndex) const { return rowIndex >= 0 && rowIndex < RowCount(); }

    std::int32_t _columnCount = 0;
    std::vector<std::vector<std::string>> _rows;
};
