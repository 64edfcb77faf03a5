// Comma-separated text: every field of every row the reader finds can be asked for.

#include "fuzz/support/fuzz_support.h"
#include "game/foundation/text/csv_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSVReader reader;
    reader.LoadFromText(fuzz::AsText(data, size));
    // Holds for empty input too, which must still read as one row.
    if (reader.RowCount() < 1) fuzz::Violated("a text reads as no rows");
    std::size_t bytes = 0;
    for (std::int32_t row = 0; row < reader.RowCount(); ++row) {
        const std::int32_t count = reader.GetRowElementCount(row);
        if (count < 1 || count > reader.ColumnCount())
            fuzz::Violated("a row has more fields than the widest row");
        for (std::int32_t column = 0; column < count; ++column)
            bytes += reader.GetRowElement(row, column).size();
    }
    // Parsing may only drop bytes such as separators: "a,bc" is 4 bytes and its fields hold 3.
    if (bytes > size) fuzz::Violated("the fields hold more text than the input");
    // The count runs from this same call for the previous input, so an error line from
    // LoadFromText also stops here.
    if (fuzz::TakeErrorCount() != 0) fuzz::Violated("asking for a field that exists logged an error");
    return 0;
}
