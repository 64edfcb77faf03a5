#pragma once
// SampleFrontEnd: the sample game's stand-in player at the front end. After a short wait it plays the first
// main level of the level map the player has not completed: resumed where its saved progress stands, or
// started from its first scene. With every main level completed the sample game has nothing left to
// play, and the front end ends the run. While a menu screen is open (from its fade-in to the end of its
// fade-out) the wait stands still, so a player in the menus is never taken into a level.
// Where the screen is the mandala level select and that level's coin is centred, the level goes through
// it as a player's choice would (its load, or its resume with the resume event); otherwise it is started
// here; with every level complete it ends the run once the level select's intro is over. The global
// preference "SampleFrontEndAutoPlay" set to 0 leaves the front end to the player.

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SceneList;

class SampleFrontEnd : public engine::Behaviour {
  public:
    /// Frames the front end shows, with no menu screen open, before it picks a level.
    int waitFrames = 30;

    void Update() override;

    bool picked() const { return _picked; }

    static constexpr const char* kAutoPlayKey = "SampleFrontEndAutoPlay";

    static void RegisterType(engine::TypeBuilder<SampleFrontEnd>& builder);

  private:
    void PickLevel();
    static bool MenuScreenOpen();
    /// True when the level select took the level: its coin is centred and the start was asked of it.
    static bool PlayThroughLevelSelect(SceneList& level, bool resume);
    static bool LevelSelectIntroRunning();

    int _frames = 0;
    bool _picked = false;
};
