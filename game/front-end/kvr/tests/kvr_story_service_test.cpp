// KVRStoryService and its continue button: a page's text and fade in, the wait that one press ends with
// the page sound while the button's bookmarks play on every press, replays showing nothing, the poem
// lines laid out at once, and the canvas-group fades with the show and hide routines around them.

#include "game/front-end/kvr/kvr_story_service.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine_scheduler.h"
#include "engine/render/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/text/game_text.h"
#include "game/foundation/text/game_text_service.h"
#include "game/foundation/text/register_text_types.h"
#include "game/front-end/kvr/kvr_story_continue_button_controller.h"
#include "game/front-end/kvr/register_kvr_types.h"
#include "testkit/game/front_end_scene.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

using Names = std::vector<std::string>;

/// The chapter's page: a label under the canvas, the continue button's and background's canvas groups
/// (inactive), an English table with the pages, and the story service. Frames last 0.125 s.
struct StoryScene {
    frontendtest::FrontEndScene s{0.125f};
    KVRStoryService* story = nullptr;
    GameText* label = nullptr;
    engine::CanvasGroup* button = nullptr;
    engine::CanvasGroup* background = nullptr;

    // Types are registered before any component is created, and the text table is in place before
    // the text service is spawned. The groups are handed to the story service last, followed by
    // one frame, so tests begin with a scene that has already run.
    StoryScene() {
        RegisterTextTypes();
        RegisterKvrTypes();
        GameTextCollection* table = textsound::AddTable(
            TextLanguage::English, TextLanguage::English,
            {{"page_1", "The mire"}, {"line_a", "One"}, {"line_b", "Two"}, {"line_c", "Three"}});
        engine::Font* font = engine::Font::Create("Body");
        font->material = engine::Material::Create(static_cast<engine::Shader*>(nullptr));
        table->fontTypes = {{GameTextCollection::FontType::NormalFont, engine::Ref<engine::Font>(font)}};
        s.world().Spawn<GameTextService>("GlobalComponents");
        label = Label("Page", 10.0f, 50.0f);
        button = s.ui.Box("Continue Group", 0, 0, 50, 20)->gameObject()->AddComponent<engine::CanvasGroup>();
        button->gameObject()->SetActive(false);
        background =
            s.ui.Box("Background", 0, 0, 200, 100)->gameObject()->AddComponent<engine::CanvasGroup>();
        background->gameObject()->SetActive(false);
        story = s.world().Spawn<KVRStoryService>("KVRStory");
        story->_buttonGroup = button;
        story->_backgroundGroup = background;
        s.world().Step();
    }

    // GameText is added to the object that already carries the Text it drives. Without a parent
    // the label is not part of any layout group and keeps its 180 x 20 box.
    GameText* Label(const char* name, float x, float y, engine::GameObject* parent = nullptr) {
        engine::Text* text = s.ui.LabelAt(name, x, y, 180.0f, 20.0f, "", 10, parent);
        return text->gameObject()->AddComponent<GameText>();
    }
    // The routine runs up to its first wait inside this call, so a test can check its first
    // effects, or that it has already ended, before any frame passes.
    std::shared_ptr<engine::RoutineHandle> Run(engine::Routine routine) {
        return story->StartCoroutine(std::move(routine));
    }
    /// The value read at the routine's start, then after each frame while it runs.
    std::vector<float> Seen(const std::shared_ptr<engine::RoutineHandle>& routine,
                            const std::function<float()>& read) {
        // The first value is read before any frame: a fade of four frames yields five values, and
        // a routine that ended in its first step yields one. The limit of 40 frames keeps a
        // routine that never ends from hanging the test.
        std::vector<float> out{read()};
        for (int i = 0; i < 40 && routine->IsRunning(); ++i) {
            s.world().Step();
            out.push_back(read());
        }
        return out;
    }
};

