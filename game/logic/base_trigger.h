#pragma once
// BaseTrigger: a level-scripting component that is on while all its sensors hold. Every frame it asks
// all its sensors; when all hold it fires on, and when a repeatable trigger stops holding it fires off.
// It keeps the on state and the forced firings that doors and the resume replay use, and looks up, at
// its start step, whether the level's analytics name it as the end of a chunk.
//
// Virtual steps, in order: the start step, the per-frame step (both the engine's), TriggerOn,
// TriggerOff, ForceTriggerWithAction, ForceTriggerWithoutPlayingNodes. Forced firings change the flags
// but never `state`: a repeatable trigger forced on, whose sensors hold in the next frame, fires on again.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/reflect/enum_names.h"
#include "game/foundation/services/static_id_behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Sensor;

class BaseTrigger : public StaticIDBehaviour {
  public:
    /// Stored as a number; written by name in the resume file.
    enum class TriggerAction : std::int32_t { On = 0, Off = 1 };
    /// The polling state.
    enum class State : std::int32_t { Trigger = 0, NotTriggered = 1 };

    /// Keep polling after the first firing, so the trigger can fire off and on again.
    bool repeatTrigger = false;
    /// Polling and tapping happen only while set; lamps read an unset one as lit.
    bool triggerEnabled = true;
    /// The conditions; all must hold. A missing entry never holds.
    std::vector<engine::Ref<Sensor>> sensors;
    /// Whether the trigger is on now.
    bool triggered = false;
    State state = State::NotTriggered;
    /// Whether it has fired on since it was last forced off.
    bool hasBeenTriggered = false;

    /// The analytics set-up: whether the level's analytics map names this trigger.
    void Start() override;
    /// The polling.
    void Update() override;

    /// On: TriggerOn, then marks the trigger on; Off: TriggerOff, then marks it off. Any other value
    /// does nothing.
    virtual void ForceTriggerWithAction(TriggerAction action);
    /// Marks the trigger on or off without telling or playing anything.
    virtual void ForceTriggerWithoutPlayingNodes(TriggerAction action);
    void ForceOnAction() { ForceTriggerWithAction(TriggerAction::On); }
    void ForceOffAction() { ForceTriggerWithAction(TriggerAction::Off); }

    void EnableTrigger() { triggerEnabled = true; }
    /// Clears triggerEnabled at the end of the current frame, so the rest of the frame still sees the
    /// trigger enabled. The caller runs the routine.
    engine::Routine DisableTrigger();
    bool IsTriggered() const { return triggered; }

    /// Asks every sensor in order, even once the answer is known to be false (sensors may keep state as
    /// they are asked); false for no sensors.
    bool CheckSensorConditions();

    /// The chunk-complete report of this trigger, at most once in its life.
    void SendAnalytics();
    /// Set at the start step when the level's analytics name this trigger.
    bool sendAnalytics() const { return _sendAnalytics; }
    const std::string& analyticsEventName() const { return _analyticsEventName; }
    bool areAnalyticsSent() const { return _areAnalyticsSent; }

    static void RegisterType(engine::TypeBuilder<BaseTrigger>& builder);

  protected:
    /// The firing itself; empty here.
    virtual void TriggerOn() {}
    virtual void TriggerOff() {}

  private:
    bool _sendAnalytics = false;
    std::string _analyticsEventName;
    bool _areAnalyticsSent = false;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::BaseTrigger::TriggerAction> {
    static constexpr engine::EnumName values[] = {{"On", 0}, {"Off", 1}};
};

template <>
struct engine::EnumNames<GameLogic::BaseTrigger::State> {
    static constexpr engine::EnumName values[] = {{"Trigger", 0}, {"NotTriggered", 1}};
};
