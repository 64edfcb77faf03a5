// StorytellerService: the fades that stop short of their end value, a page's fade in, wait and fade
// out, continue presses on and off a waiting page, the continue button, replays showing nothing, and a
// page run by name from a method-call node on the sequencer.

#include "game/flow/level/storyteller_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/text.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/foundation/text/game_text.h"
#include "game/foundation/text/game_text_service.h"
#include "game/foundation/tween/register_tween_types.h"
#include "game/foundation/util/register_util_types.h"
#include "game/front-end/host/ui_service.h"
#include "game/logic/call_method.h"
#include "game/logic/register_logic_types.h"
#include "game/logic/sequencer_service.h"
#include "game/world/camera/register_camera_types.h"
#include "testkit/game/logic_scene.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

using Names = std::vector<std::string>;

/// A UI host with the storyteller's label, page canvas and button group, a text service with one
/// English page, the scene audio and the storyteller. Frames last 1/30 s.
struct StoryScene {
    textsound::World w;
    UIService* host = nullptr;
    GameText* label = nullptr;
    engine::CanvasRenderer* page = nullptr;
    engine::CanvasGroup* button = nullptr;
    StorytellerService* storyteller = nullptr;

    // Without a host there is no UIService in the scene at all; the page and the button still
    // exist, so a test can check that they stay hidden.
    explicit StoryScene(bool withHost = true) {
        engine::Time::SetFrameTime(1.0f / 30.0f);
        RegisterLogicTypes();
        GameTextCollection* table = textsound::AddTable(TextLanguage::English, TextLanguage::English,
                                                        {{"page_1", "Once upon a time"}});
        engine::Font* font = engine::Font::Create("Body");
        font->material = engine::Material::Create(static_cast<engine::Shader*>(nullptr));
        table->fontTypes = {{GameTextCollection::FontType::NormalFont, engine::Ref<engine::Font>(font)}};
        w.world.Spawn<GameTextService>("GlobalComponents");
        w.world.Spawn<SceneAudio>("SceneAudio");
        engine::GameObject* pageObject = w.world.Create("Story Page");
        pageObject->AddComponent<engine::Text>();
        label = pageObject->AddComponent<GameText>();
        page = pageObject->AddComponent<engine::CanvasRenderer>();
        pageObject->SetActive(false);
        button = w.world.Spawn<engine::CanvasGroup>("Story Button");
        button->gameObject()->SetActive(false);
        if (withHost) {
            host = w.world.Spawn<UIService>("UI");
            host->storytellerText = label;
            host->storytellerTextCanvas = engine::Ref<engine::CanvasRenderer>(page);
            host->storytellerButtonGroup = button;
        }
        storyteller = w.world.Spawn<StorytellerService>("Storyteller");
        w.world.Step();
    }
    // FASTFORWARD is a static that outlives the scene; left true, it would end the routines of
    // later tests in their first step.
    ~StoryScene() { GameStart::FASTFORWARD = false; }

    // The routine runs up to its first wait inside this call, which is why tests can check the
    // text or the start alpha before any Step.
    std::shared_ptr<engine::RoutineHandle> Run(engine::Routine routine) {
        return storyteller->StartCoroutine(std::move(routine));
    }
    /// The page's alpha after each frame while the routine runs, the alpha set at its start first.
    template <class Read>
    std::vector<float> Alphas(const std::shared_ptr<engine::RoutineHandle>& routine, Read read, int frames) {
        // The first entry is the alpha before any step. The value is also read after the step that
        // ends the routine, so n stepped frames give n + 1 entries.
        std::vector<float> out{read()};
        for (int i = 0; i < frames && routine->IsRunning(); ++i) {
            w.world.Step();
            out.push_back(read());
        }
        return out;
    }
    Names Sounds() {
        Names out;
        for (const std::string& post : w.Posts())
            if (post.rfind("storyteller", 0) == 0) out.push_back(post);
        return out;
    }
};

/// The alphas a one-second fade in applies with 1/30 s frames: 0, then each 32-bit sum of the steps.
std::vector<float> FadeInSteps() {
    std::vector<float> out;
    // Adds the step up as the fade does instead of computing i / 30, because the test compares
    // floats for exact equality and the rounding of each sum has to match. The 30th value is
    // 0.966667056 and the next sum reaches 1, so it is left out.
    for (float f = 0.0f; f < 1.0f; f += 1.0f / 30.0f) out.push_back(f);
    return out;
}

