#pragma once
// SampleScreenFade: the sample level's logic-graph node that shows or hides one screen of its menu:
// it fades a canvas group to an alpha over a duration of scaled time, lets the screen take clicks only
// while it is visible, and, when asked, locks UI input through the UI host while it fades. Under the
// replay flag it lands at once.

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "game/logic/task_node.h"

class SampleScreenFade : public GameLogic::TaskNode {
  public:
    engine::Ref<engine::CanvasGroup> group;
    float alpha = 1.0f;
    /// Seconds.
    float duration = 0.05f;
    bool lockInput = true;

    void OnExecute() override;
    void Tick() override;
    void FastForwardExecute() override { Land(); }

  private:
    void Land();

    float _from = 0.0f;
    bool _locked = false;
};
