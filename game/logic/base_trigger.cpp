/*
 * Polls sensors and turns their joint answer into on and off firings, with an optional one-time
 * report when the trigger first fires from polling. Start decides whether a report is wanted,
 * Update drives the firing through state, and subclasses supply the effect in TriggerOn and
 * TriggerOff. The forced variants bypass the sensors and the report and change only triggered and
 * hasBeenTriggered.
 */
#include "game/logic/base_trigger.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/reflect/type_builder.h"
#include "game/editions/analytics/analytics_event_map.h"
#include "game/editions/analytics/events/chunk_complete_event.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "game/logic/sensor.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/device-utils/device_utils.h"

namespace GameLogic {

void BaseTrigger::Start() {
    const engine::Scene* activeScene = engine::SceneManager::GetActiveScene();
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    // Each missing link in this chain simply leaves the trigger without analytics; polling works
    // regardless.
    if (activeScene == nullptr || !flow || !flow->levelMap) return;
    const SceneList* level = flow->levelMap->GetSceneListForPath(activeScene->path);
    if (level == nullptr) return;
    const AnalyticsEventMap* map = level->analytics.Get();
    if (map == nullptr) return;
    _analyticsEventName = map->GetEventNameForTriggerInScene(*this, *activeScene);
    _sendAnalytics = !_analyticsEventName.empty();
}

void BaseTrigger::Update() {
    // A one-shot trigger stops polling after its first firing: its sensors are no longer asked.
    if (!triggerEnabled || (hasBeenTriggered && !repeatTrigger)) return;
    const bool all = CheckSensorConditions();
    if (state == State::Trigger) {
        // Only a repeatable trigger gets this far after firing, because a one-shot has already
        // returned above. It fires off once, and the change of state lets the next full match fire
        // on again.
        if (hasBeenTriggered && !all) {
            triggered = false;
            TriggerOff();
            state = State::NotTriggered;
        }
    } else if (all) {
        // The flags are set before TriggerOn, so an override already sees the trigger as on,
        // whereas state changes only after the firing and the report.
        triggered = true;
        hasBeenTriggered = true;
        TriggerOn();
        // A repeatable trigger comes here at each firing on; SendAnalytics itself drops the
        // repeats.
        if (_sendAnalytics) SendAnalytics();
        state = State::Trigger;
    }
}

bool BaseTrigger::CheckSensorConditions() {
    if (sensors.empty()) return false;
    bool all = true;
    for (const engine::Ref<Sensor>& entry : sensors) {
        Sensor* sensor = entry.Get();
        if (sensor == nullptr) {
            all = false;
            continue;
        }
        // Every sensor is asked, so no short-circuit here.
        all = sensor->AreConditionsMet() && all;
    }
    return all;
}

void BaseTrigger::ForceTriggerWithAction(TriggerAction action) {
    switch (action) {
        case TriggerAction::On:
            // Unlike in Update, the firing comes before the flags, so TriggerOn still sees the
            // previous values here. For a one-shot trigger, hasBeenTriggered then also ends the
            // polling.
            TriggerOn();
            hasBeenTriggered = true;
            triggered = true;
            break;
        case TriggerAction::Off:
            TriggerOff();
            hasBeenTriggered = false;
            triggered = false;
            break;
    }
}

void BaseTrigger::ForceTriggerWithoutPlayingNodes(TriggerAction action) {
    switch (action) {
        // Sets the same flags as ForceTriggerWithAction, so a one-shot trigger marked on this way
        // stops polling without TriggerOn ever running.
        case TriggerAction::On:
            hasBeenTriggered = true;
            triggered = true;
            break;
        case TriggerAction::Off:
            hasBeenTriggered = false;
            triggered = false;
            break;
    }
}

engine::Routine BaseTrigger::DisableTrigger() {
    co_yield engine::WaitForEndOfFrame();
    triggerEnabled = false;
}

void BaseTrigger::SendAnalytics() {
    if (_areAnalyticsSent) return;
    // A scene set up with an analytics map but without the services the report reads sends nothing
    // rather than a report of made-up figures; it is not retried.
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    const engine::Ref<TimeTracker> tracker = TimeTracker::Instance();
    const engine::Ref<PlayerProgressService> progress = PlayerProgressService::IsValid()
                                                            ? PlayerProgressService::Instance()
                                                            : engine::Ref<PlayerProgressService>();
    if (!flow || !tracker || !progress) {
        D::Error(
            "Analytics", "SendAnalytics: chunk", _analyticsEventName,
            "not reported: the scene lacks the game flow service, the time tracker or the player progress "
            "service",
            this);
        _areAnalyticsSent = true;
        return;
    }
    const std::string level = flow->GetCurrentLevelName();
    // Read before OnChunkFinished below, so the report carries the time as it stood before the
    // tracker was told.
    const float minutes = tracker->MinsPlayingCurrentChunk();
    // Halves go to the even whole number, as the report has always counted them.
    const int rounded = static_cast<int>(std::nearbyint(minutes));
    // The event reports the count before this completion: on a first finish it sends 0 while 1 is
    // stored.
    const int before = progress->GetNumTimesChunkHasBeenFinished(level, _analyticsEventName);
    progress->SetNumTimesChunkHasBeenCompleted(level, _analyticsEventName, before + 1);
    tracker->OnChunkFinished(level);
    TavikCommon::DeviceUtils& device = TavikCommon::DeviceUtils::Instance();
    ChunkCompleteEvent(level, _analyticsEventName, minutes, rounded, before, device.IsHeadPhonePluggedIn(),
                       device.GetVolume())
        .PostEvent();
    _areAnalyticsSent = true;
}

void BaseTrigger::RegisterType(engine::TypeBuilder<BaseTrigger>& builder) {
    builder.Field("repeatTrigger", &BaseTrigger::repeatTrigger)
        .Field("triggerEnabled", &BaseTrigger::triggerEnabled)
        .Field("sensors", &BaseTrigger::sensors)
        .Method("ForceOnAction", &BaseTrigger::ForceOnAction)
        .Method("ForceOffAction", &BaseTrigger::ForceOffAction)
        .Method("EnableTrigger", &BaseTrigger::EnableTrigger)
        .Method("DisableTrigger", &BaseTrigger::DisableTrigger)
        .Method("IsTriggered", &BaseTrigger::IsTriggered);
}

}  // namespace GameLogic
