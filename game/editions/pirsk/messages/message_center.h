#pragma once
// MessageCenter: the receiving side of the native login library. The library calls MessageConsumer on its
// own thread with one JSON message per answer; the consumer answers the two crash-report queries at once
// and queues every other message. The per-frame step, on the main thread, takes the oldest queued
// message and hands it to the handler its "PirskMethod" names, which maps it to a record and raises the
// matching PirskEvent.
//
// - Dispatch goes through a fixed table of the handler names, never through the type registry: the names
//   come from outside (the library relays what other apps send), so a message can reach only a handler,
//   never MessageConsumer, Init or the editor operations.
// - One message per frame, in arrival order. The queue is an engine::LockedQueue, whose mutex is the one
//   lock every append, count and removal takes; it starts empty and grows as messages arrive.
// - The consumer touches no engine object: it logs through PirskUtil and the engine log, both safe from
//   any thread. Its answer stays valid until the library's next call on the same thread.
// - Token values, pf_key and the player's ids never reach a log line in the clear (record_json.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/reflect/type_builder.h"
#include "game/editions/pirsk/messages/ipirsk_lisener.h"

namespace Pirsk {

class MessageCenter : public engine::Behaviour, public IPIRSKLisener {
  public:
    static constexpr const char* kBridgeObjectName = "PIRSKCallbackBridge";

    /// The one MessageCenter, on its persistent object "PIRSKCallbackBridge", made on first use. Main
    /// thread only.
    static MessageCenter* Instance();
    /// Whether the one MessageCenter exists (without making it).
    static bool HasInstance();

    /// Writes "Init PIRSKCallbackBridge".
    void Init();

    /// The library's callback, on its thread: the answer text (empty for every queued message).
    static std::string MessageConsumer(std::string_view json);
    /// MessageConsumer in the library's shape; the answer stays valid until the next call on the thread.
    static const char* NativeMessageConsumer(const char* json);

    /// Messages waiting for the per-frame step.
    static std::size_t QueuedCount();
    /// Drops every queued message (engine reset).
    static void ClearQueue();

    /// Hands one message to the handler its "PirskMethod" names; a message without one, or naming no
    /// handler, and a handler that fails, are logged and dropped. The per-frame step's work.
    void Dispatch(const std::string& message);

    /// The handler names the dispatch knows, in table order.
    static std::vector<std::string_view> HandlerNames();

    // Editor operations: raise the mock's canned answers (bound to editor controls or called by name).
    void NotifyLogin();
    void NotifyWakeup();

    // Handlers: each maps the whole message onto its record and raises its event.
    void OnLoginNotify(const std::string& json) override;
    void OnShareNotify(const std::string& json) override;
    void OnWakeupNotify(const std::string& json) override;
    void OnRelationNotify(const std::string& json) override;
    void OnLocationNotify(const std::string& json) override;
    void OnLocationGotNotify(const std::string& json) override;
    void OnFeedbackNotify(const std::string& json) override;
    std::string OnCrashExtMessageNotify() override;
    std::optional<std::vector<std::uint8_t>> OnCrashExtDataNotify() override;
    void OnADNotify(const std::string& json) override;
    void OnQueryGroupInfoNotify(const std::string& json) override;
    void OnJoinMRGroupNotify(const std::string& json) override;
    void OnCreateMRGroupNotify(const std::string& json) override;
    void OnAddMRCardNotify(const std::string& json) override;
    void OnADBackPressedNotify(const std::string& json) override;
    void OnBindGroupNotify(const std::string& json) override;
    void OnUnbindGroupNotify(const std::string& json) override;
    void OnQueryGroupKeyNotify(const std::string& json) override;
    void OnCheckNeedUpdateInfo(const std::string& json) override;
    void OnDownloadAppProgressChanged(const std::string& json) override;
    void OnDownloadAppStateChanged(const std::string& json) override;
    void OnDownloadQOBProgressChanged(const std::string& json) override;
    void OnDownloadQOBStateChanged(const std::string& json) override;
    /// Outside the publisher's listener interface.
    void OnRealNameAuthNotify(const std::string& json);

    static void RegisterType(engine::TypeBuilder<MessageCenter>& type);

    /// The per-frame step: dispatches the oldest queued message, if any.
    void Update() override;
    void OnDestroy() override;
};

/// Crash-report data as text: valid UTF-8 passes unchanged, every byte that is not part of a valid UTF-8
/// sequence becomes U+FFFD, so the library always receives valid text.
std::string DecodeCrashData(const std::vector<std::uint8_t>& bytes);

}  // namespace Pirsk
