/*
 * Moves the whole collection of mandalas between memory and one JSON file. Saving turns the
 * collection into text and overwrites the file. Loading reads the text, and FromJson parses it
 * into a temporary collection and copies over the pairs that can be used. The reason string links
 * the two: empty means a full read, while any text makes LoadAllMandalas log the damage and keep a
 * copy of the file, even when FromJson returned true.
 */
#include "game/front-end/mandala/mandala_serializer.h"

#include <algorithm>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/reflect/json_record.h"
#include "game/flow/progress/damaged_file.h"
#include "game/flow/progress/persistent_data.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "Mandala";

}  // namespace

std::string MandalaSerializer::GetSavePath() {
    return engine::Path::Combine(PersistentData::GetSaveFolder(), MANDALA_SAVE_FILE);
}

std::string MandalaSerializer::ToJson(const MandalaController::SavedMandalas& allMandalas) {
    return engine::ToJson(allMandalas);
}

bool MandalaSerializer::FromJson(std::string_view text, MandalaController::SavedMandalas& allMandalas,
                                 std::string& reason) {
    allMandalas.Clear();
    reason.clear();
    MandalaController::SavedMandalas staged;
    std::vector<std::string> problems;
    engine::JsonReadOptions options;
    options.notifyAfterLoad = false;  // unequal lists are damage here, repaired below
    options.report = [&](engine::LogLevel, const std::string& line) { problems.push_back(line); };
    const engine::JsonReadResult result = engine::FromJson(staged, text, options);
    if (!result) {
        // A failure needs a reason that is not empty, because LoadAllMandalas takes an empty one
        // as a full read and would skip the error and the copy.
        reason = result.error.empty() ? std::string("not a mandala file") : result.error;
        return false;
    }
    // The collection looks a name up in _keys and reads _values at its place, so only whole pairs
    // are taken, and a name once.
    const std::vector<std::string>& keys = staged.Keys();
    const std::vector<MandalaInputHistory>& values = staged.Values();
    const std::size_t pairs = std::min(keys.size(), values.size());
    int repeated = 0;
    // Names a, b, a with four values give three pairs: a takes the first value, b the second, and
    // the repeated a is skipped so that it cannot overwrite the first.
    for (std::size_t i = 0; i < pairs; ++i) {
        if (allMandalas.ContainsKey(keys[i])) {
            ++repeated;
            continue;
        }
        allMandalas.Set(keys[i], values[i]);
    }
    // One reason is reported, the first that applies: the example above reads "3 names with 4
    // mandalas" and leaves the repeated name out.
    if (keys.size() != values.size())
        reason = std::to_string(keys.size()) + " names with " + std::to_string(values.size()) + " mandalas";
    else if (repeated > 0)
        reason = std::to_string(repeated) + " repeated names";
    else if (!problems.empty())
        reason = problems.front();
    return true;
}

bool MandalaSerializer::SaveAllMandalas(const MandalaController::SavedMandalas& allMandalas) {
    const std::string path = GetSavePath();
    if (!engine::File::CreateDirectory(engine::Path::GetDirectoryName(path)) ||
        !engine::File::WriteAllText(path, ToJson(allMandalas))) {
        D::Error(kCategory, "The mandalas could not be written to", path + ".");
        return false;
    }
    return true;
}

void MandalaSerializer::LoadAllMandalas(MandalaController::SavedMandalas& allMandalas) {
    allMandalas.Clear();
    const std::string path = GetSavePath();
    // No file is a normal state, such as before the first save, so it leaves the collection empty
    // without an error.
    if (!engine::File::FileExists(path)) return;
    const auto text = engine::File::ReadAllText(path);
    if (!text) {
        D::Error(kCategory, "The mandala file", path, "could not be read; no mandala is loaded.");
        return;
    }
    std::string reason;
    const bool read = FromJson(*text, allMandalas, reason);
    if (reason.empty()) return;
    D::Error(kCategory, "The mandala file", path, "is damaged (" + reason + ");",
             read ? std::to_string(allMandalas.Count()) + " of its mandalas are loaded and"
                  : std::string("none of its mandalas is loaded and"),
             DamagedFile::KeepCopy(path, *text) + ".");
}