TEST(KVRStoryService, APageFadesInAndWaitsForOnePressWhileTheButtonsBookmarksPlayOnEveryPress) {
    StoryScene p;
    auto* controller = p.s.world().Spawn<KVRStoryContinueButtonController>("Story Continue");
    controller->onContinueButtonBookmark = {engine::Ref<GameLogic::Bookmark>(p.s.Bookmark("first")),
                                            engine::Ref<GameLogic::Bookmark>(p.s.Bookmark("second"))};
    engine::Button* continueButton = p.s.BoundButton("Continue", controller, "OnContinueButton");
    // In String mode the listener passes its stored string to the handler. The mode is changed
    // here, before the first click.
    continueButton->onClick.persistentCalls[0].mode = engine::PersistentListenerMode::String;
    p.s.world().Step();

    // The two durations differ on purpose: if the 3 s were used for the fade in, the alpha checks
    // below would fail.
    auto page = p.Run(p.story->ShowStoryText(p.label, 0.5f, 3.0f, "page_1"));
    EXPECT_EQ(p.label->textId, "page_1");
    EXPECT_EQ(p.label->uiText()->text, "The mire");
    engine::CanvasRenderer* renderer = p.label->uiText()->canvasRenderer();
    // The cross-fade leaves 0.0001, not the label's old alpha, and takes its first frame in the call.
    EXPECT_FLOAT_EQ(renderer->GetAlpha(), 0.0001f + 0.25f * (1.0f - 0.0001f));
    float last = renderer->GetAlpha();
    // Three frames are enough because the call already took the first quarter: 0.125 s of 0.5 s,
    // then three more steps of the same size.
    for (int frame = 0; frame < 3; ++frame) {
        p.s.world().Step();
        EXPECT_GT(renderer->GetAlpha(), last) << "frame " << frame;
        last = renderer->GetAlpha();
    }
    EXPECT_FLOAT_EQ(renderer->GetAlpha(), 1.0f) << "0.5 s of fade in is four frames";
    // Half a second more with nothing pressed shows that time alone does not end the page.
    p.s.world().Step(4);
    EXPECT_TRUE(page->IsRunning()) << "the page waits for the press";
    EXPECT_TRUE(p.story->waitingToContinue());

    p.s.Click(continueButton);
    // A recorded post reads as the sound's name, then @ and the object it was posted on.
    EXPECT_EQ(frontendtest::FrontEndScene::Posts(), (Names{"storyteller_mirewood_nextpage@SceneAudio"}));
    EXPECT_FALSE(page->IsRunning()) << "the press ends the wait in its own frame";
    EXPECT_EQ(p.s.log.Plays(), (Names{"first", "second"}));

    // The first press has ended the wait, so the service ignores this one, while the controller
    // plays its bookmarks regardless. The play log is cumulative, hence four entries.
    p.s.Click(continueButton);
    EXPECT_EQ(frontendtest::FrontEndScene::Posts().size(), 1u) << "no page waits: no second page sound";
    EXPECT_EQ(p.s.log.Plays(), (Names{"first", "second", "first", "second"}));
}

TEST(KVRStoryService, APageUnderTheReplayFlagEndsAtOnceAndShowsNothing) {
    StoryScene p;
    GameStart::FASTFORWARD = true;
    auto page = p.Run(p.story->ShowStoryText(p.label, 0.5f, 0.5f, "page_1"));
    EXPECT_FALSE(page->IsRunning());
    // The routine ended before it touched the label: no text id was set, and the alpha is still
    // the full 1 rather than the 0.25 of a fade's first frame.
    EXPECT_TRUE(p.label->textId.empty());
    EXPECT_FLOAT_EQ(p.label->uiText()->canvasRenderer()->GetAlpha(), 1.0f);
    // The replayed page never began to wait, so a press has nothing to end and posts no sound.
    p.story->OnContinuePressed();
    EXPECT_TRUE(frontendtest::FrontEndScene::Posts().empty()) << "no page waits";
}

TEST(KVRStoryService, UpdatePoemRectShowsTheThreeLinesLaidOutInTheSameCall) {
    StoryScene p;
    engine::RectTransform* poem = p.s.ui.Box("Poem", 0, 0, 200, 90);
    auto* layout = poem->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // Shares the poem's height of 90 among the three lines, 30 each, although the labels are
    // created 20 high. A height of 20 would therefore mean that no layout had run.
    layout->childForceExpandHeight = true;
    GameText* lines[] = {p.Label("Line 1", 0, 0, poem->gameObject()),
                         p.Label("Line 2", 0, 0, poem->gameObject()),
                         p.Label("Line 3", 0, 0, poem->gameObject())};

    p.story->UpdatePoemRect(lines[0], lines[1], lines[2], "line_a", "line_b", "line_c");
    const char* expected[] = {"One", "Two", "Three"};
    // Higher than any line can be, so the first comparison passes and the later ones check the
    // order.
    float previousY = 1e9f;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]->uiText()->text, expected[i]);
        std::array<engine::Vector3, 4> corners;
        lines[i]->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        // Corner 0 is the bottom left and corner 1 the top left, so the difference is the line's
        // height.
        EXPECT_NEAR(corners[1].y - corners[0].y, 30.0f, 1e-3f) << "each line takes its third of the poem";
        EXPECT_LT(corners[0].y, previousY) << "laid out top down before any frame ran";
        previousY = corners[0].y;
    }
}

