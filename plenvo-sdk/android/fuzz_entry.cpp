/*
 * Turns arbitrary bytes into Java-side objects or event messages, runs them through the layer's
 * readers and returns a sentence for the first promise found broken. For answers, the bytes are
 * parsed as JSON, Build recursively makes bridge objects of the tree, the callbacks and parsers
 * read them, and the bridge's handle count is compared before and after. For events,
 * CheckOneAccessEvent compares a new access API with the event reader, once on the raw message and
 * once on the message wrapped in an access change. Bytes that do not parse as JSON pass as an
 * answer without a finding.
 */
#include "plenvo-sdk/android/fuzz_entry.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/reflect/codecs.h"
#include "engine/reflect/json_tree.h"
#include "platform/android/android_bridge.h"
#include "platform/android/java_enum.h"
#include "platform/android/java_list.h"
#include "platform/android/java_map.h"
#include "platform/android/java_record.h"
#include "plenvo-sdk/android/android_blob_callbacks.h"
#include "plenvo-sdk/android/android_blob_store_parsers.h"
#include "plenvo-sdk/android/android_callback.h"
#include "plenvo-sdk/android/android_crash_reporter.h"
#include "plenvo-sdk/android/android_profile_callbacks.h"
#include "plenvo-sdk/android/android_progression_callbacks.h"
#include "plenvo-sdk/common/event_parser.h"
#include "plenvo-sdk/common/mobile_access_api.h"
#include "plenvo-sdk/common/social_api.h"

