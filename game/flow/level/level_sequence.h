#pragma once
// LevelSequence: what the title and end cards share. Both are timed state machines that the game flow
// service steps each frame; each state runs on its own clock (the game time since it began), and a
// state ends in the first frame whose elapsed time is strictly greater than its duration. Fades are
// linear in game time.
//
// The cards take the parts they animate from the scene's UI host and pause menu when they start. A
// part the scene does not provide is named in one error line at the start and then skipped, so the card
// keeps its timing and the level still ends.

#include <string>

#include "engine/core/object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Transform;
}  // namespace engine

class LevelSequence {
  public:
    virtual ~LevelSequence() = default;

    /// Starts the card's clock, shows the fade image, takes the pause menu's parts and locks world and
    /// UI input.
    virtual void Start();
    /// Refreshes the current state's elapsed time; the cards then act on their state.
    virtual void Update();

    float elapsedStateTime() const { return _elapsedStateTime; }

  protected:
    /// The current state's clock restarts now.
    void RestartStateClock();
    /// elapsed / duration, clamped to 0..1 (1 for a duration of 0 or less).
    float Fraction(float duration) const;

    /// Adds a missing part's name to the card's start report.
    void Missing(const char* part);
    /// One error line naming every part the card goes without; nothing when none is missing.
    void ReportMissing(const char* card);

    static void SetActive(const engine::CanvasGroup* group, bool active);
    static void SetActive(const engine::Image* image, bool active);
    static void SetAlpha(engine::CanvasGroup* group, float alpha);
    /// The alpha of the image's canvas renderer.
    static void SetRendererAlpha(const engine::Image* image, float alpha);

    float _sequenceStateStartTime = 0.0f;
    float _elapsedStateTime = 0.0f;
    engine::Ref<engine::Image> _fadeImage;
    engine::Ref<engine::Image> _menuButtonImage;
    engine::Ref<engine::Button> _menuButton;
    engine::Ref<engine::Transform> _pauseMenu;

  private:
    std::string _missing;
};
