#pragma once
// AudioTestBasic: a strip of four immediate-mode buttons along the bottom tenth of the screen that play
// and stop a test ambience and a test music event on this object, posted straight to the audio
// middleware (the harness tries the middleware itself, not the game's sound facade).

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/gui/gui_pass.h"
#include "engine/math/rect.h"

class AudioTestBasic : public engine::Behaviour, public engine::IGUIClient {
  public:
    static constexpr std::string_view kButtons[4] = {"Play Ambience", "Stop Ambience", "Play Music",
                                                     "Stop Music"};
    static constexpr std::string_view kEvents[4] = {"amb_test_Play", "amb_test_Stop", "music_test_Play",
                                                    "music_test_Stop"};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

    engine::Rect screenRect() const { return _screenRect; }

  private:
    engine::Rect _screenRect{};
};