namespace ServiceFuzz {
namespace {

using platform::android::AndroidBridge;
using platform::android::AndroidObject;
using platform::android::JavaEnum;
using platform::android::JavaList;
using platform::android::JavaMap;
using platform::android::JavaObject;
using platform::android::JavaRecord;
using platform::android::JavaValue;
using namespace Plenvo::Games;

// The view points into the input and owns nothing, so it must not outlive the span.
std::string_view AsText(std::span<const std::uint8_t> input) {
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

// --- The answer description as bridge objects ---------------------------------------------------------

JavaValue Build(const engine::JsonNode& node);

// The kind follows the number's spelling as well as its size: 5 becomes an int, 3000000000 is
// above 2147483647 and becomes a long, and 5.0 or 5e0 becomes a float although its value is whole.
JavaValue BuildNumber(const engine::JsonNode& node) {
    const std::string text = node.AsString();
    const bool integral = text.find_first_of(".eE") == std::string::npos;
    if (integral) {
        const std::int64_t value = node.AsInt64();
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max())
            return JavaValue::Int(static_cast<std::int32_t>(value));
        return JavaValue::Long(value);
    }
    // Narrowing to float can round: 16777217.0 arrives as 16777216.
    return JavaValue::Float(static_cast<float>(node.AsDouble()));
}

// Markers are tried in the order "$list", "$map", "$enum", and the first one present decides: an
// object with both "$list" and "$map" becomes a list and its other keys are ignored. Build has
// already taken out "$long" and "$float", which give plain values rather than objects.
std::shared_ptr<AndroidObject> BuildObject(const engine::JsonNode& node) {
    if (node.Has("$list")) {
        std::vector<JavaValue> items;
        for (const engine::JsonNode& item : node["$list"].Items()) items.push_back(Build(item));
        return std::make_shared<JavaList>(std::move(items));
    }
    if (node.Has("$map")) {
        JavaMap::Entries entries;
        // Keys go through Build as values do, so a map can have keys that are numbers, null or
        // objects, which a reader expecting texts has to cope with.
        for (const engine::JsonNode& pair : node["$map"].Items())
            entries.emplace_back(Build(pair.At(0)), Build(pair.At(1)));
        return std::make_shared<JavaMap>(std::move(entries));
    }
    if (node.Has("$enum")) {
        const engine::JsonNode& value = node["$enum"];
        return std::make_shared<JavaEnum>(value.At(0).AsString(), value.At(1).AsString(),
                                          static_cast<int>(value.At(2).AsInt64()));
    }
    const engine::JsonNode& className = node["$class"];
    // A "$class" of another kind, such as a number, falls back to the default name as a missing
    // one does, so the object still becomes a record.
    auto record = std::make_shared<JavaRecord>(
        className.Kind() == engine::JsonNodeKind::String ? className.AsString() : "sdk.Record");
    for (const std::string& key : node.Keys()) {
        const engine::JsonNode& value = node[key];
        // Already used as the record's class name; without this skip it would become a field as
        // well.
        if (key == "$class") continue;
        if (key == "$text") {
            record->SetText(value.AsString());
        } else if (key.size() > 2 && key.ends_with("()")) {
            // "getId()" becomes the getter "getId". The size test sends a member named just "()"
            // to the field branch, because cutting the parentheses off would leave an empty method
            // name.
            record->SetGetter(key.substr(0, key.size() - 2), Build(value));
        } else {
            record->Set(key, Build(value));
        }
    }
    return record;
}

JavaValue Build(const engine::JsonNode& node) {
    switch (node.Kind()) {
        case engine::JsonNodeKind::Bool:
            return JavaValue::Bool(node.AsBool());
        case engine::JsonNodeKind::Number:
            return BuildNumber(node);
        case engine::JsonNodeKind::String:
            return JavaValue::Text(node.AsString());
        case engine::JsonNodeKind::Array: {
            std::vector<JavaValue> items;
            for (const engine::JsonNode& item : node.Items()) items.push_back(Build(item));
            return JavaValue::Object(std::make_shared<JavaList>(std::move(items)));
        }
        case engine::JsonNodeKind::Object:
            // Checked before BuildObject, since the result is a plain value. {"$long": 5} gives a
            // long where a bare 5 gives an int, which lets an input offer a reader the right
            // number in the wrong kind.
            if (node.Has("$long")) return JavaValue::Long(node["$long"].AsInt64());
            if (node.Has("$float")) return JavaValue::Float(static_cast<float>(node["$float"].AsDouble()));
            return JavaValue::Object(BuildObject(node));
        default:
            // Null ends here, as the empty JavaValue.
            return JavaValue();
    }
}

// --- The answer through every reader ------------------------------------------------------------------

// Hands a new handle of the answer to a new callback of the kind, as the service does; the result, or
// none when the callback left its request without one.
template <class Callback>
std::optional<typename Callback::ResultType> Answer(const std::shared_ptr<AndroidObject>& answer) {
    auto callback = std::make_shared<Callback>();
    // A separate handle is added for this one callback while the object behind it is shared, so
    // the callbacks do not depend on each other's handles. CheckServiceAnswer later counts whether
    // they were given back.
    const JavaValue handle = JavaValue::Object(AndroidBridge::Get().Add(answer));
    callback->Invoke("onResult", std::span<const JavaValue>(&handle, 1));
    // Nothing is waited for: the result has to be there when Invoke returns.
    return callback->GetTask().TryGetResult();
}

// Gives callbacks with different result types one common signature, so that CheckCallbacks can
// keep them in a list. A result that carries an error passes; a missing result is what counts as
// broken.
template <class Callback>
std::optional<std::string> Completes(const std::shared_ptr<AndroidObject>& answer) {
    if (!Answer<Callback>(answer))
        return std::string(Callback().Name()) + " left its request without a result";
    return std::nullopt;
}

std::optional<std::string> CheckCallbacks(const std::shared_ptr<AndroidObject>& answer) {
    using namespace Plenvo::Games::Storage::Blobs;
    // The blob read is handled apart from the list below because its data has a promise of its own
    // to check, beyond being completed.
    const auto read = Answer<AndroidReadBlobCallback>(answer);
    if (!read) return "AndroidReadBlobCallback left its request without a result";
    // A failed read has no data to judge. Otherwise the two flags must differ: they are equal both
    // when conflict and container are present and when neither is, so one comparison finds both
    // wrong shapes.
    if (!read->Error() && read->Data().Conflict().has_value() == read->Data().BlobContainer().has_value())
        return "a blob read answered both or neither of a conflict and a container";
    for (const auto& check : {
             Completes<AndroidGetBlobsCallback>,
             Completes<AndroidWriteBlobCallback>,
             Completes<AndroidDeleteBlobCallback>,
             Completes<AndroidResolveConflictCallback>,
             Completes<AndroidLanguageCallback>,
             Completes<AndroidGetProfilesCallback>,
             Completes<AndroidRequestPlayerAccessInfoCallback>,
             Completes<AndroidPlayerAuthorizationCodeCallback>,
             Completes<AndroidGetFriendsCallback>,
             Completes<AndroidGetPresenceInfoCallback>,
             Completes<AndroidGetAggregatedStatCallback>,
             Completes<AndroidSubmitStatCallback>,
             Completes<AndroidLeaderboardEntriesCallback>,
             Completes<AndroidLeaderboardEntryCallback>,
             Completes<AndroidLeaderboardInfoCallback>,
             Completes<AndroidGetAchievementsCallback>,
             Completes<AndroidUnlockAchievementCallback>,
         }) {
        // Stops at the first failure, so the order of the list decides which callback is named
        // when several break.
        if (auto broken = check(answer)) return broken;
    }
    return std::nullopt;
}

// Compares bytes rather than texts, since the text given need not be spelled the way the encoder
// writes it. A description without a "base64String" text, or with one that is refused, passes.
std::optional<std::string> CheckBase64(const engine::JsonNode& text) {
    using Plenvo::Games::Storage::Blobs::AndroidBlobStoreParsers;
    if (text.Kind() != engine::JsonNodeKind::String) return std::nullopt;
    const auto decoded = AndroidBlobStoreParsers::Base64DecodeToBytes(text.AsString());
    // Two things are tested: that decoding worked, and that it produced bytes. Without bytes there
    // is nothing to encode again.
    if (!decoded || !*decoded.value) return std::nullopt;
    const std::vector<std::uint8_t>& bytes = **decoded.value;
    const auto again = AndroidBlobStoreParsers::Base64DecodeToBytes(engine::Base64Encode(bytes));
    if (!again || !*again.value || **again.value != bytes)
        return "decoded blob bytes did not survive being encoded again";
    return std::nullopt;
}

// --- Events -------------------------------------------------------------------------------------------

std::string WriteEvent(const Player::Access::EventParser::PlenvoEvent& event) {
    // Goes through the JSON writer so that quotes and backslashes in the message are escaped.
    // CheckAccessEvent needs this, because it puts raw input into eventMsg.
    engine::JsonNode node = engine::JsonNode::Object();
    node.Set("eventId", engine::JsonNode::String(event.eventId));
    node.Set("eventMsg", engine::JsonNode::String(event.eventMsg));
    return node.Write();
}

// The event handling of the access API without a service behind it.
class EventsOnly final : public Player::Access::MobileAccessApi {
  public:
    EventsOnly() : MobileAccessApi(nullptr) {}
    engine::Task<PlenvoResult<Player::Access::PlayerAccessInfo>> RequestPlayerAccess() override {
        // The task is completed with error -1 before it is returned, so nobody can be left waiting
        // on it.
        engine::CompletionSource<PlenvoResult<Player::Access::PlayerAccessInfo>> source;
        source.TrySetResult(PlenvoResult<Player::Access::PlayerAccessInfo>(-1, "none"));
        return source.GetTask();
    }
};

// The ids for which an event may be raised. An id that the access API starts to raise events for
// has to be added here, or CheckOneAccessEvent reports it as unknown.
bool KnownAccessId(const std::string& id) {
    return id == "onPlenvoUiHidden" || id == "onPlenvoUiVisible" || id == "onUserStateChange";
}

// Reads the message with the event reader first, then uses that verdict as the expectation for
// what the access API queues and raises.
std::optional<std::string> CheckOneAccessEvent(const std::string& message) {
    using Player::Access::EventParser;
    using Player::Access::PlayerAccessEvent;
    std::string why;
    const std::optional<EventParser::PlenvoEvent> read = EventParser::ReadEvent(message, why);
    if (read) {
        std::string again;
        const auto reread = EventParser::ReadEvent(WriteEvent(*read), again);
        if (!reread || reread->eventId != read->eventId || reread->eventMsg != read->eventMsg)
            return "an event read did not read back the same once written";
    }

    // A new API for this message, so its queue starts empty and the counts below can be compared
    // with plain 0 and 1.
    EventsOnly api;
    int raised = 0;
    std::optional<std::string> broken;
    // The three handlers share one counter; an event raised through two of them shows up as 2.
    api.AddOnPlenvoUIShown([&] { ++raised; });
    api.AddOnPlenvoUIHidden([&] { ++raised; });
    api.AddOnPlayerAccessChanged([&](const PlayerAccessEvent& change) {
        ++raised;
        // Either side of a change may be absent. A player that is present must have an id.
        if ((change.Current() && change.Current()->PlayerId().empty()) ||
            (change.Previous() && change.Previous()->PlayerId().empty()))
            broken = "an access change carried an empty player id";
        if (!read || read->eventId != "onUserStateChange")
            broken = "an access change came from another event";
    });
    api.AddPlenvoEvent(message);
    if (api.QueuedEvents() != (read ? 1u : 0u))
        return "a message was queued that the event reader refuses, or not queued";
    api.DispatchEventsToGameApp();
    if (broken) return broken;
    if (api.QueuedEvents() != 0) return "a dispatch left an event queued";
    // Zero is accepted, as for a readable message with an unknown id. Reading the id below is
    // sound because a refused message was not queued and so raised nothing.
    if (raised > 1) return "one message raised more than one event";
    if (raised == 1 && !KnownAccessId(read->eventId)) return "an event of an unknown id was raised";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckServiceAnswer(std::span<const std::uint8_t> input) {
    using Plenvo::Games::Storage::Blobs::AndroidBlobStoreParsers;
    std::string error;
    const std::optional<engine::JsonNode> tree =
        engine::JsonNode::Parse(AsText(input), engine::JsonParseMode::Lenient, &error);
    if (!tree) return std::nullopt;
    // A baseline is taken because the bridge may already hold handles that have nothing to do with
    // this input.
    const std::size_t handlesBefore = AndroidBridge::Get().LiveHandleCount();
    std::optional<std::string> broken;
    {
        // The inner block ends the lives of built and object before the handles are counted again;
        // one still held here would look like a leak.
        const JavaValue built = Build(*tree);
        // An input that is a bare number, such as 5, has no object to hand over and skips the
        // callbacks and parsers.
        if (const std::shared_ptr<AndroidObject> answer = built.AsLiveObject()) {
            broken = CheckCallbacks(answer);
            // What these readers return is not judged. They have to get through the object and
            // leave no handle behind.
            JavaObject object(AndroidBridge::Get().Add(answer));
            (void)Performance::CrashReporting::AndroidCrashReporter::ToCrashReporterConfig(object);
            (void)AndroidBlobStoreParsers::ParseBlobContainer(object, "Fuzz");
            (void)AndroidBlobStoreParsers::ParseConflict(object);
            (void)AndroidBlobStoreParsers::ParseBlobList(object);
        }
        if (!broken) broken = CheckBase64((*tree)["base64String"]);
    }
    // Skipped once a promise is broken, so that the first finding is the one returned.
    if (!broken && AndroidBridge::Get().LiveHandleCount() != handlesBefore)
        broken = "an answer left handles on the bridge";
    return broken;
}

std::optional<std::string> CheckAccessEvent(std::span<const std::uint8_t> input) {
    const std::string message(AsText(input));
    if (auto broken = CheckOneAccessEvent(message)) return broken;
    // The input as the message of an access change.
    Player::Access::EventParser::PlenvoEvent change{"onUserStateChange", message};
    // Wrapping makes the input reach the code that reads an access change, which raw bytes would
    // do only if they spelled out the whole event.
    if (auto broken = CheckOneAccessEvent(WriteEvent(change))) return broken;

    Social::SocialApi social(nullptr);
    social.AddSocialEvent(message);
    std::string why;
    const bool readable = Player::Access::EventParser::ReadEvent(message, why).has_value();
    if (social.QueuedEvents() != (readable ? 1u : 0u))
        return "a social message was queued that the event reader refuses, or not queued";

    // Through the event callback as the service calls it, with no layer to hand it to.
    AndroidCallback callback(nullptr);
    // The span passed to both calls points at this local, so it has to live until the second call
    // returns.
    const JavaValue text = JavaValue::Text(message);
    callback.Invoke("onPvEvent", std::span<const JavaValue>(&text, 1));
    callback.Invoke("onSocialEvent", std::span<const JavaValue>(&text, 1));
    return std::nullopt;
}

}  // namespace ServiceFuzz
