#pragma once
// BaseTrigger: a level-scripting component that is on while all its sensors hold. It keeps the on state
// and the forced firings that doors and the resume replay use, and looks up, at its start step, whether
// the level's analytics name it as the end of a chunk. The sensors and their polling come with the
// triggers work.
//
// Virtual steps, in order: the start step, the per-frame step (both the engine's), TriggerOn,
// TriggerOff, ForceTriggerWithAction, ForceTriggerWithoutPlayingNodes.

#include <cstdint>
#include <string>

#include "engine/reflect/enum_names.h"
#include "game/foundation/services/static_id_behaviour.h"

class SceneList;

namespace GameLogic {

class BaseTrigger : public StaticIDBehaviour {
  public:
    /// Stored as a number; written by name in the resume file.
    enum class TriggerAction : std::int32_t { On = 0, Off = 1 };

    /// Polling and tapping happen only while set; lamps read an unset one as lit.
    bool triggerEnabled = true;
    /// Whether the trigger is on now (all its sensors held at its last poll).
    bool triggered = false;
    /// Whether it has fired on since it was last forced off.
    bool hasBeenTriggered = false;

    /// The analytics set-up: whether the level's analytics map names this trigger.
    void Start() override;

    /// On: TriggerOn, then marks the trigger on; Off: TriggerOff, then marks it off. Any other value
    /// does nothing.
    virtual void ForceTriggerWithAction(TriggerAction action);
    /// Marks the trigger on or off without telling or playing anything.
    virtual void ForceTriggerWithoutPlayingNodes(TriggerAction action);
    void ForceOnAction() { ForceTriggerWithAction(TriggerAction::On); }
    void ForceOffAction() { ForceTriggerWithAction(TriggerAction::Off); }

    void EnableTrigger() { triggerEnabled = true; }

    /// The chunk-complete report of this trigger, at most once in its life.
    void SendAnalytics();
    /// Set at the start step when the level's analytics name this trigger.
    bool sendAnalytics() const { return _sendAnalytics; }
    const std::string& analyticsEventName() const { return _analyticsEventName; }
    bool areAnalyticsSent() const { return _areAnalyticsSent; }

  protected:
    virtual void TriggerOn() {}
    virtual void TriggerOff() {}

  private:
    /// The event name the level's analytics give this trigger in the active scene; empty when none.
    std::string AnalyticsEventNameIn(const SceneList& level) const;

    bool _sendAnalytics = false;
    std::string _analyticsEventName;
    bool _areAnalyticsSent = false;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::BaseTrigger::TriggerAction> {
    static constexpr engine::EnumName values[] = {{"On", 0}, {"Off", 1}};
};
