#pragma once
// MandalaSerializer: the file of the saved mandalas in the account's save folder. Only the name and the
// path are declared so far; the mandala issue adds reading and writing.

#include <string>

class MandalaSerializer {
  public:
    static constexpr const char* MANDALA_SAVE_FILE = "mandala_history.json";

    /// The mandala file in the current account's save folder.
    static std::string GetSavePath();
};