TEST(KVRStoryService, CanvasGroupFadesEndExactlyOnTheirEndValue) {
    // Each frame moves the alpha by 0.125 / 0.5 = 0.25. Quarters are exact in binary floating
    // point, so the lists can be compared without a tolerance.
    const struct {
        const char* name;
        float duration;
        bool fadeIn;
        std::vector<float> alphas;
    } rows[] = {
        {"half a second in", 0.5f, true, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {"half a second out", 0.5f, false, {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
        {"instant in", 0.0f, true, {1.0f}},
        {"instant out", 0.0f, false, {0.0f}},
        {"negative counts as instant", -1.0f, true, {1.0f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StoryScene p;
        // Neither end value: the first expected alpha of 0 or 1 shows that a fade starts from its
        // own end of the range, not from the group's current alpha.
        p.background->SetAlpha(0.5f);
        auto fade = p.Run(p.story->FadeCanvasGroup(p.background, row.duration, row.fadeIn));
        // The first value is the start alpha itself. Unlike the label's cross-fade, this fade
        // spends no time inside the starting call.
        EXPECT_EQ(p.Seen(fade, [&] { return p.background->alpha(); }), row.alphas);
        EXPECT_FALSE(fade->IsRunning());
    }
}

TEST(KVRStoryService, ShowRoutinesActivateFirstHideRoutinesDeactivateAfterTheFadeAndReplaysChangeNothing) {
    using Routine = engine::Routine (KVRStoryService::*)(float);
    // Each row names the routine, the group it works on and the direction. The expected end alpha
    // and active state both follow from show.
    const struct {
        const char* name;
        Routine routine;
        bool background;
        bool show;
    } rows[] = {
        {"ShowStoryContinueButton", &KVRStoryService::ShowStoryContinueButton, false, true},
        {"HideStoryContinueButton", &KVRStoryService::HideStoryContinueButton, false, false},
        {"ShowStoryBackground", &KVRStoryService::ShowStoryBackground, true, true},
        {"HideStoryBackground", &KVRStoryService::HideStoryBackground, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool replay : {false, true}) {
            SCOPED_TRACE(replay ? "replay" : "play");
            StoryScene p;
            engine::CanvasGroup* group = row.background ? p.background : p.button;
            // Starts in the opposite state to the one the routine should leave: off for a show, on
            // for a hide.
            group->gameObject()->SetActive(!row.show);
            // Halfway, so a replay that jumped to either end of the fade would be noticed.
            group->SetAlpha(0.5f);
            // Assigned on every pass, so the replay pass of one row does not affect the next row's
            // play pass.
            GameStart::FASTFORWARD = replay;
            auto routine = p.Run((p.story->*row.routine)(0.5f));
            // Under a replay the routine is over within the call, with both the active state and
            // the alpha as they were set above.
            if (replay) {
                EXPECT_FALSE(routine->IsRunning());
                EXPECT_EQ(group->gameObject()->activeSelf(), !row.show);
                EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
                continue;
            }
            EXPECT_TRUE(group->gameObject()->activeSelf()) << "active while it fades";
            // Three of the four frames, 0.375 s of 0.5 s: a hide must not have switched its object
            // off yet.
            p.s.world().Step(3);
            EXPECT_TRUE(routine->IsRunning());
            EXPECT_TRUE(group->gameObject()->activeSelf());
            // The fourth frame completes the fade, and a hide deactivates the object in that same
            // frame.
            p.s.world().Step();
            EXPECT_FALSE(routine->IsRunning());
            EXPECT_FLOAT_EQ(group->alpha(), row.show ? 1.0f : 0.0f);
            EXPECT_EQ(group->gameObject()->activeSelf(), row.show);
        }
    }
}

}  // namespace
