/*
 * Drives a text preview from two indices, one into the level map's scene lists and one into the
 * story-teller ids. The first Update gathers those ids and the pause texts, which later refreshes
 * reuse. After that the cycle methods move an index and redraw what depends on it, while the
 * Enable and Show methods only switch objects on and off. Level and story ids pass through
 * ChangeRawID on their way to the screen.
 */
#include "game/devtools/aids/change_level_for_game_texts.h"

#include "engine/ui/canvas_group.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/scene_list.h"
#include "game/foundation/text/game_text_collection.h"
#include "game/foundation/text/game_text_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* live = object.Get()) live->SetActive(active);
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects) SetActive(object, active);
}

void Refresh(GameText* text, std::string_view id) {
    if (text == nullptr) return;
    text->RefreshTextData(id);
    text->UpdateDisplayText();
}

}  // namespace

void ChangeLevelForGameTexts::Update() {
    if (_initialised) return;
    // Raised before the work, so an empty level map or a lack of story-teller texts is logged once
    // here, not every frame.
    _initialised = true;
    GetAllStoryTellerTexts();
    _pauseTexts.clear();
    if (engine::GameObject* pause = pauseObject.Get()) {
        pause->GetComponentsInChildren(_pauseTexts, true);
        std::vector<engine::CanvasGroup*> groups;
        pause->GetComponentsInChildren(groups, true);
        for (engine::CanvasGroup* group : groups) group->SetAlpha(1.0f);
    }
    // Cycling advances before it shows: with three scene lists and currentLevel at 0, the first
    // level previewed is index 1.
    CycleNextLevel();
    CycleNextStoryTeller();
    UpdatePauseMenuGameText();
    currentStoryTellerText = 0;
}

// Copies each id that holds the marker anywhere in it. This runs only from the first Update, so a
// later change of collection leaves the list as it was; without a service or collection it ends up
// empty.
void ChangeLevelForGameTexts::GetAllStoryTellerTexts() {
    storyTellerTexts.clear();
    engine::Ref<GameTextService> service = GameTextService::Instance();
    GameTextCollection* collection = service ? service->currentTextCollection() : nullptr;
    if (collection == nullptr) return;
    for (const auto& content : collection->textContents) {
        if (content.id.find(kStoryTellerMarker) != std::string::npos) storyTellerTexts.push_back(content.id);
    }
}

int ChangeLevelForGameTexts::SceneListCount() const {
    return levelMap ? static_cast<int>(levelMap->sceneLists.size()) : 0;
}

void ChangeLevelForGameTexts::CycleNextLevel() {
    const int count = SceneListCount();
    if (count == 0) {
        D::Error("TextPreview", "The level map has no scene lists to preview", gameObject());
        return;
    }
    // The empty check above keeps this from dividing by zero. With three lists, index 2 wraps to
    // (2 + 1) % 3 = 0.
    currentLevel = (currentLevel + 1) % count;
    if (engine::Text* label = levelText.Get()) {
        SceneList* list = levelMap->sceneLists[currentLevel].Get();
        label->text = "Level: " + (list != nullptr ? list->name : std::string());
    }
    UpdateGameTextWithNewLevel();
    // Story-teller ids may hold the level token too, so their text is rebuilt when the level
    // changes.
    UpdateGameTextWithNewStoryTeller();
}

void ChangeLevelForGameTexts::CycleNextStoryTeller() {
    const int count = static_cast<int>(storyTellerTexts.size());
    if (count == 0) {
        D::Error("TextPreview", "The current language has no story-teller texts to preview", gameObject());
        return;
    }
    currentStoryTellerText = (currentStoryTellerText + 1) % count;
    // "StroyId" is the label the preview scene has always shown.
    if (engine::Text* label = storyTellerTex.Get())
        label->text = "StroyId: " + storyTellerTexts[currentStoryTellerText];
    UpdateGameTextWithNewStoryTeller();
}

void ChangeLevelForGameTexts::UpdateGameTextWithNewLevel() {
    for (const auto& text : gameTextsToUpdate) {
        if (GameText* live = text.Get()) Refresh(live, ChangeRawID(live->textId));
    }
}

void ChangeLevelForGameTexts::UpdateGameTextWithNewStoryTeller() {
    GameText* story = storyTellerGameText.Get();
    if (story == nullptr || !story->enabled()) return;
    // A level change gets here even when no story-teller texts were found, so the index is checked
    // against the list first.
    if (currentStoryTellerText < 0 || currentStoryTellerText >= static_cast<int>(storyTellerTexts.size()))
        return;
    Refresh(story, ChangeRawID(storyTellerTexts[currentStoryTellerText]));
}

void ChangeLevelForGameTexts::UpdatePauseMenuGameText() {
    for (GameText* text : _pauseTexts) Refresh(text, text->textId);
}

void ChangeLevelForGameTexts::UpdateAllText() {
    UpdateGameTextWithNewLevel();
    UpdateGameTextWithNewStoryTeller();
    UpdatePauseMenuGameText();
}

std::string ChangeLevelForGameTexts::ChangeRawID(const std::string& rawId) const {
    // The service is only tested for presence; the name itself comes from currentLevel.
    if (!GameFlowService::Instance()) return rawId;
    if (currentLevel < 0 || currentLevel >= SceneListCount()) return rawId;
    SceneList* list = levelMap->sceneLists[currentLevel].Get();
    if (list == nullptr) return rawId;
    std::string id = rawId;
    // The search resumes after the inserted name, so a name that itself holds the token cannot
    // loop forever. With a list named "Ruins", "<LevelName>_Title" becomes "Ruins_Title" and the
    // next search starts at 5.
    for (size_t at = id.find(kLevelNameToken); at != std::string::npos;
         at = id.find(kLevelNameToken, at + list->name.size())) {
        id.replace(at, kLevelNameToken.size(), list->name);
    }
    return id;
}

// Each of the three Enable methods sets all three groups, so the result does not depend on which
// view was up before.
void ChangeLevelForGameTexts::EnableTitle() {
    SetAllActive(titleObjects, true);
    SetAllActive(storyObjects, false);
    SetActive(pauseObject, false);
}

void ChangeLevelForGameTexts::EnableStory() {
    SetAllActive(titleObjects, false);
    SetAllActive(storyObjects, true);
    SetActive(pauseObject, false);
}

void ChangeLevelForGameTexts::EnablePause() {
    SetAllActive(titleObjects, false);
    SetAllActive(storyObjects, false);
    SetActive(pauseObject, true);
}

void ChangeLevelForGameTexts::ShowStartTitle() {
    SetActive(startTitle, true);
    SetActive(endTitle, false);
}

void ChangeLevelForGameTexts::ShowEndTitle() {
    SetActive(startTitle, false);
    SetActive(endTitle, true);
}
