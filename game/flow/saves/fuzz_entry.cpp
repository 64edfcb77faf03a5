/*
 * Checks promises of the save merges and hub responses on arbitrary bytes; each entry point
 * returns a description of the first broken promise, or nothing when all hold. CheckProgressMerge
 * splits the input into two texts and merges them as device and cloud copies in both directions,
 * first as level progress, then as mandalas. CheckHubResponse feeds the whole input to the
 * storage's response reader and then to the fetch listing reader. Text that a reader refuses is
 * mostly not a breach, but text written by the code under test must be readable again.
 */
#include "game/flow/saves/fuzz_entry.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflect/json_record.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/saves/cloud_saved_game_container.h"
#include "game/flow/saves/cloud_storage.h"
#include "game/flow/saves/mandala_cloud_sync.h"
#include "game/flow/saves/player_progress_cloud_sync.h"
#include "game/flow/saves/social_gaming_network.h"
#include "game/foundation/util/json_parse_util.h"
#include "game/front-end/mandala/mandala_serializer.h"

namespace SavesFuzz {
namespace {

// The level lists progress text holds, read by a fresh progress service; none when it refuses the text.
struct Lists {
    std::vector<std::string> completed;
    std::vector<std::string> unlocked;
};

std::optional<Lists> ReadLists(std::string_view text) {
    // A new object for each reading, so no levels carry over from an earlier text. It is destroyed
    // at once, after the lists are copied out, so that objects do not pile up over many inputs.
    engine::GameObject* object = engine::GameObject::Create("FuzzMergeProgress");
    PlayerProgressService* service = object->AddComponent<PlayerProgressService>();
    std::optional<Lists> lists;
    if (service->SetPlayerProgressFromJson(text))
        lists = Lists{service->completedLevels, service->unlockedLevels};
    engine::Object::DestroyImmediate(object);
    return lists;
}

// Whether after starts with everything before held, in order.
bool OnlyAppended(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    // The size test must come first, since std::equal reads as many elements of after as before
    // has. With before [a, b], after [a, b, c] passes, while [b, a, c] and [a] fail.
    return after.size() >= before.size() && std::equal(before.begin(), before.end(), after.begin());
}

std::optional<std::string> CheckMerge(std::string_view local, std::string_view cloud, std::string& result) {
    // The merged text is handed back through result even when no breach is found; the loop over
    // "||" pieces builds on it.
    result = PlayerProgressCloudSync::MergeLocalWithJson(local, cloud);
    // An empty result means there is no merged text to check.
    if (result.empty()) return std::nullopt;
    const std::optional<Lists> before = ReadLists(local);
    if (!before) return std::nullopt;  // device text that is not progress: no promise beyond "no crash"
    const std::optional<Lists> after = ReadLists(result);
    if (!after) return "a merge of device progress gave text the progress reader refuses: " + result;
    if (!OnlyAppended(before->completed, after->completed) ||
        !OnlyAppended(before->unlocked, after->unlocked))
        return "a merge changed or dropped a device level";
    // Each added name is a string of the cloud text's list of the same name.
    const std::optional<engine::JsonNode> cloudTree = JsonParseUtil::Parse(cloud);
    // Looks only at the tail, which is valid because OnlyAppended has already passed: with 2
    // levels before and 3 after, only index 2 is checked. Cloud text that does not parse is a
    // breach only if something was added.
    const auto added = [&](const std::vector<std::string>& was, const std::vector<std::string>& now,
                           const char* member) {
        for (std::size_t i = was.size(); i < now.size(); ++i)
            if (!cloudTree || !PlayerProgressCloudSync::JsonArrayContainsString((*cloudTree)[member], now[i]))
                return false;
        return true;
    };
    if (!added(before->completed, after->completed, "completedLevels") ||
        !added(before->unlocked, after->unlocked, "unlockedLevels"))
        return "a merge added a level the cloud text's list does not hold";
    return std::nullopt;
}

std::optional<std::string> CheckMandalas(std::string_view local, std::string_view cloud) {
    MandalaCloudSync::SavedMandalas mine, theirs;
    std::string reason;
    if (!MandalaSerializer::FromJson(cloud, theirs, reason)) return std::nullopt;
    // Refused device text counts as an empty collection, which also discards anything a partial
    // read left behind.
    if (!MandalaSerializer::FromJson(local, mine, reason)) mine = {};
    MandalaCloudSync::ResolveConflicts(mine, &theirs);
    for (std::size_t i = 0; i < theirs.Keys().size(); ++i) {
        MandalaInputHistory merged;
        if (!mine.TryGetValue(theirs.Keys()[i], merged)) return "a merge lost a cloud mandala";
        const double cloudTime = theirs.Values()[i].creationTimestamp;
        // For a cloud time of 200, a merged time of 150 is a breach, while 200 or 250 passes: the
        // device copy may win only when it is at least as new.
        if (merged.creationTimestamp < cloudTime) return "a merge kept a mandala older than the cloud's";
    }
    const std::string written = MandalaSerializer::ToJson(mine);
    MandalaCloudSync::SavedMandalas again;
    if (!MandalaSerializer::FromJson(written, again, reason))
        return "merged mandalas wrote text their reader refuses (" + reason + ")";
    // Compares the two written texts, so a value lost or altered by reading shows up as a
    // difference.
    if (MandalaSerializer::ToJson(again) != written) return "merged mandalas changed through a write";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckProgressMerge(std::span<const std::uint8_t> input) {
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    // Only the first NUL splits: "A\0B\0C" gives "A" and "B\0C". Without one, the whole input is
    // the first text and the second is empty.
    const std::size_t nul = bytes.find('\0');
    const std::string_view first = bytes.substr(0, nul);
    const std::string_view second =
        nul == std::string_view::npos ? std::string_view() : bytes.substr(nul + 1);
    std::string merged;
    if (auto broken = CheckMerge(first, second, merged)) return broken;
    // The same pair with roles swapped, so each text is tried as device and as cloud copy.
    if (auto broken = CheckMerge(second, first, merged)) return broken;

    // Conflicting cloud copies arrive joined by "||"; each non-empty piece merges into the running text.
    std::string local(first);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = second.find("||", start);
        const std::string_view piece =
            second.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!piece.empty()) {
            // Each piece is checked against the text merged so far, not the original device text.
            if (auto broken = CheckMerge(local, piece, merged)) return broken;
            // A merge that gives nothing leaves the running text as it was for the next piece.
            if (!merged.empty()) local = std::move(merged);
        }
        if (end == std::string_view::npos) break;
        // Steps over the two separator characters. For "x||y||" the pieces are "x", "y" and an
        // empty one: start then equals the length, which substr accepts, and the empty piece is
        // skipped.
        start = end + 2;
    }

