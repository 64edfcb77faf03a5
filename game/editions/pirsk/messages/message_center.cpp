/*
 * Carries JSON messages from the login library's thread to PirskEvent on the main thread.
 * NativeMessageConsumer wraps MessageConsumer, which parses and logs a message, answers the two
 * crash queries itself and pushes the raw text of the others into a shared queue. Update pops one
 * text per call, and Dispatch parses it again, looks its method up in kHandlers and calls that
 * handler, which builds a record and raises the event. The queue is a process-wide static, so
 * messages can arrive before the component exists and wait for it; an engine reset empties it.
 */
#include "game/editions/pirsk/messages/message_center.h"

#include <array>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/threading/locked_queue.h"
#include "game/editions/pirsk/messages/pirsk_event.h"
#include "game/editions/pirsk/messages/pirsk_util.h"
#include "game/editions/pirsk/mock/data_generator.h"
#include "game/editions/pirsk/records/ad_ret.h"
#include "game/editions/pirsk/records/card_ret.h"
#include "game/editions/pirsk/records/group_ret.h"
#include "game/editions/pirsk/records/location_ret.h"
#include "game/editions/pirsk/records/login_ret.h"
#include "game/editions/pirsk/records/real_name_auth_ret.h"
#include "game/editions/pirsk/records/record_json.h"
#include "game/editions/pirsk/records/relation_ret.h"
#include "game/editions/pirsk/records/share_ret.h"
#include "game/editions/pirsk/records/wakeup_ret.h"

