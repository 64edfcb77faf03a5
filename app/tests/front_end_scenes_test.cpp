// The sample content's two other front ends, run by the host as `varrow --scene S --input S.json` runs
// them: the report lines show the scene loaded, the bookmarks played, the resume panel and the level
// started or resumed. A return to the front end is made in the run itself: after the first frame the
// progress is set and the scene loaded again through the loading scene, as when the player comes back
// from a level. A run over a data folder that holds stored progress starts from that progress.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/host.h"
#include "app/host_options.h"
#include "app/tests/host_run.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/io/path.h"
#include "engine/render/render_texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/level/scene_loader.h"
#include "game/flow/progress/level_progress.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/input/input_service.h"
#include "game/front-end/host/ui_service.h"
#include "game/front-end/prelude/menu_button.h"
#include "game/front-end/scroll-select/level_select_controller_neu.h"
#include "game/front-end/scroll-select/menu_button_neu.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

struct Progress {
    std::vector<std::string> unlocked, completed;
    std::string current, lastCompleted, lastUnlocked;
    /// A level with saved progress (at its first scene), or none.
    std::string inProgress;
};

/// Hands the progress to the live progress service, as if the game had played to it.
void SetProgress(const Progress& progress) {
    PlayerProgressService& p = *PlayerProgressService::Instance();
    p.unlockedLevels = progress.unlocked;
    p.completedLevels = progress.completed;
    p.currentLevel = progress.current;
    p.lastCompletedLevel = progress.lastCompleted;
    p.lastUnlockedLevel = progress.lastUnlocked;
    if (!progress.inProgress.empty()) {
        LevelProgress saved;
        saved.levelName = progress.inProgress;
        p.levelsInProgress.push_back(saved);
    }
}

/// The host's options for a run of `scene` with its input script over the data folder.
app::HostOptions SceneOptions(const std::string& scene, const std::string& data, int frames) {
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = data;
    options.serviceData = data + "-service";
    options.scene = "scenes/" + scene + ".json";
    options.input = engine::Path::Combine(options.content, "input/" + scene + ".json");
    options.frames = frames;
    return options;
}

/// The host's report of one run of `scene` with its input script; with `progress`, the scene is entered
/// again after its first frame over that progress. The run is over the world's data folder, or `data`.
std::vector<std::string> RunScene(testkit::TestWorld& world, const std::string& scene,
                                  const Progress* progress, int frames,
                                  const std::function<void(int frame)>& observe = {},
                                  const std::string& data = "") {
    app::HostOptions options =
        SceneOptions(scene, data.empty() ? (world.dataFolder() / "data").string() : data, frames);
    // To look at a run: every tenth frame goes to this folder (the last run's overwrite the earlier).
    if (const char* folder = std::getenv("VARROW_FRONT_END_FRAMES")) {
        options.framesOut = folder;
        options.every = 10;
    }
    hosttest::HostRun run = hosttest::RunHostForReport(options, [&](int frame, bool) {
        if (observe) observe(frame);
        if (frame != 0 || progress == nullptr) return;
        SetProgress(*progress);
        SceneLoader::LoadSingleScene(options.scene, true);
    });
    EXPECT_EQ(run.exitCode, 0);
    return std::move(run.lines);
}

/// Leaves the progress stored in the data folder as the game stores it: a one-frame run over the folder
/// whose progress service is handed the progress and saves it, in a world of its own.
void StoreProgress(const std::string& data, const Progress& progress) {
    testkit::TestWorld world;
    app::HostOptions options = SceneOptions("FrontEnd", data, 1);
    options.input.clear();
    const hosttest::HostRun run = hosttest::RunHostForReport(options, [&](int frame, bool) {
        if (frame != 0) return;
        SetProgress(progress);
        PlayerProgressService::Instance()->SavePlayerProgress(false);
    });
    EXPECT_EQ(run.exitCode, 0);
}