// A fade sets alpha at its start and then once per frame while its time is below the duration. For
// 1 s that gives 30 values, and the 30th step only ends the routine, so 31 are seen. A fade out
// mirrors them as 1 - f: it starts at 1 and stops near 0.0333.
TEST(StorytellerService, FadesApplyEachSumOfFrameStepsAndNeverTheirEndValue) {
    for (const bool fadeIn : {true, false}) {
        SCOPED_TRACE(fadeIn ? "fade in" : "fade out");
        StoryScene s;
        auto routine = s.Run(s.storyteller->FadeCanvasGroup(s.button, 1.0f, fadeIn));
        // 60 frames are twice what the fade needs, so a fade that does not end fails the check
        // below instead of hanging the test.
        const std::vector<float> seen = s.Alphas(
            routine, [&] { return s.button->alpha(); }, 60);
        EXPECT_FALSE(routine->IsRunning());
        std::vector<float> expected = FadeInSteps();
        ASSERT_EQ(expected.size(), 30u);
        EXPECT_FLOAT_EQ(expected.back(), 0.966667056f);
        if (!fadeIn)
            for (float& alpha : expected) alpha = 1.0f - alpha;
        expected.push_back(expected.back());  // the last frame ends the fade without a new value
        EXPECT_EQ(seen, expected);

        auto renderer = s.Run(s.storyteller->FadeCanvasRenderer(s.page, 1.0f, fadeIn));
        const std::vector<float> seenOnPage = s.Alphas(
            renderer, [&] { return s.page->GetAlpha(); }, 60);
        EXPECT_EQ(seenOnPage, expected) << "the same rule for a canvas renderer";
    }
}

TEST(StorytellerService, APageFadesInWaitsForOnePressAndFadesOut) {
    StoryScene s;
    // The arguments are a fade in of 1 s, a fade out of 0.5 s and the text id; at 1/30 s a frame
    // the fades take 30 and 15 frames.
    auto routine = s.Run(s.storyteller->ShowStoryText(1.0f, 0.5f, "page_1"));
    EXPECT_EQ(s.label->textId, "page_1");
    EXPECT_EQ(s.label->uiText()->text, "Once upon a time");
    EXPECT_TRUE(s.page->gameObject()->activeSelf()) << "shown before it fades";
    EXPECT_EQ(s.page->GetAlpha(), 0.0f);

    s.w.world.Step(10);
    s.storyteller->OnContinuePressed();
    EXPECT_TRUE(s.Sounds().empty()) << "a press during the fade in is ignored";
    EXPECT_FALSE(s.storyteller->continuePressed);
    // 35 frames have now passed since the start, more than the 30 of the fade in, so the page
    // waits, standing at the last applied alpha and not at 1.
    s.w.world.Step(25);
    EXPECT_TRUE(s.storyteller->waitingForContinue);
    EXPECT_FLOAT_EQ(s.page->GetAlpha(), 0.966667056f);
    // If the early press had been kept, the page would have begun to fade out during these 30
    // frames.
    s.w.world.Step(30);
    EXPECT_TRUE(routine->IsRunning()) << "the page waits for a new press";

    s.storyteller->OnContinuePressed();
    // Both presses come before the routine runs again, so the press handler itself has to rule out
    // the second one.
    s.storyteller->OnContinuePressed();
    EXPECT_EQ(s.Sounds(), Names{"storyteller_nextpage@SceneAudio"}) << "two presses turn one page";
    // This step takes the press and clears the flag, then starts the fade out at 1, a small jump
    // up from 0.9667. The 15 steps after it cover the 0.5 s and end with the page hidden.
    s.w.world.Step();
    EXPECT_FALSE(s.storyteller->continuePressed);
    EXPECT_EQ(s.page->GetAlpha(), 1.0f) << "the fade out starts at 1 - 0";
    s.w.world.Step(15);
    EXPECT_FALSE(routine->IsRunning());
    EXPECT_FALSE(s.page->gameObject()->activeSelf());
    EXPECT_GT(s.page->GetAlpha(), 0.0f) << "the fade out stops short of 0";
    s.storyteller->OnContinuePressed();
    EXPECT_EQ(s.Sounds().size(), 1u) << "no page waits";
}

TEST(StorytellerService, TheContinueButtonShowsAndHidesWithItsSound) {
    StoryScene s;
    auto show = s.Run(s.storyteller->ShowStorytellerContinueButton(0.5f));
    EXPECT_TRUE(s.button->gameObject()->activeSelf());
    // 0.5 s is 15 frames, so 20 steps outlast the fade in. The hide is checked after 10 steps,
    // inside its fade, and after 20, past it.
    s.w.world.Step(20);
    EXPECT_FALSE(show->IsRunning());
    EXPECT_TRUE(s.Sounds().empty());
    auto hide = s.Run(s.storyteller->HideStorytellerContinueButton(0.5f));
    // The sound is posted as the fade out starts, before any frame has passed; showing the button
    // is silent.
    EXPECT_EQ(s.Sounds(), Names{"storyteller_disappear@SceneAudio"});
    s.w.world.Step(10);
    EXPECT_TRUE(s.button->gameObject()->activeSelf());
    s.w.world.Step(10);
    EXPECT_FALSE(hide->IsRunning());
    EXPECT_FALSE(s.button->gameObject()->activeSelf());
}