namespace Pirsk {
namespace {

constexpr const char* kNoMethod = "Process message error! PirskMethod is null.";
/// A method name in a log line is outside text: cut to this many bytes.
constexpr std::size_t kLoggedNameLength = 64;

// Two statics in this order: the queue exists before the hook that clears it is registered, and
// the hook is registered once, however often and from whichever thread this is called.
engine::LockedQueue<std::string>& ResultQueue() {
    static engine::LockedQueue<std::string> resultQueue;
    static const bool hooked = [] {
        engine::Engine::AddResetHook([] { resultQueue.Clear(); });
        return true;
    }();
    (void)hooked;
    return resultQueue;
}

// Holds the component without creating it. A null Get() means there is none at present, and
// Instance() then makes a new one.
engine::Ref<MessageCenter>& InstanceRef() {
    static engine::Ref<MessageCenter> instance;
    return instance;
}

using Handler = void (MessageCenter::*)(const std::string&);
// One row of the dispatch table. The table's length is written out, so it must follow the number
// of rows: with a row removed and the length kept, the last entry would have an empty name and a
// null handler, and a message without a method would match it in Dispatch.
struct HandlerEntry {
    std::string_view name;
    Handler handler;
};

// The only names a queued message can reach. The crash-report queries are answered on the library's
// thread and are not here.
constexpr std::array<HandlerEntry, 22> kHandlers{{
    {"OnLoginNotify", &MessageCenter::OnLoginNotify},
    {"OnWakeupNotify", &MessageCenter::OnWakeupNotify},
    {"OnShareNotify", &MessageCenter::OnShareNotify},
    {"OnRelationNotify", &MessageCenter::OnRelationNotify},
    {"OnLocationNotify", &MessageCenter::OnLocationNotify},
    {"OnLocationGotNotify", &MessageCenter::OnLocationGotNotify},
    {"OnFeedbackNotify", &MessageCenter::OnFeedbackNotify},
    {"OnADNotify", &MessageCenter::OnADNotify},
    {"OnQueryGroupInfoNotify", &MessageCenter::OnQueryGroupInfoNotify},
    {"OnJoinMRGroupNotify", &MessageCenter::OnJoinMRGroupNotify},
    {"OnCreateMRGroupNotify", &MessageCenter::OnCreateMRGroupNotify},
    {"OnRealNameAuthNotify", &MessageCenter::OnRealNameAuthNotify},
    {"OnADBackPressedNotify", &MessageCenter::OnADBackPressedNotify},
    {"OnAddMRCardNotify", &MessageCenter::OnAddMRCardNotify},
    {"OnBindGroupNotify", &MessageCenter::OnBindGroupNotify},
    {"OnUnbindGroupNotify", &MessageCenter::OnUnbindGroupNotify},
    {"OnQueryGroupKeyNotify", &MessageCenter::OnQueryGroupKeyNotify},
    {"OnCheckNeedUpdateInfo", &MessageCenter::OnCheckNeedUpdateInfo},
    {"OnDownloadAppProgressChanged", &MessageCenter::OnDownloadAppProgressChanged},
    {"OnDownloadAppStateChanged", &MessageCenter::OnDownloadAppStateChanged},
    {"OnDownloadQOBProgressChanged", &MessageCenter::OnDownloadQOBProgressChanged},
    {"OnDownloadQOBStateChanged", &MessageCenter::OnDownloadQOBStateChanged},
}};

// Makes an outside name fit for one log line: bytes outside printable ASCII, line breaks among
// them, become '?'. A 70-byte name gives its first 64 characters and "...", 67 in all.
std::string LoggedName(std::string_view name) {
    std::string out;
    for (const char c : name.substr(0, kLoggedNameLength)) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned, they fail the second.
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    if (name.size() > kLoggedNameLength) out += "...";
    return out;
}

/// The "PirskMethod" of a parsed message; empty when absent or not text.
std::string MethodOf(const nlohmann::json& message) {
    // Valid JSON need not be an object: [1] or 5 ends here with no method, just as
    // {"PirskMethod":7} does below.
    if (!message.is_object()) return {};
    const auto it = message.find("PirskMethod");
    if (it == message.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

// The members of the answers that carry no record of their own.
struct FeedbackMessage {
    // Starts as an error, so a record whose flag is never set does not read as a success.
    std::int32_t flag = static_cast<std::int32_t>(eFlag::eFlag_Error);
    std::string desc;
    template <class S, class V>
    static void Visit(S& self, V&& v) {
        // Visit pairs each JSON key with its member. S is deduced, so one function serves const
        // and non-const records; a new member needs its own line here to take part.
        v("flag", self.flag);
        v("desc", self.desc);
    }
};
struct CheckUpdateMessage {
    // The two sizes are 64-bit, so values above 2147483647 fit.
    std::int64_t newApkSize = 0;
    std::string newFeature;
    std::int64_t patchSize = 0;
    std::int32_t status = 0;
    std::string updateDownloadUrl;
    std::int32_t updateMethod = 0;
    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("newApkSize", self.newApkSize);
        v("newFeature", self.newFeature);
        v("patchSize", self.patchSize);
        v("status", self.status);
        v("updateDownloadUrl", self.updateDownloadUrl);
        v("updateMethod", self.updateMethod);
    }
};
// One shape for the App and the QOB progress messages. The App handler does not pass url on, since
// its event takes only the two lengths.
struct DownloadProgressMessage {
    std::string url;
    std::int64_t receiveDataLen = 0;
    std::int64_t totalDataLen = 0;
    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("url", self.url);
        v("receiveDataLen", self.receiveDataLen);
        v("totalDataLen", self.totalDataLen);
    }
};
// Shared by the App and QOB state messages in the same way: only the QOB handler passes url on.
struct DownloadStateMessage {
    std::string url;
    std::int32_t state = 0;
    std::int32_t errorCode = 0;
    std::string errorMsg;
    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("url", self.url);
        v("state", self.state);
        v("errorCode", self.errorCode);
        v("errorMsg", self.errorMsg);
    }
};

}  // namespace

// --- Instance ------------------------------------------------------------------------------------

MessageCenter* MessageCenter::Instance() {
    engine::Ref<MessageCenter>& instance = InstanceRef();
    // The usual path. No lock covers this check and the creation below, so two threads could each
    // make a component; that is why the call belongs to the main thread.
    if (MessageCenter* alive = instance.Get()) return alive;
    engine::GameObject* bridge = engine::GameObject::Create(kBridgeObjectName);
    engine::GameObject::DontDestroyOnLoad(bridge);
    // From here on the component's Update drains the queue, including messages that arrived before
    // it was made.
    instance = bridge->AddComponent<MessageCenter>();
    return instance.Get();
}

bool MessageCenter::HasInstance() {
    return InstanceRef().Get() != nullptr;
}

void MessageCenter::Init() {
    PirskUtil::Log("Init PIRSKCallbackBridge");
}

void MessageCenter::OnDestroy() {
    // The queue and the stored reference are not touched here: messages still waiting are kept for
    // the next component, or until a reset clears them.
    engine::Log::Info(std::string("MessageCenter destroyed with its object ") + kBridgeObjectName);
}

void MessageCenter::RegisterType(engine::TypeBuilder<MessageCenter>& type) {
    // Only the editor operations are callable by name; the handlers are reached through the fixed table.
    type.Method("NotifyLogin", &MessageCenter::NotifyLogin)
        .Method("NotifyWakeup", &MessageCenter::NotifyWakeup);
}

