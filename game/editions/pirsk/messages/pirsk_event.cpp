/*
 * Passes each library answer to the subscribers of one event list and collects the answers to the
 * two crash queries. The Handle methods are thin steps from a record or plain values to Raise,
 * which calls all handlers, or to Ask, which returns the last one's answer. Subscribers run on the
 * caller's thread: the main one for messages MessageCenter dispatches, the library's for the crash
 * queries it answers. The one instance sits in a Lazy that an engine reset empties, so subscribers
 * must sign up again afterwards.
 */
#include "game/editions/pirsk/messages/pirsk_event.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/threading/once_flag.h"

namespace Pirsk {
namespace {

// A crash query can be the first to come here, on the library's thread; the two statics are still
// initialized only once, the Lazy before its hook.
engine::Lazy<PirskEvent>& Events() {
    static engine::Lazy<PirskEvent> events;
    // Every subscriber goes with an engine reset, as every other process-wide state does.
    static const bool hooked = [] {
        engine::Engine::AddResetHook([] { events.Reset(); });
        return true;
    }();
    (void)hooked;
    return events;
}

/// Runs every handler of the snapshot; a handler that throws is logged and the next one still runs.
template <class List, class... Args>
void Raise(const List& list, const char* event, const Args&... args) {
    // Fixes the set of handlers for this event, so one that subscribes or unsubscribes while it
    // runs does not disturb the loop. The handlers get the same const arguments in turn, so none
    // can move a value away from the next.
    const auto snapshot = list.GetSnapshot();
    for (const auto& entry : *snapshot) {
        try {
            entry.item(args...);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("PirskEvent ") + event + " handler failed: " + error.what());
        } catch (...) {
            engine::Log::Error(std::string("PirskEvent ") + event + " handler failed");
        }
    }
}

/// The last handler's answer, as a multicast call with a result gives; a handler that throws is logged.
template <class List, class Result>
Result Ask(const List& list, const char* event, Result none) {
    // This is also the result when nobody has subscribed.
    Result answer = none;
    const auto snapshot = list.GetSnapshot();
    for (const auto& entry : *snapshot) {
        try {
            answer = entry.item();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("PirskEvent ") + event + " handler failed: " + error.what());
            // A failure wipes earlier answers too: "a" followed by a throw gives none, while "a",
            // a throw and then "c" gives "c".
            answer = none;
        } catch (...) {
            engine::Log::Error(std::string("PirskEvent ") + event + " handler failed");
            answer = none;
        }
    }
    return answer;
}

}  // namespace

PirskEvent& PirskEvent::Instance() {
    // Call this each time instead of keeping the reference, since a reset empties the Lazy it
    // comes from.
    return *Events().Get();
}

void PirskEvent::HandleLoginNotify(const LoginRet& ret) {
    // The text only names the event in the log line of a failing handler. It selects nothing, so
    // it has to be kept in step with the list by hand.
    Raise(LoginEvent, "LoginEvent", ret);
}

void PirskEvent::HandleWakeupNofify(const WakeupRet& ret) {
    Raise(WakeupEvent, "WakeupEvent", ret);
}

void PirskEvent::HandleShareNofify(const ShareRet& ret) {
    Raise(ShareEvent, "ShareEvent", ret);
}

void PirskEvent::HandleRelationNofify(const RelationRet& ret) {
    Raise(RelationEvent, "RelationEvent", ret);
}

void PirskEvent::HandleLocationNotify(const RelationRet& ret) {
    // Location answers go to NearbyEvent with a RelationRet; LocateEvent below is the one that
    // takes a LocationRet.
    Raise(NearbyEvent, "NearbyEvent", ret);
}

void PirskEvent::HandleLocationGotNotify(const LocationRet& ret) {
    Raise(LocateEvent, "LocateEvent", ret);
}

void PirskEvent::HandleFeedbackNotify(int flag, const std::string& desc) {
    Raise(FeedbackEvent, "FeedbackEvent", flag, desc);
}