TEST(StorytellerService, InAReplayEveryRoutineEndsInItsFirstStepAndChangesNothing) {
    StoryScene s;
    // Alphas and flags get distinctive values first, so that a write by one of the routines would
    // show in the checks below.
    s.page->SetAlpha(0.25f);
    s.button->SetAlpha(0.75f);
    s.storyteller->waitingForContinue = false;
    s.storyteller->continuePressed = true;
    GameStart::FASTFORWARD = true;
    std::vector<engine::Routine> routines;
    routines.push_back(s.storyteller->ShowStoryText(1.0f, 1.0f, "page_1"));
    routines.push_back(s.storyteller->ShowStorytellerContinueButton(1.0f));
    routines.push_back(s.storyteller->HideStorytellerContinueButton(1.0f));
    routines.push_back(s.storyteller->FadeCanvasGroup(s.button, 1.0f, true));
    routines.push_back(s.storyteller->FadeCanvasRenderer(s.page, 1.0f, false));
    // Each routine is resumed by hand, without the scheduler; false from the first MoveNext means
    // it ended without waiting.
    for (engine::Routine& routine : routines) EXPECT_FALSE(routine.MoveNext());
    EXPECT_TRUE(s.label->textId.empty());
    EXPECT_FALSE(s.page->gameObject()->activeSelf());
    EXPECT_FALSE(s.button->gameObject()->activeSelf());
    EXPECT_EQ(s.page->GetAlpha(), 0.25f);
    EXPECT_EQ(s.button->alpha(), 0.75f);
    EXPECT_FALSE(s.storyteller->waitingForContinue);
    EXPECT_TRUE(s.storyteller->continuePressed);
    EXPECT_TRUE(s.Sounds().empty());
}

TEST(StorytellerService, WithoutTheUIHostsPartsARoutineSaysSoAndShowsNothing) {
    StoryScene s(false);
    s.w.world.log().ExpectError("ShowStoryText: the scene's UI host has no storyteller text");
    s.w.world.log().ExpectError(
        "HideStorytellerContinueButton: the scene's UI host has no storyteller button");
    auto page = s.Run(s.storyteller->ShowStoryText(1.0f, 1.0f, "page_1"));
    // The missing button group is found before the disappearing sound is posted, so no sound is
    // expected even though hiding normally starts with one.
    auto hide = s.Run(s.storyteller->HideStorytellerContinueButton(1.0f));
    EXPECT_FALSE(page->IsRunning());
    EXPECT_FALSE(hide->IsRunning());
    EXPECT_FALSE(s.page->gameObject()->activeSelf());
    EXPECT_TRUE(s.Sounds().empty());
}

TEST(StorytellerService, APageRunByNameFromAMethodCallNodeHoldsTheNodeUntilItHasFadedOut) {
    logictest::LogicScene s;
    engine::Time::SetFrameTime(1.0f / 30.0f);
    RegisterFlowTypes();
    RegisterTweenTypes();
    RegisterUtilTypes();
    RegisterCameraTypes();  // the record slots of the node's arguments
    s.world.Spawn<SceneAudio>("SceneAudio");
    engine::GameObject* pageObject = s.world.Create("Story Page");
    pageObject->AddComponent<engine::Text>()->text = "a page";
    auto* host = s.world.Spawn<UIService>("UI");
    host->storytellerText = pageObject->AddComponent<GameText>();
    auto* page = pageObject->AddComponent<engine::CanvasRenderer>();
    host->storytellerTextCanvas = engine::Ref<engine::CanvasRenderer>(page);
    pageObject->SetActive(false);
    auto* storyteller = s.world.Spawn<StorytellerService>("Storyteller");

    auto* call = s.Add<GameLogic::CallMethod>("Show Page");
    call->targetObject = storyteller->gameObject();
    call->methodSerializer.component = storyteller;
    call->methodSerializer.methodName = "ShowStoryText";
    // All three slots carry the same name "p", so their order alone ties them to fade in, fade out
    // and text id.
    const auto argument = [](const char* key, const engine::Value& value) {
        GameLogic::ParameterValue slot(engine::TypeRegistry::Find(key), "p");
        slot.SetValue(value);
        return slot;
    };
    call->methodSerializer.methodParams = {argument("float", engine::Value(0.5f)),
                                           argument("float", engine::Value(0.5f)),
                                           argument("string", engine::Value(std::string("page_1")))};
    logictest::ProbeNode* after = s.Probe("After");
    logictest::Connect(call, after);
    s.Init();
    s.service->PlayFromNode(call);
    EXPECT_TRUE(pageObject->activeSelf());
    EXPECT_EQ(host->storytellerText->textId, "page_1");
    // 40 frames are well past the 15 of the fade in, so what holds the node is the wait. After the
    // press, 10 frames fall inside the 15 of the fade out and 20 are past it.
    s.world.Step(40);
    EXPECT_EQ(call->status, GameLogic::Node::Status::Running) << "the page waits for continue";
    storyteller->OnContinuePressed();
    s.world.Step(10);
    EXPECT_EQ(call->status, GameLogic::Node::Status::Running) << "still fading out";
    EXPECT_EQ(after->begins, 0);
    s.world.Step(10);
    EXPECT_EQ(call->status, GameLogic::Node::Status::Finish);
    // begins is a count: the next node must have started once, and only after the page's routine
    // had finished.
    EXPECT_EQ(after->begins, 1);
    EXPECT_FALSE(pageObject->activeSelf());
}

}  // namespace