// --- The library's thread ------------------------------------------------------------------------

std::string MessageCenter::MessageConsumer(std::string_view json) {
    // An empty text, which a null pointer from the library also becomes, is logged and answered
    // with an empty text; it is neither parsed nor queued.
    if (json.empty()) {
        PirskUtil::Log("MessageCenter receive : ");
        return {};
    }
    nlohmann::json message;
    try {
        // The parse is needed here for the masked log line and the method name; it also keeps text
        // that is not JSON out of the queue.
        message = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& error) {
        // Unreadable text cannot be masked, so none of it is written.
        PirskUtil::Log("MessageCenter receive : (unreadable message of " + std::to_string(json.size()) +
                       " bytes)");
        // The library's own what() can quote the text it read last, so it is not logged as it
        // stands.
        engine::Log::Error("MessageCenter: the message is not JSON (" + DescribeParseError(error) +
                           "); dropped");
        return {};
    }
    // Logged before the method is checked, so a message dropped below leaves a trace too. With
    // replace, dump writes U+FFFD for invalid UTF-8 where it would otherwise throw.
    PirskUtil::Log("MessageCenter receive : " +
                   MaskMessage(message).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));

    const std::string method = MethodOf(message);
    if (method.empty()) {
        engine::Log::Error(kNoMethod);
        return {};
    }
    // These two queries need their answer as this call's result, so they cannot go through the
    // queue. Their PirskEvent subscribers therefore run on the library's thread, not on the main
    // one.
    if (method == "OnCrashExtMessageNotify") return PirskEvent::Instance().HandleCrashMessageNotify();
    if (method == "OnCrashExtDataNotify") {
        const auto bytes = PirskEvent::Instance().HandleCrashDataNotify();
        // No data and empty data look the same to the library: both give an empty text.
        return bytes ? DecodeCrashData(*bytes) : std::string();
    }
    // A copy is queued because the view belongs to the caller. It is the unmasked text, which the
    // handlers need for their records. An unknown method name is queued as well and is dropped
    // later by Dispatch.
    ResultQueue().Push(std::string(json));
    return {};
}

const char* MessageCenter::NativeMessageConsumer(const char* json) {
    // The library reads the answer after the call returns: it lives in this thread's buffer until the
    // next call on the thread.
    thread_local std::string answer;
    try {
        // A string_view must not be built from a null pointer, so null becomes an empty view.
        answer = MessageConsumer(json == nullptr ? std::string_view() : std::string_view(json));
    } catch (const std::exception& error) {
        // Reached by failures MessageConsumer does not catch itself, such as a lack of memory or a
        // number too large for the parser.
        engine::Log::Error(std::string("MessageCenter: message handling failed: ") + error.what());
        // Without this the library would get the answer of the previous call on this thread, which
        // the buffer still holds.
        answer.clear();
    }
    return answer.c_str();
}

std::size_t MessageCenter::QueuedCount() {
    // A momentary figure: the library's thread may push more as soon as it is read.
    return ResultQueue().Size();
}

void MessageCenter::ClearQueue() {
    ResultQueue().Clear();
}

// Walks the bytes one UTF-8 sequence at a time: the lead byte gives the length, the bytes after it
// complete the code point, and the value is checked before the bytes are copied. E2 82 AC passes
// whole. E2 82 41 gives U+FFFD twice and then "A", since a bad sequence costs one byte and the
// scan resumes at the next.
std::string DecodeCrashData(const std::vector<std::uint8_t>& bytes) {
    static constexpr const char* kReplacement = "\xEF\xBF\xBD";
    std::string out;
    // Exact for valid input only: a replaced byte takes three bytes in the output, so bad input
    // can grow beyond this.
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        // Length 0 marks a byte that cannot start a sequence: 80 to BF, which only continue one;
        // C0 and C1, which could only start overlong forms; and F5 and up, whose values would lie
        // above 10FFFF.
        std::size_t length = 0;
        // The smallest code point that needs this length; a lower value is an overlong form.
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            minimum = 0x10000;
        }
        // The size test keeps the loop below from reading past the end when the last sequence is
        // cut off.
        bool valid = length != 0 && i + length <= bytes.size();
        // Strips the length marker from the lead byte. For E2, length 3, the mask is 0xFF >> 4 =
        // 0x0F and leaves 2. Each following byte adds six bits, so 82 gives 0x82 and AC then gives
        // 0x20AC.
        std::uint32_t code = length == 1 ? lead : (lead & (0xFF >> (length + 1)));
        for (std::size_t k = 1; valid && k < length; ++k) {
            const std::uint8_t next = bytes[i + k];
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        // Rejects sequences with the right bit pattern but a forbidden value: E0 80 80 decodes to
        // 0, below 0x800; ED A0 80 gives D800, a surrogate; F4 90 80 80 gives 110000, past the end
        // of Unicode.
        if (valid && length > 1 &&
            (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) {
            valid = false;
        }
        if (valid) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), length);
            i += length;
        } else {
            out += kReplacement;
            // One byte and not the whole length, because a byte after the bad lead may itself
            // start a valid sequence.
            ++i;
        }
    }
    return out;
}

