#pragma once
// PauseTests: writes the application's pause and focus notices, each stamped with the local time, into
// a text on screen, to check by hand what a platform sends when the game is put aside.

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class PauseTests : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> uiText;

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void ClearLogs();

  private:
    /// Appends "[<long time>] text" and a line break.
    void Log(std::string_view text);
};
