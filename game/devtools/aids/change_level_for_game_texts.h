#pragma once
// ChangeLevelForGameTexts: the text-preview scene's controller. Translators and designers step
// through the levels of a level map and the story-teller texts of the current language, and see every
// title, story and pause-menu text with the level's name filled in. Its operations are bound to the
// scene's controls; the first frame collects the texts and shows the first step.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/flow/map/level_map.h"
#include "game/foundation/text/game_text.h"

class ChangeLevelForGameTexts : public engine::Behaviour {
  public:
    static constexpr std::string_view TOKEN_START = "<";
    static constexpr std::string_view TOKEN_END = ">";
    static constexpr std::string_view TOKEN_LEVEL_NAME = "LevelName";
    static constexpr std::string_view kLevelNameToken = "<LevelName>";
    /// Text ids holding this are the story-teller texts.
    static constexpr std::string_view kStoryTellerMarker = "Storyteller";

    engine::Ref<LevelMap> levelMap;
    std::vector<engine::Ref<GameText>> gameTextsToUpdate;
    engine::Ref<GameText> storyTellerGameText;
    std::vector<engine::Ref<engine::GameObject>> titleObjects;
    std::vector<engine::Ref<engine::GameObject>> storyObjects;
    engine::Ref<engine::GameObject> pauseObject;
    int currentLevel = 0;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> storyTellerTex;
    engine::Ref<engine::GameObject> startTitle;
    engine::Ref<engine::GameObject> endTitle;
    std::vector<std::string> storyTellerTexts;
    int currentStoryTellerText = 0;

    void Update() override;

    void EnableTitle();
    void EnableStory();
    void EnablePause();
    /// The next scene list, wrapping; the level label and the texts follow.
    void CycleNextLevel();
    /// The next story-teller id, wrapping; the story label and text follow.
    void CycleNextStoryTeller();
    /// Level texts, then the story-teller text (while enabled), then the pause texts.
    void UpdateAllText();
    void ShowStartTitle();
    void ShowEndTitle();

    /// rawId with every "<LevelName>" replaced by the current scene list's name while a game-flow
    /// service exists; unchanged otherwise.
    std::string ChangeRawID(const std::string& rawId) const;

    bool initialised() const { return _initialised; }
    const std::vector<GameText*>& pauseTexts() const { return _pauseTexts; }

  private:
    void GetAllStoryTellerTexts();
    void UpdateGameTextWithNewLevel();
    void UpdateGameTextWithNewStoryTeller();
    void UpdatePauseMenuGameText();
    int SceneListCount() const;

    std::vector<GameText*> _pauseTexts;
    bool _initialised = false;
};