// --- The main thread -----------------------------------------------------------------------------

void MessageCenter::Update() {
    std::string message;
    // Five waiting messages take five calls, so a burst is spread over frames instead of running
    // all its handlers in one.
    if (!ResultQueue().TryPop(message)) return;
    Dispatch(message);
}

std::vector<std::string_view> MessageCenter::HandlerNames() {
    std::vector<std::string_view> names;
    // The views point at the string literals of the table, so they stay valid after the vector is
    // gone.
    for (const HandlerEntry& entry : kHandlers) names.push_back(entry.name);
    return names;
}

void MessageCenter::Dispatch(const std::string& message) {
    std::string method;
    try {
        // Only the name is taken from this parse; the handler gets the whole text and reads its
        // record from it.
        method = MethodOf(nlohmann::json::parse(message));
    } catch (const nlohmann::json::parse_error& error) {
        engine::Log::Error("MessageCenter: the message is not JSON (" + DescribeParseError(error) +
                           "); dropped");
        return;
    }
    if (method.empty()) engine::Log::Error(kNoMethod);
    for (const HandlerEntry& entry : kHandlers) {
        // The match is exact and case-sensitive, on the full name.
        if (entry.name != method) continue;
        // Raise already catches what subscribers throw, so a failure here comes from reading the
        // record before it. The message is not put back, and the next frame goes on with the next
        // one.
        try {
            (this->*entry.handler)(message);
        } catch (const std::exception& error) {
            engine::Log::Error("MessageCenter: handler " + std::string(entry.name) +
                               " failed: " + error.what());
        } catch (...) {
            engine::Log::Error("MessageCenter: handler " + std::string(entry.name) + " failed");
        }
        return;
    }
    engine::Log::Error("MessageCenter: no handler named \"" + LoggedName(method) + "\"; message dropped");
}

// --- Editor operations ---------------------------------------------------------------------------

void MessageCenter::NotifyLogin() {
    // Goes straight to the event without JSON or queue, so the subscribers have run by the time
    // this returns.
    PirskEvent::Instance().HandleLoginNotify(DataGenerator::Instance().LoginData());
}

void MessageCenter::NotifyWakeup() {
    // The mock may have no wakeup data; nothing is raised then.
    if (auto wakeup = DataGenerator::Instance().WakeupData())
        PirskEvent::Instance().HandleWakeupNofify(*wakeup);
}

// --- Handlers ------------------------------------------------------------------------------------

