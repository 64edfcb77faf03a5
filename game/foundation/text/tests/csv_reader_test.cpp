/*
 * Checks how CSVReader splits text into rows and fields, and what it returns for positions that do
 * not exist. The parsing cases share one test body that compares the complete result with the
 * expected rows and column count.
 */
#include "game/foundation/text/csv_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "testkit/case_name.h"
#include "testkit/test_world.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Asks for the element count row by row, because rows may differ in length and a read past a row's
// end logs an error.
Rows ReadAll(const CSVReader& reader) {
    Rows rows;
    for (int r = 0; r < reader.RowCount(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < reader.GetRowElementCount(r); ++c)
            rows.back().push_back(reader.GetRowElement(r, c));
    }
    return rows;
}

struct CsvCase {
    const char* name;
    const char* text;
    Rows rows;
    int columns;

    // GoogleTest calls this to print a parameter, so a failure shows the case's name.
    friend void PrintTo(const CsvCase& c, std::ostream* out) { *out << c.name; }
};

class CsvReading : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvReading, ReadsRowsAndFields) {
    const CsvCase& c = GetParam();
    testkit::TestWorld world;
    CSVReader reader;
    // A first load with other content proves that the second replaces it instead of appending.
    reader.LoadFromText("stale,row\n");
    reader.LoadFromText(c.text);
    EXPECT_EQ(ReadAll(reader), c.rows);
    // The column count is that of the longest row, wherever it stands: "a,b" followed by "c" gives
    // 2.
    EXPECT_EQ(reader.ColumnCount(), c.columns);
}

// In the dropped-characters case, "d" is followed by three quotes and an e: the first two quotes
// make one literal quote, the third closes the field and the e is lost. An unclosed field ends
// with a newline that the input does not contain.
INSTANTIATE_TEST_SUITE_P(
    CSVReader, CsvReading,
    ::testing::Values(
        CsvCase{"QuotedFieldKeepsCommasAndOneQuotePerPair",
                "id,\"Say \"\"hi\"\", then, go\",end\n",
                {{"id", "Say \"hi\", then, go", "end"}},
                3},
        CsvCase{"QuotedFieldSpansLines", "a,\"two\nlines\"\nb\n", {{"a", "two\nlines"}, {"b"}}, 2},
        CsvCase{"NoFinalNewline", "a,b\nc", {{"a", "b"}, {"c"}}, 2},
        CsvCase{"CarriageReturnLineFeed", "a,b\r\nc\r\n", {{"a", "b"}, {"c"}}, 2},
        CsvCase{"LoneCarriageReturnEndsARow", "a\rb", {{"a"}, {"b"}}, 1},
        CsvCase{"EmptyLineIsOneEmptyField", "a\n\nb\n", {{"a"}, {""}, {"b"}}, 1},
        CsvCase{"TrailingSeparatorAddsAnEmptyField", "a,\nb,c\n", {{"a", ""}, {"b", "c"}}, 2},
        CsvCase{
            "CharactersAfterAClosingQuoteAreDropped", "\"ab\"xy,c\n\"d\"\"\"e\n", {{"ab", "c"}, {"d\""}}, 2},
        CsvCase{"UnclosedQuoteRunsToTheEnd", "a,\"open", {{"a", "open\n"}}, 2},
        CsvCase{"EmptyTextIsOneEmptyRow", "", {{""}}, 1}),
    testkit::CaseName());

TEST(CSVReader, OutOfRangeReadsAreEmptyWithAnErrorLine) {
    testkit::TestWorld world;
    world.log().ExpectError("CSV");
    CSVReader reader;
    reader.LoadFromText("a,b\n");
    // Row 0 has the columns 0 and 1, so column 2 is the first one past the end. Each of the three
    // bad reads adds its own error line.
    EXPECT_EQ(reader.GetRowElement(0, 2), "");
    EXPECT_EQ(reader.GetRowElement(-1, 0), "");
    EXPECT_EQ(reader.GetRowElementCount(1), 0);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "CSV"), 3);
}

}  // namespace
