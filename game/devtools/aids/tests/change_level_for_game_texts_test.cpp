/*
 * Drives the text preview through one small world that each test builds afresh with Preview. The
 * constructor registers the types, fills a text table, spawns the services, then creates the
 * preview and points it at its labels and objects. It runs no frame itself: tests of the initial
 * display call Step, while the others set indices or call operations directly. Results are read
 * back from the label texts, the active flags and the alpha of the canvas groups.
 */
#include "game/devtools/aids/change_level_for_game_texts.h"

#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/ui/canvas_group.h"
#include "game/devtools/aids/register_aids_types.h"
#include "game/flow/level/game_flow_service.h"
#include "game/foundation/text/game_text_service.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

using textsound::AddTable;

// A level map of three lists, a text table with two story-teller ids, and the preview's objects.
struct Preview {
    textsound::World w;
    ChangeLevelForGameTexts* preview = nullptr;
    engine::Text* levelLabel = nullptr;
    engine::Text* storyLabel = nullptr;
    GameText* title = nullptr;
    GameText* story = nullptr;
    // Sits under the inactive child of pause, so it is reached only by a search that includes
    // inactive objects.
    GameText* pauseText = nullptr;
    engine::GameObject* pause = nullptr;
    engine::CanvasGroup* hiddenGroup = nullptr;

    // Passing false leaves out the GameFlowService but still gives the preview its own level map,
    // which separates what depends on the service from what depends on the map. The preview's
    // references are filled after Spawn returns, so a test must not step the world before this
    // constructor has finished.
    explicit Preview(bool withGameFlow = true) {
        RegisterAidsTypes();
        // The title ids are the level names followed by "_title", so filling the level name into
        // "<LevelName>_title" gives an id found here. The pause id stands between the two
        // story-teller ids, so collecting them has to pass over an unrelated entry and still keep
        // their order.
        GameTextCollection* table = AddTable(TextLanguage::English, TextLanguage::English,
                                             {{"Forest_title", "The Forest"},
                                              {"Caves_title", "The Caves"},
                                              {"Peaks_title", "The Peaks"},
                                              {"Storyteller_one", "Once"},
                                              {"pause_resume", "Resume"},
                                              {"Storyteller_two", "Twice"}});
        engine::Font* font = engine::Font::Create("Body");
        font->material = engine::Material::Create(static_cast<engine::Shader*>(nullptr));
        table->fontTypes = {{GameTextCollection::FontType::NormalFont, engine::Ref<engine::Font>(font)}};
        w.world.Spawn<GameTextService>("GlobalComponents");
        auto* map = w.Asset<LevelMap>();
        // The order fixes the indices used by the tests: Forest is 0, Caves is 1 and Peaks is 2.
        for (const char* name : {"Forest", "Caves", "Peaks"})
            map->sceneLists.emplace_back(w.MakeLevel(name, {}));
        GameFlowService::ForceStartSequenceOff();  // a scene without the title card
        if (withGameFlow) w.world.Spawn<GameFlowService>("Flow")->levelMap = map;

        preview = w.world.Spawn<ChangeLevelForGameTexts>("Preview");
        preview->levelMap = map;
        levelLabel = w.world.Spawn<engine::Text>("LevelLabel");
        storyLabel = w.world.Spawn<engine::Text>("StoryLabel");
        preview->levelText = levelLabel;
        preview->storyTellerTex = storyLabel;
        // The id holds the token rather than a level name, so this label can show a title only
        // after the token has been replaced. The story label is handed over separately, through
        // storyTellerGameText, and is not in gameTextsToUpdate.
        title = Label("Title", "<LevelName>_title");
        story = Label("Story", "");
        preview->gameTextsToUpdate = {engine::Ref<GameText>(title)};
        preview->storyTellerGameText = story;

        // Both groups start below full opacity, at 0 and 0.2, so finding them at 1 later shows
        // that the preview raised them, the nested one included.
        pause = w.world.Create("Pause");
        pause->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
        engine::GameObject* hidden = w.world.Create("Hidden", pause);
        hiddenGroup = hidden->AddComponent<engine::CanvasGroup>();
        hiddenGroup->SetAlpha(0.2f);
        pauseText = Label("Resume", "pause_resume", hidden);
        hidden->SetActive(false);
        preview->pauseObject = pause;
    }
    // Makes an object with a Text and a GameText and returns the GameText, through whose uiText()
    // the tests read the result. The Text is added first, so it is already on the object when the
    // GameText arrives. Without a parent the object is created with a null one.
    GameText* Label(const char* name, const char* id, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = w.world.Create(name, parent);
        object->AddComponent<engine::Text>();
        auto* label = object->AddComponent<GameText>();
        label->textId = id;
        return label;
    }
};