void MessageCenter::OnLoginNotify(const std::string& json) {
    // The pattern of the handlers below: the record is a temporary that lives until the event call
    // returns, so a subscriber that needs it longer must copy it.
    PirskEvent::Instance().HandleLoginNotify(LoginRet::ParseJson(json));
}
void MessageCenter::OnShareNotify(const std::string& json) {
    PirskEvent::Instance().HandleShareNofify(ShareRet::ParseJson(json));
}
void MessageCenter::OnWakeupNotify(const std::string& json) {
    PirskEvent::Instance().HandleWakeupNofify(WakeupRet::ParseJson(json));
}
void MessageCenter::OnRelationNotify(const std::string& json) {
    PirskEvent::Instance().HandleRelationNofify(RelationRet::ParseJson(json));
}
void MessageCenter::OnLocationNotify(const std::string& json) {
    // Reads a RelationRet, not the LocationRet of the next handler, and PirskEvent raises it as
    // NearbyEvent.
    PirskEvent::Instance().HandleLocationNotify(RelationRet::ParseJson(json));
}
void MessageCenter::OnLocationGotNotify(const std::string& json) {
    PirskEvent::Instance().HandleLocationGotNotify(LocationRet::ParseJson(json));
}
void MessageCenter::OnFeedbackNotify(const std::string& json) {
    const auto feedback = ParseRecord<FeedbackMessage>(json);
    PirskEvent::Instance().HandleFeedbackNotify(feedback.flag, feedback.desc);
}
std::string MessageCenter::OnCrashExtMessageNotify() {
    // Serves callers of the listener interface. A library message of this name is answered in
    // MessageConsumer, which asks PirskEvent directly and needs no component.
    return PirskEvent::Instance().HandleCrashMessageNotify();
}
std::optional<std::vector<std::uint8_t>> MessageCenter::OnCrashExtDataNotify() {
    // Gives the raw bytes; the conversion through DecodeCrashData happens on the MessageConsumer
    // path.
    return PirskEvent::Instance().HandleCrashDataNotify();
}
void MessageCenter::OnADNotify(const std::string& json) {
    PirskEvent::Instance().HandleShowADNotify(ADRet::ParseJson(json));
}
void MessageCenter::OnQueryGroupInfoNotify(const std::string& json) {
    // The group answers share one record type, so it is the event raised, not the type, that
    // separates a query from a join or an unbind.
    PirskEvent::Instance().HandleQueryGroupInfoNotify(GroupRet::ParseJson(json));
}
void MessageCenter::OnJoinMRGroupNotify(const std::string& json) {
    PirskEvent::Instance().HandleJoinMRGroupNotify(GroupRet::ParseJson(json));
}
void MessageCenter::OnCreateMRGroupNotify(const std::string& json) {
    PirskEvent::Instance().HandleCreateMRGroupNotify(GroupRet::ParseJson(json));
}
void MessageCenter::OnRealNameAuthNotify(const std::string& json) {
    PirskEvent::Instance().HandleRealNameAuthNotify(RealNameAuthRet::ParseJson(json));
}
void MessageCenter::OnAddMRCardNotify(const std::string& json) {
    PirskEvent::Instance().HandleAddMRCardNotify(CardRet::ParseJson(json));
}
void MessageCenter::OnADBackPressedNotify(const std::string& json) {
    PirskEvent::Instance().HandleADBackPressedNotify(ADRet::ParseJson(json));
}
void MessageCenter::OnBindGroupNotify(const std::string& json) {
    PirskEvent::Instance().HandleBindGroupNotify(GroupRet::ParseJson(json));
}
void MessageCenter::OnUnbindGroupNotify(const std::string& json) {
    PirskEvent::Instance().HandleUnbindGroupNotify(GroupRet::ParseJson(json));
}
void MessageCenter::OnQueryGroupKeyNotify(const std::string& json) {
    PirskEvent::Instance().HandleQueryGroupKeyNotify(GroupRet::ParseJson(json));
}
void MessageCenter::OnCheckNeedUpdateInfo(const std::string& json) {
    const auto info = ParseRecord<CheckUpdateMessage>(json);
    // The order matters: both sizes have one type, and so do status and updateMethod, so a swapped
    // pair would still compile.
    PirskEvent::Instance().HandleCheckNeedUpdateInfo(info.newApkSize, info.newFeature, info.patchSize,
                                                     info.status, info.updateDownloadUrl, info.updateMethod);
}
void MessageCenter::OnDownloadAppProgressChanged(const std::string& json) {
    const auto progress = ParseRecord<DownloadProgressMessage>(json);
    PirskEvent::Instance().HandleDownloadAppProgressChanged(progress.receiveDataLen, progress.totalDataLen);
}
void MessageCenter::OnDownloadAppStateChanged(const std::string& json) {
    const auto state = ParseRecord<DownloadStateMessage>(json);
    PirskEvent::Instance().HandleDownloadAppStateChanged(state.state, state.errorCode, state.errorMsg);
}
void MessageCenter::OnDownloadQOBProgressChanged(const std::string& json) {
    const auto progress = ParseRecord<DownloadProgressMessage>(json);
    // Here url goes along, so a subscriber can tell which download the lengths belong to.
    PirskEvent::Instance().HandleDownloadQOBProgressChanged(progress.url, progress.receiveDataLen,
                                                            progress.totalDataLen);
}
void MessageCenter::OnDownloadQOBStateChanged(const std::string& json) {
    const auto state = ParseRecord<DownloadStateMessage>(json);
    PirskEvent::Instance().HandleDownloadQOBStateChanged(state.url, state.state, state.errorCode,
                                                         state.errorMsg);
}

}  // namespace Pirsk