/// The frame of the first line after frame `after` holding `text` (a line without a frame counts as
/// frame 0), -1 when none does.
int FrameOf(const std::vector<std::string>& lines, const std::string& text, int after = -1) {
    for (const std::string& line : lines) {
        if (line.find(text) == std::string::npos) continue;
        int frame = 0;
        if (std::sscanf(line.c_str(), "frame %d", &frame) != 1)
            std::sscanf(line.c_str(), "road: frame %d", &frame);
        if (frame > after) return frame;
    }
    return -1;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST(FrontEndPreludeScene, WithoutProgressTheIntroPlaysAndEveryButtonIsLocked) {
    testkit::TestWorld world;
    const std::vector<std::string> lines = RunScene(world, "FrontEndPrelude", nullptr, 420);
    const std::string all = Joined(lines);
    EXPECT_NE(FrameOf(lines, "scene loaded: FrontEndPrelude"), -1) << all;
    EXPECT_EQ(FrameOf(lines, "bookmark: Intro"), 0) << all;
    EXPECT_EQ(FrameOf(lines, "bookmark: PanUp"), -1) << all;
    // The script's taps reach no button: nothing is unlocked.
    EXPECT_EQ(FrameOf(lines, "scene scenes/Loading.json"), -1) << all;
    EXPECT_EQ(FrameOf(lines, "screen: ResumePanel"), -1) << all;
}

TEST(FrontEndPreludeScene, AReturnOpensTheLevelToPlayAndATapStartsOrResumesIt) {
    // Back from the prelude level (L1): L2 newly unlocked (path B: L1 opens, then L2 once the fade-in has
    // run) or L2 current with saved progress (path A: L2 opens at once). Either way L2 ends up open in
    // the middle of the screen, where the script taps it, then taps the resume panel's Resume.
    const struct {
        const char* name;
        Progress progress;
        bool resumePanel;
    } cases[] = {
        {"new unlock", {{"L1", "L2"}, {"L1"}, "", "L1", "L2", ""}, false},
        {"in progress", {{"L1", "L2"}, {"L1"}, "L2", "L1", "L2", "L2"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TestWorld world;
        std::vector<std::string> open;
        const std::vector<std::string> lines =
            RunScene(world, "FrontEndPrelude", &c.progress, 720, [&](int frame) {
                if (frame != 410) return;  // before the script's first tap
                std::vector<MenuButton*> buttons;
                engine::FindObjectsOfType(buttons);
                for (const MenuButton* button : buttons)
                    if (button->buttonState() == MenuButton::ButtonState::Open)
                        open.push_back(button->gameObject()->name);
            });
        const std::string all = Joined(lines);
        const int back = FrameOf(lines, "scene scenes/FrontEndPrelude.json", 0);
        // The first frame was the scene's own; then it came back through the loading scene.
        ASSERT_GT(back, 1) << all;
        EXPECT_EQ(FrameOf(lines, "logic: PanUp begun"), back) << all;
        // The pan-up plays under the replay flag, and its line says so.
        EXPECT_EQ(FrameOf(lines, "bookmark (replay): PanUp"), back) << all;
        EXPECT_EQ(FrameOf(lines, "bookmark: PanUp"), -1) << all;
        EXPECT_EQ(open, std::vector<std::string>{"L2 Button"}) << all;
        const int panel = FrameOf(lines, "screen: ResumePanel");
        const int level = FrameOf(lines, "scene scenes/Road/OneScene.json (level L2");
        if (c.resumePanel) {
            EXPECT_GE(panel, 420) << all;
            // Resume fades to black for a second before the level comes in.
            EXPECT_GT(level, 470 + 60) << all;
        } else {
            EXPECT_EQ(panel, -1) << all;
            EXPECT_GT(level, 420 + 60) << all;
        }
    }
}

TEST(FrontEndScrollScene, TheThreeRoadsAfterAReturnAndTheTapsOnTheLevelInTheMiddle) {
    // The script taps L2's place in the middle (x 740), the resume panel's Resume, then L3's place in the
    // middle (x 340): each road leaves one of them open there, or plays L2's unlock cutscene.
    const struct {
        const char* name;
        Progress progress;
        const char* open;   ///< the button open before the taps
        const char* level;  ///< the level scene then started or resumed; none for the cutscene
        bool resumePanel, cutscene;
    } cases[] = {
        {"in progress",
         {{"L1", "L2"}, {"L1"}, "L2", "L1", "L2", "L2"},
         "L2 Button",
         "scene scenes/Road/OneScene.json (level L2",
         true,
         false},
        {"new unlock with a cutscene",
         {{"L1", "L2"}, {"L1"}, "", "L1", "L2", ""},
         "L2 Button",
         nullptr,
         false,
         true},
        {"new unlock without one",
         {{"L1", "L2", "L3"}, {"L1", "L2"}, "", "L2", "L3", ""},
         "L3 Button",
         "scene scenes/Road/ThreeScenesA.json (level L3",
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TestWorld world;
        std::vector<std::string> open;
        bool worldInput = false, uiInput = false, iconFromCameraA = false;
        float contentY = 0.0f;
        const std::vector<std::string> lines =
            RunScene(world, "FrontEndScroll", &c.progress, 800, [&](int frame) {
                if (frame != 440) return;  // before the script's first tap
                std::vector<MenuButtonNeu*> buttons;
                engine::FindObjectsOfType(buttons);
                const LevelSelectControllerNeu* select = LevelSelectControllerNeu::Instance();
                for (const MenuButtonNeu* button : buttons) {
                    if (button->buttonState() != MenuButtonNeu::ButtonState::Open) continue;
                    open.push_back(button->gameObject()->name);
                    // The open button is shown in camera A: its icon shows that camera's target.
                    iconFromCameraA = select != nullptr && select->iconCameraA &&
                                      select->iconCameraA->targetTexture &&
                                      static_cast<const void*>(button->iconImage->texture.Get()) ==
                                          static_cast<const void*>(select->iconCameraA->targetTexture.Get());
                }
                worldInput = InputService::IsValid() && InputService::Instance()->GetInputState();
                uiInput = UIService::Instance() != nullptr && UIService::Instance()->UITouchEnabled();
                if (const LevelSelectControllerNeu* controller = LevelSelectControllerNeu::Instance())
                    contentY = controller->scrollSettings.contentRectTransform->anchoredPosition().y;
            });
        const std::string all = Joined(lines);
        const int back = FrameOf(lines, "scene scenes/FrontEndScroll.json", 0);
        ASSERT_GT(back, 1) << all;
        EXPECT_EQ(open, std::vector<std::string>{c.open}) << all;
        if (!c.cutscene) {
            EXPECT_TRUE(iconFromCameraA);
        }
        // The open button is centred: content-local y -1200 (L2) or -1900 (L3), a 1920-high view.
        if (!c.cutscene) {
            EXPECT_FLOAT_EQ(contentY, c.open[1] == '2' ? 240.0f : 940.0f) << all;
        }
        // L1's unlock cutscene does not exist; L2's is played when L2 is new, else (L2 completed)
        // brought to its end under the replay flag, a line of its own in the report.
        const bool l2Completed = c.progress.completed.size() > 1;
        EXPECT_EQ(FrameOf(lines, "bookmark: Unlock L2") != -1, c.cutscene) << all;
        if (l2Completed) {
            EXPECT_EQ(FrameOf(lines, "logic: Unlock L2 begun"), back) << all;
            EXPECT_EQ(FrameOf(lines, "bookmark (replay): Unlock L2"), back) << all;
        }
        EXPECT_EQ(FrameOf(lines, "screen: ResumePanel") != -1, c.resumePanel) << all;
        if (c.cutscene) {
            // The cutscene hands both inputs back; the level select leaves that to it.
            EXPECT_TRUE(worldInput);
            EXPECT_TRUE(uiInput);
            EXPECT_EQ(FrameOf(lines, "scene scenes/Loading.json", back), -1) << all;
        } else {
            EXPECT_TRUE(uiInput);
            EXPECT_GT(FrameOf(lines, c.level), 450 + 60) << all;
        }
    }
}

TEST(FrontEndSavedProgress, ARunOverADataFolderWithALevelInProgressShowsTheResumePanelAndResumes) {
    // The progress a game left: L1 completed, L2 current with saved progress. Each front end comes in
    // over it with L2 open in the middle of the screen, where the script taps it, then taps Resume.
    const Progress saved{{"L1", "L2"}, {"L1"}, "L2", "L1", "L2", "L2"};
    for (const char* scene : {"FrontEndPrelude", "FrontEndScroll"}) {
        SCOPED_TRACE(scene);
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() /
            ("varrow-saved-" + std::string(scene) + std::to_string(::getpid()));
        struct Cleanup {
            std::filesystem::path folder;
            ~Cleanup() {
                std::error_code ec;
                std::filesystem::remove_all(folder, ec);
                std::filesystem::remove_all(folder.string() + "-service", ec);
            }
        } cleanup{data};
        StoreProgress(data.string(), saved);

        testkit::TestWorld world;
        const std::vector<std::string> lines = RunScene(world, scene, nullptr, 800, {}, data.string());
        const std::string all = Joined(lines);
        // The stored L1 is completed and not current: the prelude comes in with its pan-up replayed and
        // without the intro; the scrolling select sets its buttons up under the replay flag, L2's open.
        EXPECT_EQ(FrameOf(lines, "bookmark: Intro"), -1) << all;
        EXPECT_EQ(FrameOf(lines, std::string(scene) == "FrontEndPrelude" ? "bookmark (replay): PanUp"
                                                                         : "bookmark (replay): L2 Open"),
                  0)
            << all;
        EXPECT_GE(FrameOf(lines, "screen: ResumePanel"), 420) << all;
        EXPECT_GT(FrameOf(lines, "scene scenes/Road/OneScene.json (level L2"), 470) << all;
    }
}

}  // namespace
