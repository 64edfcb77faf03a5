#pragma once
// SampleDeveloperConsole: the sample's development scenes carry the debug console and the developer
// panel in their plain look, built when this object wakes. The panel reads its trigger (the
// two-finger swipe) from the content's settings asset, as any panel does. Both are roots of the scene.

#include "engine/core/behaviour.h"

class SampleDeveloperConsole : public engine::Behaviour {
  public:
    void Awake() override;
};