// A single step has to initialise the preview and also show list 1, Caves, rather than list 0. The
// story index is expected to be 0 while the label shows the second id, so the index alone does not
// tell which story text is on display.
TEST(ChangeLevelForGameTextsTest, FirstFrameShowsTheSecondListAndTheSecondStoryId) {
    Preview p;
    p.w.world.Step();
    EXPECT_TRUE(p.preview->initialised());
    EXPECT_EQ(p.levelLabel->text, "Level: Caves");
    EXPECT_EQ(p.title->uiText()->text, "The Caves");
    EXPECT_EQ(p.storyLabel->text, "StroyId: Storyteller_two");
    EXPECT_EQ(p.story->uiText()->text, "Twice");
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ(p.preview->storyTellerTexts, (std::vector<std::string>{"Storyteller_one", "Storyteller_two"}));
    EXPECT_EQ(p.preview->currentStoryTellerText, 0);
    // Pause texts are collected and shown even under an inactive object, and every group is opaque.
    ASSERT_EQ(p.preview->pauseTexts().size(), 1u);
    EXPECT_EQ(p.pauseText->uiText()->text, "Resume");
    EXPECT_EQ(p.pause->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_EQ(p.hiddenGroup->alpha(), 1.0f);

    // With two ids, another cycle from this state is expected to land on the second id again.
    p.preview->CycleNextStoryTeller();
    EXPECT_EQ(p.storyLabel->text, "StroyId: Storyteller_two");
    // Starting from index 1, the three calls go to 2, wrap to 0 and come back to 1, so the wrap is
    // covered and the loop ends where it began.
    for (const char* expected : {"Level: Peaks", "Level: Forest", "Level: Caves"}) {
        p.preview->CycleNextLevel();
        EXPECT_EQ(p.levelLabel->text, expected);
    }
    EXPECT_EQ(p.title->uiText()->text, "The Caves");
    p.w.world.Step();  // later frames do nothing
    EXPECT_EQ(p.levelLabel->text, "Level: Caves");
}

// The index is set by hand and no frame is run, so ChangeRawID must work from currentLevel at the
// time of the call. Index 2 gives Peaks; an id with two tokens has both replaced, and an id with
// none comes back unchanged.
TEST(ChangeLevelForGameTextsTest, ChangeRawIdFillsTheLevelNameOnlyWithGameFlow) {
    Preview withFlow;
    withFlow.preview->currentLevel = 2;
    EXPECT_EQ(withFlow.preview->ChangeRawID("<LevelName>_title"), "Peaks_title");
    EXPECT_EQ(withFlow.preview->ChangeRawID("<LevelName>_<LevelName>"), "Peaks_Peaks");
    EXPECT_EQ(withFlow.preview->ChangeRawID("pause_resume"), "pause_resume");
}

// The preview still has its level map here, so the unchanged id shows that the map alone is not
// enough to fill the token.
TEST(ChangeLevelForGameTextsTest, ChangeRawIdWithoutGameFlowKeepsTheToken) {
    Preview withoutFlow(false);
    EXPECT_EQ(withoutFlow.preview->ChangeRawID("<LevelName>_title"), "<LevelName>_title");
}

// The first frame leaves "The Caves" and "Twice" on show. Moving both indices to 0 then makes a
// refreshed label differ from an untouched one: the title changes to "The Forest", while the
// disabled story label keeps "Twice" until it is enabled again.
TEST(ChangeLevelForGameTextsTest, UpdatesSkipTheStoryTextWhileItIsDisabled) {
    Preview p;
    p.w.world.Step();
    p.preview->currentLevel = 0;
    p.preview->currentStoryTellerText = 0;
    p.story->SetEnabled(false);
    // Overwritten because the pause text is the same for every level; without this, "Resume" could
    // simply be left over from the first frame.
    p.pauseText->uiText()->text = "stale";
    p.preview->UpdateAllText();
    EXPECT_EQ(p.title->uiText()->text, "The Forest");
    EXPECT_EQ(p.story->uiText()->text, "Twice");  // left as it was
    EXPECT_EQ(p.pauseText->uiText()->text, "Resume");
    p.story->SetEnabled(true);
    p.preview->UpdateAllText();
    EXPECT_EQ(p.story->uiText()->text, "Once");
}

TEST(ChangeLevelForGameTextsTest, ShowOperations) {
    Preview p;
    engine::GameObject* titleA = p.w.world.Create("TitleA");
    engine::GameObject* storyA = p.w.world.Create("StoryA");
    engine::GameObject* start = p.w.world.Create("Start");
    engine::GameObject* end = p.w.world.Create("End");
    p.preview->titleObjects = {engine::Ref<engine::GameObject>(titleA)};
    p.preview->storyObjects = {engine::Ref<engine::GameObject>(storyA)};
    p.preview->startTitle = start;
    p.preview->endTitle = end;
    // Pairs an operation, held as a pointer to member function, with the active state expected of
    // each of the three groups afterwards.
    struct Case {
        void (ChangeLevelForGameTexts::*operation)();
        const char* name;
        bool title, story, pause;
    };
    // The cases run in turn on the same preview, so each operation must switch off what the one
    // before it switched on, as well as show its own group.
    const Case cases[] = {
        {&ChangeLevelForGameTexts::EnableTitle, "EnableTitle", true, false, false},
        {&ChangeLevelForGameTexts::EnableStory, "EnableStory", false, true, false},
        {&ChangeLevelForGameTexts::EnablePause, "EnablePause", false, false, true},
    };
    for (const Case& c : cases) {
        (p.preview->*c.operation)();
        EXPECT_EQ(titleA->activeSelf(), c.title) << c.name;
        EXPECT_EQ(storyA->activeSelf(), c.story) << c.name;
        EXPECT_EQ(p.pause->activeSelf(), c.pause) << c.name;
    }
    // The two calls are opposites on the same pair of objects, so the second must undo the first
    // in both places.
    p.preview->ShowStartTitle();
    EXPECT_TRUE(start->activeSelf());
    EXPECT_FALSE(end->activeSelf());
    p.preview->ShowEndTitle();
    EXPECT_FALSE(start->activeSelf());
    EXPECT_TRUE(end->activeSelf());
}

// Each expected error is announced before the call that logs it. The labels are set to "before" so
// that any write to them would show, and the level index must stay at 0 when there is no list to
// move to.
TEST(ChangeLevelForGameTextsTest, NothingToCycleLogsAndKeepsTheLabels) {
    Preview p;
    p.preview->levelMap->sceneLists.clear();
    p.preview->storyTellerTexts.clear();
    p.w.world.log().ExpectError("no scene lists to preview");
    p.levelLabel->text = "before";
    p.preview->CycleNextLevel();
    EXPECT_EQ(p.levelLabel->text, "before");
    EXPECT_EQ(p.preview->currentLevel, 0);
    p.w.world.log().ExpectError("no story-teller texts");
    p.storyLabel->text = "before";
    p.preview->CycleNextStoryTeller();
    EXPECT_EQ(p.storyLabel->text, "before");
}

}  // namespace
