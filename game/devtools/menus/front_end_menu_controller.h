#pragma once
// FrontEndMenuController: the development front end, whose buttons load the fixed development scenes
// through the loading scene. Its operations are bound to controls by name.

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

class FrontEndMenuController : public engine::Behaviour {
  public:
    static constexpr std::string_view kGameplayDemoScene = "AugustDemo";
    static constexpr std::string_view kArtTestScene = "CityArtExploration";
    static constexpr std::string_view kAnnouncementDemoScene = "AnnounceDemo";
    static constexpr std::string_view kBookshelfMenuScene = "BookshelfMenu";
    static constexpr std::string_view kVisTestScene = "AnnounceDemoVisTest";

    engine::Ref<engine::Button> startButton;

    /// The start button stops answering.
    void DisableUI();
    void LoadGameplayDemoLevel();
    void LoadArtTestLevel();
    void LoadAnnouncementDemoLevel();
    void LoadBookshelfMenu();
    void LoadVisTestLevel();
};
