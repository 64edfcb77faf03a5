#pragma once
// MandalaSerializer: the file of the saved mandalas, "mandala_history.json" in the account's save
// folder: {"_keys":[names],"_values":[{"creationTimestamp":s,"points":[...]}]}, rewritten whole (and
// atomically) on every save. The cloud copy of the collection uses the same text.
//
// A file that cannot be read whole is kept beside itself as "<file>.corrupt" before the next save
// replaces it, so one damaged file never loses a player's mandalas for good; what could be read of it
// is loaded (pairs up to the shorter list, the first of repeated names).

#include <string>
#include <string_view>

#include "game/front-end/mandala/mandala_controller.h"

class MandalaSerializer {
  public:
    static constexpr const char* MANDALA_SAVE_FILE = "mandala_history.json";

    /// The mandala file in the current account's save folder.
    static std::string GetSavePath();
    /// The collection as the file's JSON text.
    static std::string ToJson(const MandalaController::SavedMandalas& allMandalas);
    /// Replaces the collection with the one in the text; false, with the collection emptied and
    /// `reason` set, for text that is not the file's JSON. Damage that still leaves pairs to read
    /// (unequal lists, repeated names, members of the wrong kind) loads what it can and also sets
    /// `reason`, returning true.
    static bool FromJson(std::string_view text, MandalaController::SavedMandalas& allMandalas,
                         std::string& reason);
    /// Creates the file's folder as needed and writes the collection over the file; false, with an
    /// error line, when it could not be written.
    static bool SaveAllMandalas(const MandalaController::SavedMandalas& allMandalas);
    /// Empties the collection, then reads the file into it when there is one.
    static void LoadAllMandalas(MandalaController::SavedMandalas& allMandalas);
};
