// The UI host: set-up, the input blocker, the overlay fades, the screen-size notice and the
// level-complete operations.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/screen.h"
#include "engine/ui/text.h"
#include "game/foundation/input/input_service.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "game/front-end/photo/camera_menu_controller.h"
#include "qn-common/tests/cursor_scene.h"
#include "tavik-common/core/BuildPipeline/version_info.h"
#include "tavik-common/core/register_tavik_core_types.h"
#include "testkit/game/front_end_scene.h"
#include "testkit/resources_root.h"

using frontendtest::FrontEndScene;

namespace {

using Names = std::vector<std::string>;

/// A plain cursor listener that records the UI-lock calls.
class RecordingCursor : public QNCommon::ICursorListener {
  public:
    std::vector<std::string> calls;
    void EnableGameCursor() override { calls.emplace_back("EnableGame"); }
    void DisableGameCursor() override { calls.emplace_back("DisableGame"); }
    void EnableUICursor() override { calls.emplace_back("EnableUI"); }
    void DisableUICursor() override { calls.emplace_back("DisableUI"); }
    void ShowClickedCursor() override {}
    void ShowDefaultCursor() override {}
    void OnUpdate(engine::Vector2) override {}
    void SetIsOverUI(bool) override {}
    void ShowCursor() override {}
    void HideCursor() override {}
};

/// An empty resources folder of the test's own, for a guard to point the resources at.
std::filesystem::path EmptyResourcesFolder(const testkit::TestWorld& world) {
    const auto folder = world.dataFolder() / "resources";
    std::filesystem::create_directories(folder);
    return folder;
}

void AddVersion(const std::string& version) {
    TavikCommon::RegisterCoreTypes();
    auto* info = engine::Object::Create<TavikCommon::VersionInfo>();
    info->version = version;
    engine::Resources::Add(TavikCommon::VersionInfo::VERSION_INFO_NAME, info);
}

/// The overlay's colour as 8-bit channels.
engine::Color32 Shown(const FrontEndScene& s) {
    const engine::Color c = s.overlay->color;
    // Rounds rather than truncates: 191 / 255 stored as a float may come back times 255 as
    // slightly under 191, and a plain cast would then give 190.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// Starts a fade on a runner object, as a caller waiting on it inside its own routine would.
std::shared_ptr<engine::RoutineHandle> StartFade(FrontEndScene& s, engine::Color from, engine::Color to,
                                                 float time) {
    // The routine belongs to a separate object, so it can start while the host itself is inactive,
    // as the test of the 8-bit steps has it. StartCoroutine runs it up to its first yield at once.
    auto* runner = s.world().Spawn<engine::Behaviour>("Fade Runner");
    return runner->StartCoroutine(s.host->RunFade(from, to, time));
}

const engine::Color kBlack(0, 0, 0, 1);
const engine::Color kClear(0, 0, 0, 0);

}  // namespace

// The overlay is checked before any step and the label after one, which separates what Awake does
// from what Start does. The label begins with a placeholder, so the case without version text
// proves that Start clears it.
TEST(UIService, SetUpActivatesTheOverlayAndTheStartWritesTheBuildLabel) {
    struct Case {
        bool showVersionText;
        const char* label;
    };
    for (const Case c : {Case{true, "Private Beta Version 1.2.3"}, Case{false, ""}}) {
        SCOPED_TRACE(c.label);
        FrontEndScene s;
        const testkit::ScopedResourcesRoot resources(EmptyResourcesFolder(s.world()));
        AddVersion("1.2.3");
        EXPECT_TRUE(s.overlay->gameObject()->activeSelf()) << "active from the set-up step";
        engine::Text* label = s.ui.LabelAt("Build", 0, 80, 200, 20, "placeholder", 10, s.host->gameObject());
        s.host->betaBuildText = label;
        s.host->showVersionText = c.showVersionText;
        s.world().Step();
        EXPECT_EQ(label->text, c.label);
    }
}

// Start is what decides: the listeners are changed before the first step, and in landscape that
// step puts the cursor service in the place of the one set by hand. In portrait it leaves the slot
// as it was, here empty after RemoveListener.
TEST(UIService, InLandscapeTheCursorServiceReplacesAnEarlierListenerAndInPortraitNoneIsSet) {
    for (const bool landscape : {true, false}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        FrontEndScene s;
        cursortest::ForceOrientation(landscape);
        cursortest::CursorRig rig(s.world());
        RecordingCursor earlier;
        s.host->AddListener(&earlier);
        RecordingCursor later;
        // Ignored without a notice, since AddListener fills only an empty slot.
        s.host->AddListener(&later);
        EXPECT_EQ(s.host->cursorListener(), &earlier) << "a set listener is kept";
        s.host->RemoveListener();
        EXPECT_EQ(s.host->cursorListener(), nullptr);
        if (!landscape) {
            s.world().Step();
            EXPECT_EQ(s.host->cursorListener(), nullptr);
            continue;
        }
        // Set again so that the step has something to replace.
        s.host->AddListener(&earlier);
        s.world().Step();
        EXPECT_EQ(s.host->cursorListener(), rig.cursor);
        s.host->DisableInput();
        EXPECT_FALSE(rig.cursor->UITouchEnabled());
        s.host->EnableInput();
        EXPECT_TRUE(rig.cursor->UITouchEnabled());
    }
}

// Instance is set by Awake, so it changes on the spawn itself, without a step. The second host
// clears it on its own destruction because it is the current one.
TEST(UIService, TheLastHostSetUpIsTheInstanceUntilItIsDestroyed) {
    FrontEndScene s;
    EXPECT_EQ(UIService::Instance(), s.host);
    auto* second = s.world().Spawn<UIService>("Second Host");
    EXPECT_EQ(UIService::Instance(), second);
    engine::Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(UIService::Instance(), nullptr) << "the earlier host does not come back";
}

// The lock is a flag, not a count: two DisableInput calls are undone by one EnableInput. The
// listener is still told every time, hence two DisableUI entries and one EnableUI.
TEST(UIService, TheBlockerCatchesClicksWhileInputIsDisabledAndOneEnableUndoesEveryDisable) {
    FrontEndScene s;
    auto* input = s.AddInput();
    RecordingCursor cursor;
    s.host->AddListener(&cursor);
    int clicks = 0;
    engine::Button* button = s.BoundButton("Button", nullptr, "");
    button->onClick.AddListener([&] { ++clicks; });
    s.world().Step();
    EXPECT_FALSE(s.host->UITouchEnabled()) << "false until the first EnableInput";

    s.host->DisableInput();
    EXPECT_TRUE(s.blocker->gameObject()->activeSelf());
    s.Click(button);
    EXPECT_EQ(clicks, 0) << "the blocker catches the click";

    s.host->DisableInput();
    s.host->EnableInput();
    EXPECT_FALSE(s.blocker->gameObject()->activeSelf());
    EXPECT_TRUE(s.host->UITouchEnabled());
    s.Click(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(cursor.calls, (Names{"DisableUI", "DisableUI", "EnableUI"}));
    // The input service keeps its own state: whoever wants the world locked as well has to lock it
    // separately, as happens on the pause menu's exit.
    EXPECT_TRUE(input->GetInputState()) << "the world's input is not touched";
    s.host->DisableInput();
    EXPECT_TRUE(input->GetInputState());
}

// At 0.25 s a frame, a 1 s fade moves the alpha by 63.75 a step and truncates: 191.25 shows as
// 191, 127.5 as 127, 63.75 as 63, then 0. The first entry belongs to the starting call, which
// already counts a frame. The last repeats the colour because the routine needs one more step to
// see that its time is up.
TEST(UIService, RunFadeBlendsInEightBitStepsAndLeavesTheOverlayActive) {
    struct Case {
        const char* name;
        engine::Color from, to;
        float time;
        std::vector<engine::Color32> steps;  // shown after the starting call, then after each frame
    };
    const Case cases[] = {
        {"black to clear over 1 s",
         kBlack,
         kClear,
         1.0f,
         {{0, 0, 0, 191}, {0, 0, 0, 127}, {0, 0, 0, 63}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"red 0.5 is 128 of 255",
         engine::Color(0.5f, 0, 0, 1),
         engine::Color(0.5f, 0, 0, 1),
         1.0f,
         {{128, 0, 0, 255}, {128, 0, 0, 255}, {128, 0, 0, 255}, {128, 0, 0, 255}, {128, 0, 0, 255}}},
        {"time 0 shows the start colour", kBlack, kClear, 0.0f, {{0, 0, 0, 255}}},
        {"time -1 shows the start colour", kBlack, kClear, -1.0f, {{0, 0, 0, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontEndScene s(0.25f);
        // Both are switched off first, since Awake has already activated the overlay; what is
        // active afterwards was activated by the fade.
        s.host->gameObject()->SetActive(false);
        s.overlay->gameObject()->SetActive(false);
        s.world().Step();
        auto fade = StartFade(s, c.from, c.to, c.time);
        EXPECT_TRUE(s.host->gameObject()->activeSelf());
        EXPECT_TRUE(s.overlay->gameObject()->activeSelf());
        // A time of 0 or less has a single entry: the routine ends inside the starting call and
        // leaves the start colour.
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            EXPECT_EQ(Shown(s), c.steps[i]);
            EXPECT_EQ(!fade->IsRunning(), i + 1 == c.steps.size()) << "ends at its last step";
            if (i + 1 < c.steps.size()) s.world().Step();
        }
        EXPECT_TRUE(s.overlay->gameObject()->activeSelf()) << "nothing is deactivated at the end";
    }
}

// Elapsed time stops but the routine goes on being resumed, writing the same 191 each frame. Three
// frames at scale 1 give 127, 63 and 0; a fourth lets it end.
TEST(UIService, AFadeHoldsItsColourWhileTimeStandsStill) {
    FrontEndScene s(0.25f);
    s.world().Step();
    auto fade = StartFade(s, kBlack, kClear, 1.0f);
    EXPECT_EQ(Shown(s).a, 191);
    engine::Time::SetTimeScale(0.0f);
    s.world().Step(5);
    EXPECT_EQ(Shown(s).a, 191);
    EXPECT_TRUE(fade->IsRunning());
    engine::Time::SetTimeScale(1.0f);
    s.world().Step(3);
    EXPECT_EQ(Shown(s).a, 0);
    s.world().Step();
    EXPECT_FALSE(fade->IsRunning());
}

// Both routines add to the one elapsed time, which the second resets to 0 on its start. Frame 1:
// the second counts to 0.25, then the first to 0.5. Frame 2: 0.75 and 1. In frame 3 both find the
// time used up and end. Alone, the second would have run until frame 5.
TEST(UIService, OverlappingFadesShareOneElapsedTimeAndEndEarly) {
    // The second fade starts in frame 1 from a per-frame step, as scene logic would start it.
    class Starter : public engine::Behaviour {
      public:
        UIService* host = nullptr;
        std::shared_ptr<engine::RoutineHandle> fade;
        int frame = 0;
        void Update() override {
            if (++frame == 1)
                fade =
                    StartCoroutine(host->RunFade(engine::Color(1, 0, 0, 1), engine::Color(1, 0, 0, 0), 1.0f));
        }
    };
    FrontEndScene s(0.25f);
    auto first = StartFade(s, kBlack, kClear, 1.0f);
    auto* starter = s.world().Spawn<Starter>("Starter");
    starter->host = s.host;
    std::vector<bool> secondDone;
    std::vector<int> redShown;
    for (int frame = 1; frame <= 5; ++frame) {
        s.world().Step();
        secondDone.push_back(!starter->fade->IsRunning());
        redShown.push_back(Shown(s).r);
    }
    EXPECT_EQ(secondDone, (std::vector<bool>{false, false, true, true, true}))
        << "the shared time runs twice as fast while both fades run: the second ends at frame 3";
    EXPECT_FALSE(first->IsRunning());
    EXPECT_EQ(redShown[0], 0) << "frame 1: the first fade steps after the second's start";
    EXPECT_EQ(redShown[1], 255) << "frame 2: the second steps later and decides the colour";
}

// The loop's first step notices the width of 300 and its second tells it, but by then the width is
// 400, so both calls read 400. The second step also notices 400, which the third tells.
TEST(UIService, AScreenResizeIsToldOnceInTheFollowingFrame) {
    FrontEndScene s;
    std::vector<int> toldAt;
    std::vector<int> widths;
    s.host->AddScreenSizeChangedListener([&] {
        toldAt.push_back(engine::Time::frameCount());
        widths.push_back(engine::Screen::width());
    });
    // No change happens in these ten frames; the total of two calls below shows that they told
    // nothing.
    s.world().Step(10);
    const int start = engine::Time::frameCount();
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        if (i == 0) engine::Screen::SetSize(300, 100);
        if (i == 1) engine::Screen::SetSize(400, 100);
        s.world().Step();
    }
    ASSERT_EQ(toldAt.size(), 2u);
    EXPECT_EQ(toldAt[0] - start, 1) << "a change seen in a frame is told in the next";
    EXPECT_EQ(toldAt[1] - start, 2);
    EXPECT_EQ(widths, (std::vector<int>{400, 400})) << "subscribers read the size when told";
}

// The two hide operations take their sound from the pause menu, so that menu must be spawned, and
// their bookmarks from the sequencer. The two show operations act only on the photo mode
// controller.
TEST(UIService, LevelCompleteOperationsPlayTheirBookmarksAndReachPhotoMode) {
    FrontEndScene s;
    auto* menu = s.world().Spawn<PauseMenuController>("Pause Menu");
    auto* photo = s.world().Spawn<CameraMenuController>("Photo Mode");
    s.host->hideLevelCompleteAndCapture = s.Bookmark("Capture");
    s.host->hideLevelCompleteAndShowMandala = s.Bookmark("Mandala");
    engine::Button* mandala = s.BoundButton("Mandala Button", s.host, "HideManadalaButton");
    s.host->levelCompleteMandalaButton = mandala;
    engine::Button* capture = s.BoundButton("Capture Button", s.host, "HideLevelCompleteAndGoCaptureUI");
    engine::Button* show = s.BoundButton("Show Button", s.host, "HideLevelCompleteAndShowMandala");
    engine::Button* camera = s.BoundButton("Camera Button", s.host, "ShowCameraCaptureUIFromLevelComplete");
    engine::Button* preview = s.BoundButton("Preview Button", s.host, "ShowMandalaUIFromLevelComplete");
    (void)menu;
    s.world().Step();

    s.Click(capture);
    EXPECT_EQ(s.log.Plays(), Names{"Capture"});
    EXPECT_EQ(FrontEndScene::Posts(), Names{"ui_pause_menu_back@SceneAudio"});
    s.Click(show);
    // The log is not emptied here, so the lists grow with each click; two posts mean one sound
    // from each operation.
    EXPECT_EQ(s.log.Plays(), (Names{"Capture", "Mandala"}));
    EXPECT_EQ(FrontEndScene::Posts().size(), 2u);
    s.Click(camera);
    EXPECT_EQ(photo->imageSource(), CameraMenuController::ImageSource::FinishLevel);
    EXPECT_TRUE(photo->cameFromLevelComplete());
    // Moves photo mode on from FinishLevel, so the value seen cannot be a leftover of the click
    // before.
    s.Click(preview);
    EXPECT_EQ(photo->imageSource(), CameraMenuController::ImageSource::MandalaView);
    s.Click(mandala);
    EXPECT_FALSE(mandala->gameObject()->activeSelf());
}