    if (auto broken = CheckMandalas(first, second)) return broken;
    return CheckMandalas(second, first);
}

std::optional<std::string> CheckHubResponse(std::span<const std::uint8_t> input) {
    const std::string text(reinterpret_cast<const char*>(input.data()), input.size());
    // The base class is enough, since only its dictionary is used and no request is sent.
    CloudStorage storage;
    const std::shared_ptr<CloudSavedGame> progress =
        storage.AddSavedGameToDictionary(PlayerProgressCloudSync::kFileName);
    // The path, content and busy flag get values unlike the defaults, so that an unwanted write to
    // the record can be noticed.
    progress->localSavePath = "/device/PLAYER_PROGRESS.json";
    progress->content = "kept";
    progress->isBusy = true;
    const std::string before = engine::ToJson(*progress);

    const std::shared_ptr<CloudSavedGame> read = storage.UpdateSavedGameFromJson(text);
    if (!read) {
        // Refused text must add no entry and leave the record as it was, busy flag included.
        if (storage.cloudSaveGames.size() != 1 || engine::ToJson(*progress) != before ||
            progress->localSavePath != "/device/PLAYER_PROGRESS.json")
            return "a refused response changed the storage";
    } else {
        // Compares pointers: the returned record must be the very one the dictionary holds, not an
        // equal copy.
        if (storage.GetSavedGame(read->name) != read) return "a response read is not the entry of its name";
        if (read->isBusy) return "a response read left its entry busy";
        if (read == progress && progress->localSavePath != "/device/PLAYER_PROGRESS.json")
            return "a response changed its entry's upload path";
        // A response for another name adds exactly one entry to the one set up above, making 2.
        if (read != progress && storage.cloudSaveGames.size() != 2)
            return "a response added more than its entry";
        const std::string written = engine::ToJson(*read);
        CloudSavedGame again;
        if (!engine::FromJson(again, written) || engine::ToJson(again) != written)
            return "a response record changed through a write: " + written;
    }

    // The same bytes are tried again as a listing, whatever the response reader made of them.
    if (const std::unique_ptr<CloudSavedGameContainer> listing =
            SocialGamingNetwork::ParseFetchedSavedGames(text)) {
        const std::string written = engine::ToJson(*listing);
        CloudSavedGameContainer again;
        if (!engine::FromJson(again, written) || engine::ToJson(again) != written)
            return "a fetch listing changed through a write: " + written;
    }
    return std::nullopt;
}

}  // namespace SavesFuzz
