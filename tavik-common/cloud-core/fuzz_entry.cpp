/*
 * Runs raw bytes through the preference, account-folder and save-file code and compares results
 * that have to agree: one reader against another, a record against its own rewrite, and a folder
 * against the name computed for it. Preferences and save files are then put in place as files and
 * taken again through a short-lived service, whose answer must match the direct one. Refused input
 * is a normal result; only a broken property counts as a finding. The checks write fixed file
 * names and shared player preferences, so they have to run one after another.
 */
#include "tavik-common/cloud-core/fuzz_entry.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/io/file_stream.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/io/player_prefs.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_constant.h"
#include "tavik-common/cloud-core/cloud_file_system.h"
#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/cloud-core/cloud_metadata_util.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"
#include "tavik-common/cloud-core/sync_file_reader.h"
#include "tavik-common/cloud-core/sync_file_writer.h"
#include "tavik-common/cloud-core/sync_records.h"

namespace TavikCommon::Cloud::Core::FuzzEntry {
namespace {

// Upper-case digits only: a lower-case one gives -1, so Decode takes "%2F" but refuses "%2f", and
// an escape has a single accepted spelling.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The id a short folder name spells; none when the name holds a malformed escape.
std::optional<std::string> Decode(std::string_view name) {
    std::string id;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '%') {
            id += name[i];
            continue;
        }
        // Both digits must exist: "%41" has size 3 and passes at i = 0 (2 < 3), while "%4" has
        // size 2 and is refused before the reads below run past the end.
        if (i + 2 >= name.size()) return std::nullopt;
        const int high = HexValue(name[i + 1]), low = HexValue(name[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // Gives one raw byte, so "2F" becomes 2 * 16 + 15 = 47, a slash. Bytes above 127 come
        // through as they are, and the comparison with the id is byte by byte.
        id += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return id;
}

// The promises of the folder name alone.
std::optional<std::string> CheckName(const std::string& id, const std::string& name) {
    // An id whose folder came out as the default one would share the first account's saves, so
    // that name counts as broken whatever the id is.
    if (name.empty() || name == "." || name == ".." || name == CloudConstant::DEFAULT_ACCOUNT_FOLDER)
        return "the folder name of an id is empty, a dot name or the first account's";
    // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the view
    // would end before it and look for the two separators only.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        return "the folder name of an id holds a separator or a NUL";
    // The longest form is 128 characters of prefix, the tilde and 64 of digest, 193 in all.
    if (name.size() > 128 + 1 + 64) return "the folder name of an id is too long";
    // Has to come before any decoding, because a lone "%" is a malformed escape and Decode would
    // refuse it.
    if (id.empty())
        return name == "%" ? std::nullopt : std::optional<std::string>("the empty id's name is not %");
    // The first tilde decides the form: a name without one must decode to the whole id, and a name
    // with one is held to the rules for long ids.
    const std::size_t tilde = name.find('~');
    if (tilde == std::string::npos) {
        if (Decode(name) != id) return "the folder name does not decode to its id";
        return std::nullopt;
    }
    // A long id: a whole-escape prefix of its name, then the id's digest.
    const std::optional<std::string> prefix = Decode(std::string_view(name).substr(0, tilde));
    // A prefix cut in the middle of an escape does not decode and is reported here. An id shorter
    // than the decoded prefix compares unequal, so it is reported too.
    if (!prefix || id.compare(0, prefix->size(), *prefix) != 0)
        return "a long id's folder name does not start with the id";
    // Checks the length alone: with the tilde at index 10 the name must have 75 characters, as 75
    // - 10 - 1 = 64.
    if (name.size() - tilde - 1 != 64) return "a long id's folder name does not end in a digest";
    return std::nullopt;
}

// The library's own service over the data folder, with a configuration of its own that makes neither a back
// end nor an account system: the start-up, the preference file and the save folders as a game has them,
// with no other party. Its object stays inactive, so it claims no singleton and runs no frame of its own.
class ScopedCloudService {
  public:
    ScopedCloudService()
        : _config(engine::Object::Create<CloudConfig>()),
          _object(engine::GameObject::Create("FuzzCloudService")) {
        // Switched off before the component is added, so the service never sits on an active
        // object; its start-up is then run by hand with the configuration.
        _object->SetActive(false);
        _service = _object->AddComponent<CloudService>();
        _service->InitWithCloudConfig(_config);
    }
    // The object goes first, taking the service with it, so the service never outlives the
    // configuration it was started with.
    ~ScopedCloudService() {
        engine::Object::DestroyImmediate(_object);
        engine::Object::DestroyImmediate(_config);
    }
    // A copy would destroy the same object and configuration a second time.
    ScopedCloudService(const ScopedCloudService&) = delete;
    ScopedCloudService& operator=(const ScopedCloudService&) = delete;
    // The pointer is lent: the component belongs to the object and is gone when this scope ends.
    CloudService* operator->() const { return _service; }

  private:
    CloudConfig* _config;
    engine::GameObject* _object;
    CloudService* _service;
};

// Gives the record known contents, so a refused load that cleared or half replaced them shows up
// in ToJson. CheckPreferences and CheckLoadPreferences both start from it, which makes their
// results comparable.
void FillPreferences(CloudPreferences& preferences) {
    preferences.SetInt("NUMBER_OF_SAVE_SLOTS", 3);
    preferences.SetFloat("kept", 0.5f);
    preferences.SetChangeTag("SaveSlot1_1", "kept");
}

// The file as the service finds it at a start or an account change: an empty one leaves the record, a
// refused one leaves it too and is kept as a copy, and a taken one gives what the record's own reader gives.
std::optional<std::string> CheckLoadPreferences(const std::string& text, bool accepted,
                                                const std::string& standalone) {
    ScopedCloudService service;
    CloudPreferences* preferences = service->GetComponentData<CloudPreferences>();
    const std::string path = service->GetPreferencesPath();
    if (preferences == nullptr || path.empty()) return "the cloud service has no preference record or file";
    FillPreferences(*preferences);
    const std::string before = preferences->ToJson();
    // Written only after the service has started and the record is filled, so the explicit load
    // below is the one that meets this text.
    if (!engine::File::WriteAllText(path, text)) return "the preference file cannot be put in place";
    service->LoadPreferences();
    // Empty text takes this branch even when the record's reader accepted it: the service must
    // leave the record alone, and no copy is asked for.
    if (text.empty() || !accepted) {
        if (preferences->ToJson() != before)
            return "the service's load of a refused or empty file changed the record";
        if (!text.empty()) {
            const auto copy = engine::File::ReadAllBytes(path + ".corrupt");
            // The four-iterator form also compares lengths, so a shortened copy fails. The cast is
            // needed where char is signed: byte 0xE9 is 233 on one side and would be -23 on the
            // other.
            if (!copy ||
                !std::equal(copy->begin(), copy->end(), text.begin(), text.end(),
                            [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }))
                return "a refused preference file was not kept as it was";
        }
        return std::nullopt;
    }
    if (preferences->ToJson() != standalone)
        return "the service's load and the record's reader took the same file differently";
    return std::nullopt;
}

// The file in a live service's save folder: listed at a refresh exactly when its metadata reads, and then
// loaded through the service as the reader reads it.
std::optional<std::string> CheckRefresh(std::span<const std::uint8_t> input, bool reads,
                                        const std::shared_ptr<Sync::CloudMetadata>& meta,
                                        const std::vector<std::uint8_t>& payload) {
    ScopedCloudService service;
    Sync::SyncFileOperationSystem* files = service->GetSystem<Sync::SyncFileOperationSystem>();
    const Sync::LocalStorageData* local = service->GetComponentData<Sync::LocalStorageData>();
    if (files == nullptr || local == nullptr) return "the cloud service has no save folder";
    // A third slot, apart from SaveSlot1_1 and SaveSlot2_1, which CheckSaveFile writes itself.
    const std::string id = "SaveSlot3_1";
    // The path comes from the service rather than being joined here, so the file lies where the
    // service itself expects this id.
    const std::string path = files->GenerateLocalStoragePathFromId(id);
    if (!engine::File::CreateDirectory(engine::Path::GetDirectoryName(path)) ||
        !engine::File::WriteAllBytes(path, input))
        return "the save file cannot be put in the service's folder";
    files->RefreshAll();
    if (local->ContainsId(id) != reads)
        return reads ? "a save file that reads is not listed at a refresh"
                     : "a save file that does not read is listed at a refresh";
    if (!reads) return std::nullopt;
    Sync::SyncFileOperationSystem::Metadata loaded;
    Sync::SyncFileOperationSystem::Bytes data;
    const ResultCode result = files->Load(id, loaded, data);
    // A conflict result still counts as loaded, so the record and payload are compared in that
    // case as well.
    if (result != ResultCode::Success && result != ResultCode::SuccessWithConflict)
        return "a listed save file does not load through the service";
    // Dereferencing meta relies on the caller having checked that it is set exactly when the file
    // reads; unreadable input has already returned above.
    if (loaded == nullptr || loaded->ToJson() != meta->ToJson() || data != payload)
        return "the service loads a save file differently from its reader";
    return std::nullopt;
}

}  // namespace

Outcome CheckPreferences(std::span<const std::uint8_t> input) {
    // Built with an explicit size, so NUL bytes inside the input reach the reader instead of
    // ending the text.
    const std::string text(reinterpret_cast<const char*>(input.data()), input.size());
    Outcome outcome;
    CloudPreferences preferences;
    FillPreferences(preferences);
    const std::string before = preferences.ToJson();
    std::string reason;
    outcome.accepted = preferences.LoadFromJson(text, &reason);
    if (!outcome.accepted) {
        // The comma expression stores the message first and then returns a copy of the outcome,
        // with accepted as already set. The same form is used for the other early returns.
        if (reason.empty()) return outcome.broken = "a refused preference text gave no reason", outcome;
        if (preferences.ToJson() != before)
            return outcome.broken = "a refused preference text changed the record", outcome;
        outcome.broken = CheckLoadPreferences(text, false, before);
        return outcome;
    }
    const std::string written = preferences.ToJson();
    // Left unfilled on purpose: a value the reader skipped would be missing from the second write
    // instead of being covered by one already there.
    CloudPreferences again;
    if (!again.LoadFromJson(written, &reason))
        return outcome.broken =
                   "the preference writer wrote text its reader refuses (" + reason + "): " + written,
               outcome;
    // Compares the two writes, not the write with the input, since accepted text may be laid out
    // differently from what the writer produces.
    if (again.ToJson() != written) return outcome.broken = "the preferences changed through a write", outcome;
    outcome.broken = CheckLoadPreferences(text, true, written);
    return outcome;
}

Outcome CheckAccountFolder(std::span<const std::uint8_t> input) {
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    // "ab", NUL, "cd" gives current "ab" and first "cd". Without a NUL the whole input is the
    // current id and there is no first account; a NUL at the very end gives an empty first
    // account, which is still stored.
    const std::size_t nul = bytes.find('\0');
    const std::string current(bytes.substr(0, nul));
    const std::optional<std::string> first =
        nul == std::string_view::npos ? std::nullopt : std::optional<std::string>(bytes.substr(nul + 1));
    Outcome outcome;
    // Nothing is refused here: any byte string is a possible account id and must get a usable
    // folder.
    outcome.accepted = true;

    const std::string name = CloudFileUtils::AccountFolderName(current);
    // Checked before the player preferences are touched, so this early return leaves no account
    // keys behind.
    if (const auto broken = CheckName(current, name)) return outcome.broken = *broken, outcome;

    // Cleared first, so a first account stored earlier cannot take part when the input names none.
    engine::PlayerPrefs::DeleteKey(CloudConstant::DEFAULT_ACCOUNT_KEY);
    engine::PlayerPrefs::SetString(CloudConstant::CURRENT_ACCOUNT_KEY, current);
    if (first) engine::PlayerPrefs::SetString(CloudConstant::DEFAULT_ACCOUNT_KEY, *first);
    const std::string root = CloudFileUtils::GetRootPersistentData();
    const std::string defaultFolder = CloudFileUtils::GetDefaultAccountPersistentData();
    // With compare on, the stored first account maps to the default folder; with it off, only an
    // empty id does. For current "ab" and first "ab" the first pass expects the default folder and
    // the second the root joined with the name of "ab".
    for (const bool compare : {true, false}) {
        const std::string folder = CloudFileSystem::GetPersistentDataPathForCurrentAccount(compare);
        if (!engine::Path::IsInside(root, folder))
            outcome.broken = "the account folder is not inside the root";
        const bool isFirst = current.empty() || (compare && first && *first == current);
        if (isFirst ? folder != defaultFolder : folder != engine::Path::Combine(root, name))
            outcome.broken = isFirst ? "the first account's folder is not Default"
                                     : "an account's folder is not the root joined with its name";
        // Leaves the loop and not the function, so both keys are still deleted below.
        if (outcome.broken) break;
    }
    engine::PlayerPrefs::DeleteKey(CloudConstant::CURRENT_ACCOUNT_KEY);
    engine::PlayerPrefs::DeleteKey(CloudConstant::DEFAULT_ACCOUNT_KEY);
    return outcome;
}

Outcome CheckSaveFile(std::span<const std::uint8_t> input) {
    using Sync::CloudMetadata;
    using Sync::CloudMetadataUtil;
    using Sync::SyncFileReader;
    Outcome outcome;
    const auto fail = [&outcome](std::string what) { return outcome.broken = std::move(what), outcome; };

    // As text: the metadata record alone, as the cloud's copies hand it over.
    if (const std::shared_ptr<CloudMetadata> record = CloudMetadataUtil::FromJson(
            std::string_view(reinterpret_cast<const char*>(input.data()), input.size()))) {
        // Text that gives no record is no failure; the same bytes go on to the file checks either
        // way.
        if (record->GetDateTime() < 0) return fail("a metadata stamp reads as a time before 0");
        const std::shared_ptr<CloudMetadata> again = CloudMetadataUtil::FromJson(record->ToJson());
        if (!again || again->ToJson() != record->ToJson())
            return fail("the metadata changed through a write");
    }

    // As a file.
    const std::string folder = CloudFileUtils::GetDefaultAccountPersistentData();
    const std::string path = engine::Path::Combine(folder, "SaveSlot1_1.dat");
    if (!engine::File::CreateDirectory(folder) || !engine::File::WriteAllBytes(path, input))
        return fail("the save file cannot be put in place");
    // Each read gets its own output pointer, so none can pass on the strength of another's result.
    std::shared_ptr<CloudMetadata> metaOnly;
    const bool metadataRead = SyncFileReader::ReadFileMetadata(path, metaOnly);
    std::shared_ptr<CloudMetadata> fromStream;
    engine::FileStream stream;
    if (!stream.Open(path)) return fail("the save file cannot be opened");
    const bool streamRead = SyncFileReader::ReadFileMetadataFromStream(stream, fromStream);
    std::shared_ptr<CloudMetadata> meta;
    std::vector<std::uint8_t> data;
    outcome.accepted = SyncFileReader::ReadFile(path, meta, data);
    // Also requires each pointer to be set exactly when its read succeeded, which the dereferences
    // further down depend on.
    if (metadataRead != streamRead || metadataRead != outcome.accepted ||
        (metaOnly != nullptr) != metadataRead || (fromStream != nullptr) != streamRead ||
        (meta != nullptr) != outcome.accepted)
        return fail("the save file's reads disagree on whether it reads");
    if (!outcome.accepted && !data.empty()) return fail("a save file that does not read gave a payload");
    // Runs before the return for refused files, because those must be shown to stay unlisted. It
    // also has to precede the rewrite below, which stamps meta and would spoil the comparison with
    // the input file.
    if (const auto broken = CheckRefresh(input, outcome.accepted, meta, data)) return fail(*broken);
    if (!outcome.accepted) return outcome;
    if (metaOnly->ToJson() != meta->ToJson() || fromStream->ToJson() != meta->ToJson())
        return fail("the save file's reads disagree on its metadata");
    // The metadata length is stored low byte first in two bytes: 0x2C, 0x01 is 44 + 256 = 300, so
    // the payload starts at offset 302.
    const std::size_t header =
        2 + (static_cast<std::size_t>(input[0]) | (static_cast<std::size_t>(input[1]) << 8));
    // The size test must come first, as it keeps the comparison within both buffers. A header
    // larger than the input wraps the subtraction to a huge number, which also fails the test.
    if (data.size() != input.size() - header || !std::equal(data.begin(), data.end(), input.begin() + header))
        return fail("the payload read is not every byte after the metadata");
    if (meta->GetDateTime() < 0) return fail("a metadata stamp reads as a time before 0");

    // Written again (stamped now, by this device) it reads back to the same record and payload, unless the
    // stamp made the record too long for the length field, which the writer refuses.
    const std::string written = engine::Path::Combine(folder, "SaveSlot2_1.dat");
    if (!Sync::SyncFileWriter::WriteFile(written, *meta, data)) {
        // The size is taken after the write attempt, so it includes the new stamp. A record within
        // the limit leaves the writer no accepted reason to refuse.
        if (meta->ToJson().size() <= Sync::SyncFileWriter::kMaxMetadataBytes)
            return fail("a save file that read cannot be written again");
        // A refusal for length is allowed, so the input stays accepted with nothing broken.
        return outcome;
    }
    std::shared_ptr<CloudMetadata> back;
    std::vector<std::uint8_t> backData;
    if (!SyncFileReader::ReadFile(written, back, backData)) return fail("a written save file does not read");
    // Compared with meta as the writer stamped it, not with the record first read from the input.
    if (back->ToJson() != meta->ToJson()) return fail("the metadata changed through a save file");
    if (backData != data) return fail("the payload changed through a save file");
    return outcome;
}

}  // namespace TavikCommon::Cloud::Core::FuzzEntry
