/*
 * Feeds arbitrary bytes to the progress and store readers and reports the first promise they
 * break. Each check fills a record or store with known values, reads the input over it and
 * compares JSON text before and after, so a refusal must change nothing and an accepted input must
 * survive a write and a second read. Both checks write real files and look for the first
 * damaged-file copy, so the scratch folder must hold no copy from an earlier input.
 */
#include "game/flow/progress/fuzz_entry.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/reflect/json_record.h"
#include "game/flow/progress/damaged_file.h"
#include "game/flow/progress/persistent_data.h"
#include "game/flow/progress/player_progress_service.h"

namespace ProgressFuzz {
namespace {

// A view of the caller's bytes without a copy; it is valid only as long as the input is.
std::string_view AsText(std::span<const std::uint8_t> input) {
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

// A progress service on its own object, gone with the scope.
class ScopedService {
  public:
    explicit ScopedService(const char* name) : _object(engine::GameObject::Create(name)) {
        _service = _object->AddComponent<PlayerProgressService>();
    }
    // Destroys the object at once, so the service is gone before the next one is made in a later
    // scope.
    ~ScopedService() { engine::Object::DestroyImmediate(_object); }
    // A copy would destroy the same object a second time.
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;
    PlayerProgressService& operator*() const { return *_service; }
    PlayerProgressService* operator->() const { return _service; }

  private:
    engine::GameObject* _object;
    PlayerProgressService* _service;
};

// A record that differs from the fresh one in every member, so a refusal that resets any shows.
void Fill(PlayerProgressService& service) {
    service.lastCompletedLevel = "Kept1";
    service.currentLevel = "Kept2";
    service.lastUnlockedLevel = "Kept2";
    service.completedLevels = {"Kept1"};
    service.unlockedLevels = {"Kept1", "Kept2"};
    // Scene 3 and checkpoint 4 differ from the defaults 0 and 1, so an entry that was reset cannot
    // pass for one that was kept.
    service.levelsInProgress = {LevelProgress{"Kept2", 3, 4}};
}

// Byte for byte: the text reader drops a leading byte-order mark.
bool SameFile(const std::string& path, std::string_view bytes) {
    const auto read = engine::File::ReadAllBytes(path);
    // The cast matters where char is signed: the byte 239 would read as -17 there and never match.
    return read && std::equal(read->begin(), read->end(), bytes.begin(), bytes.end(),
                              [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
}

}  // namespace

Outcome CheckProgressJson(std::span<const std::uint8_t> input) {
    const std::string_view text = AsText(input);
    Outcome outcome;

    // As text handed over by the cloud merge and the menus.
    ScopedService fromText("FuzzProgressText");
    Fill(*fromText);
    const std::string before = fromText->ToJson();
    outcome.accepted = fromText->SetPlayerProgressFromJson(text);
    if (!outcome.accepted) {
        ++outcome.expectedErrors;
        // The comma expression stores the message first and then returns the outcome; the other
        // checks here report in the same way.
        if (fromText->ToJson() != before)
            return outcome.broken = "a refused progress text changed the record", outcome;
    } else {
        const std::string written = fromText->ToJson();
        // Starts from an empty record, so a member the writer left out could not be hidden by a
        // value already there.
        ScopedService again("FuzzProgressAgain");
        if (!again->SetPlayerProgressFromJson(written))
            return outcome.broken = "the progress writer wrote text its reader refuses: " + written, outcome;
        if (again->ToJson() != written)
            return outcome.broken = "the progress record changed through a write", outcome;
    }

    // As the local file, read by the load of a service without a cloud library.
    const std::string path = PlayerProgressService::GetFileLocation();
    if (!engine::File::CreateDirectory(engine::Path::GetDirectoryName(path)) ||
        !engine::File::WriteAllText(path, text))
        return outcome.broken = "the progress file cannot be put in place", outcome;
    ScopedService fromFile("FuzzProgressFile");
    // The same starting record as for the text above. Members missing from the input keep these
    // values in both, so the two results can be compared.
    Fill(*fromFile);
    fromFile->LoadPlayerProgress();
    const std::string loaded = fromFile->ToJson();
    if (outcome.accepted) {
        if (loaded != fromText->ToJson())
            return outcome.broken = "the progress file read otherwise than the same text", outcome;
    } else {
        // The file reader refuses the same input with an error line of its own, so a refused text
        // counts two in all.
        ++outcome.expectedErrors;
        if (loaded != before) return outcome.broken = "a damaged progress file changed the record", outcome;
        if (!SameFile(path, text) || !SameFile(DamagedFile::CopyName(path, 1), text))
            return outcome.broken = "a damaged progress file was not kept as it was", outcome;
    }
    if (!fromFile->LoadedPlayerProgress) return outcome.broken = "the load did not count as done", outcome;
    return outcome;
}

Outcome CheckKeyValueStore(std::span<const std::uint8_t> input) {
    const std::string_view text = AsText(input);
    Outcome outcome;
    PersistentData store("FuzzStore");
    // One key in all four maps: a refused file that disturbed any of them would show in the
    // comparison.
    store.SetString("kept", "value");
    store.SetFloat("kept", 0.5f);
    store.SetInt("kept", 7);
    store.SetBool("kept", true);
    const std::string path = store.GetFileLocation();
    if (!engine::File::CreateDirectory(engine::Path::GetDirectoryName(path)) ||
        !engine::File::WriteAllText(path, text))
        return outcome.broken = "the store file cannot be put in place", outcome;
    const std::string before = engine::ToJson(store);
    store.Load();
    const std::string copy = DamagedFile::CopyName(path, 1);
    // Load returns nothing, so the copy it keeps of a damaged file is the sign of a refusal.
    outcome.accepted = !engine::File::FileExists(copy);
    if (!outcome.accepted) {
        ++outcome.expectedErrors;
        if (engine::ToJson(store) != before)
            return outcome.broken = "a damaged store file changed the store", outcome;
        if (!SameFile(copy, text))
            return outcome.broken = "a damaged store file was not kept as it was", outcome;
        return outcome;
    }
    // A number such as 1e39 overflows a float; the store must have replaced it by now, because
    // JSON cannot spell infinity.
    for (const float value : store.floatDictionary().Values())
        if (!std::isfinite(value)) return outcome.broken = "a store read a non-finite float", outcome;
    if (!store.Save()) return outcome.broken = "a store that loaded cannot be saved", outcome;
    const std::string written = engine::ToJson(store);
    // Same name, so the same file, but empty maps: what it holds after Load can only have come
    // from the save.
    PersistentData again("FuzzStore");
    again.Load();
    if (engine::File::FileExists(copy))
        return outcome.broken = "a saved store does not load again: " + written, outcome;
    if (engine::ToJson(again) != written) return outcome.broken = "the store changed through a save", outcome;
    return outcome;
}

}  // namespace ProgressFuzz