void PirskEvent::HandleShowADNotify(const ADRet& ret) {
    Raise(ShowADEvent, "ShowADEvent", ret);
}

void PirskEvent::HandleQueryGroupInfoNotify(const GroupRet& ret) {
    Raise(QueryGroupEvent, "QueryGroupEvent", ret);
}

void PirskEvent::HandleCreateMRGroupNotify(const GroupRet& ret) {
    Raise(CreateMRGroupEvent, "CreateMRGroupEvent", ret);
}

void PirskEvent::HandleJoinMRGroupNotify(const GroupRet& ret) {
    Raise(JoinMRGroupEvent, "JoinMRGroupEvent", ret);
}

void PirskEvent::HandleRealNameAuthNotify(const RealNameAuthRet& ret) {
    Raise(RealNameAuthEvent, "RealNameAuthEvent", ret);
}

void PirskEvent::HandleAddMRCardNotify(const CardRet& ret) {
    Raise(AddMRCardEvent, "AddMRCardEvent", ret);
}

void PirskEvent::HandleADBackPressedNotify(const ADRet& ret) {
    Raise(ADBackPressedEvent, "ADBackPressedEvent", ret);
}

void PirskEvent::HandleBindGroupNotify(const GroupRet& ret) {
    Raise(BindGroupEvent, "BindGroupEvent", ret);
}

void PirskEvent::HandleUnbindGroupNotify(const GroupRet& ret) {
    Raise(UnbindGroupEvent, "UnbindGroupEvent", ret);
}

void PirskEvent::HandleQueryGroupKeyNotify(const GroupRet& ret) {
    // The list is named differently from the method, and a failing handler is logged under the
    // list's name.
    Raise(QueryYoroGroupKeyEvent, "QueryYoroGroupKeyEvent", ret);
}

void PirskEvent::HandleCheckNeedUpdateInfo(std::int64_t newApkSize, const std::string& newFeature,
                                           std::int64_t patchSize, int status,
                                           const std::string& updateDownloadUrl, int updateMethod) {
    Raise(CheckUpdateEvent, "CheckUpdateEvent", newApkSize, newFeature, patchSize, status, updateDownloadUrl,
          updateMethod);
}

void PirskEvent::HandleDownloadAppProgressChanged(std::int64_t receiveDataLen, std::int64_t totalDataLen) {
    // Takes no url, unlike the QOB progress event below.
    Raise(DownloadAppProgressEvent, "DownloadAppProgressEvent", receiveDataLen, totalDataLen);
}

void PirskEvent::HandleDownloadAppStateChanged(int state, int errorCode, const std::string& errorMsg) {
    Raise(DownloadAppStateEvent, "DownloadAppStateEvent", state, errorCode, errorMsg);
}

void PirskEvent::HandleDownloadQOBProgressChanged(const std::string& url, std::int64_t receiveDataLen,
                                                  std::int64_t totalDataLen) {
    Raise(DownloadQOBProgressEvent, "DownloadQOBProgressEvent", url, receiveDataLen, totalDataLen);
}

void PirskEvent::HandleDownloadQOBStateChanged(const std::string& url, int state, int errorCode,
                                               const std::string& errorMsg) {
    Raise(DownloadQOBStateEvent, "DownloadQOBStateEvent", url, state, errorCode, errorMsg);
}

std::string PirskEvent::HandleCrashMessageNotify() {
    // Subscribers may be called off the main thread here, and an empty text means no answer or a
    // last handler that threw.
    return Ask(CrashReportMessageEvent, "CrashReportMessageEvent", std::string());
}

std::optional<std::vector<std::uint8_t>> PirskEvent::HandleCrashDataNotify() {
    // The optional without a value stands for no data; MessageCenter turns it into an empty text
    // for the library.
    return Ask(CrashReportDataEvent, "CrashReportDataEvent", std::optional<std::vector<std::uint8_t>>());
}

}  // namespace Pirsk
