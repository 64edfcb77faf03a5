#pragma once
// ITriggerRecorder: where a Trigger reports a firing that resume must be able to replay. The resume
// work installs its recorder; with none installed, firings are not recorded. Main thread only.

#include "game/logic/base_trigger.h"

namespace GameLogic {

class Trigger;

class ITriggerRecorder {
  public:
    virtual ~ITriggerRecorder() = default;

    /// The trigger fired and its bookmark has begun; called outside replays only.
    virtual void PublishTrigger(Trigger& trigger, BaseTrigger::TriggerAction action) = 0;

    /// The installed recorder; none by default and after every engine reset.
    static ITriggerRecorder* Installed();
    /// Installs the recorder (none removes it). The caller keeps it alive while installed.
    static void Install(ITriggerRecorder* recorder);
};

}  // namespace GameLogic
