// The sample front end as the mandala level select, on the host. Its content: one coin per main level
// of the level map, in the map's order on the wheel, each with its mandala, its diorama's live view and a
// line on to the next; the wheel splits after L2, L3's unlock being the split; the load bookmark locks
// input before the level is asked for. The road of its own (content/input/LevelSelect.json, run.sh
// start 6): back from the sample level the wheel completes L1 and unlocks L2, L2 is tapped and quit,
// tapped again and resumed from the resume menu.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/host.h"
#include "app/host_options.h"
#include "app/sample/sample_front_end.h"
#include "app/tests/host_run.h"
#include "engine/camera/camera.h"
#include "engine/core/object_search.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/level/scene_loader.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/input/input_service.h"
#include "game/front-end/host/ui_service.h"
#include "game/front-end/level-select/level_select_diaroma.h"
#include "game/front-end/level-select/level_select_line.h"
#include "game/front-end/level-select/level_select_mandala_button.h"
#include "game/front-end/level-select/level_select_mandala_controller.h"
#include "game/front-end/level-select/level_select_wheel_face.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

/// The front end alone, past boot, left to the test: the sample's stand-in player stays out of it.
app::HostOptions FrontEndOptions(const std::string& data, int frames) {
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = data;
    options.serviceData = data + "-service";
    options.scene = "scenes/FrontEnd.json";
    options.frames = frames;
    options.prefs = {{SampleFrontEnd::kAutoPlayKey, 0}};
    return options;
}

LevelSelectMandalaController* LevelSelect() {
    std::vector<LevelSelectMandalaController*> found;
    engine::FindObjectsOfType(found);
    return found.size() == 1 ? found.front() : nullptr;
}

std::size_t Count(const std::vector<std::string>& lines, std::string_view text) {
    std::size_t n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

/// Each text is in a line after the line of the text before it.
void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string_view>& texts) {
    std::size_t at = 0;
    for (std::string_view text : texts) {
        while (at < lines.size() && lines[at].find(text) == std::string::npos) ++at;
        ASSERT_LT(at, lines.size()) << "missing after the line before it: " << text;
        ++at;
    }
}

}  // namespace

TEST(SampleLevelSelect, OneCoinPerMainLevelInTheMapsOrderEachWithItsFaceMandalaDioramaAndLine) {
    testkit::TestWorld world;
    bool checked = false;
    const auto check = [&](int frame, bool) {
        if (frame != 1) return;
        checked = true;
        LevelSelectMandalaController* select = LevelSelect();
        ASSERT_NE(select, nullptr);
        const LevelMap* map = GameFlowService::Instance()->levelMap.Get();
        ASSERT_NE(map, nullptr);
        std::vector<const SceneList*> main;
        for (const engine::Ref<SceneList>& ref : map->sceneLists)
            if (map->IsPartOfMainGame(ref.Get())) main.push_back(ref.Get());
        // The three main levels give the review prompt its third level.
        ASSERT_EQ(main.size(), 3u);
        ASSERT_EQ(select->buttons.size(), main.size());
        EXPECT_EQ(select->beforeSplitButton.Get(), select->buttons[1].Get());
        EXPECT_EQ(select->afterSplitButton.Get(), select->buttons[2].Get());
        EXPECT_EQ(select->wheelController.beforeSplitFaces.size(), 2u);
        EXPECT_EQ(select->wheelController.rightSplitFaces.size(), 1u);
        std::vector<LevelSelectLine*> lines;
        engine::FindObjectsOfType(lines);
        EXPECT_EQ(lines.size(), main.size() - 1);
        for (std::size_t i = 0; i < main.size(); ++i) {
            SCOPED_TRACE(main[i]->name);
            const LevelSelectMandalaButton* button = select->buttons[i].Get();
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->level.Get(), main[i]);
            EXPECT_EQ(select->GetLevelNumber(button), static_cast<int>(i) + 1);
            const LevelSelectMandalaButton* next =
                i + 1 < main.size() ? select->buttons[i + 1].Get() : nullptr;
            EXPECT_EQ(button->nextButton.Get(), next);
            // The faces stand in level order: L1 and L2 before the split, L3 first on its right branch.
            const auto& wheel = select->wheelController;
            const LevelSelectWheelFace* face =
                i < 2 ? (i < wheel.beforeSplitFaces.size() ? wheel.beforeSplitFaces[i].Get() : nullptr)
                      : (wheel.rightSplitFaces.empty() ? nullptr : wheel.rightSplitFaces[0].Get());
            EXPECT_EQ(button->face.Get(), face);
            const MandalaController* mandala = button->mandalaController.Get();
            ASSERT_NE(mandala, nullptr);
            EXPECT_EQ(mandala->usage, MandalaController::Usage::Display);
            EXPECT_EQ(mandala->mandalaName, main[i]->name);
            // The coin's icon shows what the level's diorama camera renders.
            const LevelSelectDiaroma* diorama = button->diaroma.Get();
            ASSERT_NE(diorama, nullptr);
            const engine::Camera* camera = diorama->diaromaCamera.Get();
            ASSERT_NE(camera, nullptr);
            ASSERT_NE(camera->targetTexture.Get(), nullptr);
            const engine::Material* icon = button->iconRenderer->material();
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(static_cast<const void*>(icon->mainTexture()),
                      static_cast<const void*>(camera->targetTexture.Get()));
            EXPECT_TRUE(icon->IsKeywordEnabled("TEXTURE_ON"));
            if (next == nullptr) continue;
            bool joined = false;
            for (const LevelSelectLine* line : lines)
                joined =
                    joined || (line->points.size() == 2 && line->points[0].Get() == button->transform() &&
                               line->points[1].Get() == next->transform());
            EXPECT_TRUE(joined) << "no line on to the next coin";
        }
    };
    hosttest::ScratchDataFolder data("level-select-order");
    const hosttest::HostRun run = hosttest::RunHostForReport(FrontEndOptions(data.string(), 3), check);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(checked);
}

TEST(SampleLevelSelect, TheLoadBookmarkLocksWorldAndUIInputSoTheLevelIsAskedForOnce) {
    testkit::TestWorld world;
    bool tapped = false;
    const auto drive = [&](int frame, bool) {
        LevelSelectMandalaController* select = LevelSelect();
        if (select == nullptr || select->buttons.empty()) return;
        LevelSelectMandalaButton* first = select->buttons.front().Get();
        if (frame == 1) select->wheelController.SetRotation(*first->face);
        if (frame != 4) return;
        ASSERT_TRUE(first->Enabled());
        ASSERT_TRUE(InputService::Instance()->GetInputState());
        first->OnTap();
        tapped = true;
        // The bookmark has run: both inputs are locked and the level is on its way.
        EXPECT_FALSE(InputService::Instance()->GetInputState());
        ASSERT_NE(UIService::Instance(), nullptr);
        EXPECT_FALSE(UIService::Instance()->UITouchEnabled());
        EXPECT_TRUE(select->levelRequested());
        // A second tap in the same frame (the developer tap ignores the lock) starts nothing more.
        first->OnTap();
    };
    hosttest::ScratchDataFolder data("level-select-load");
    const hosttest::HostRun run = hosttest::RunHostForReport(FrontEndOptions(data.string(), 8), drive);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(tapped);
    EXPECT_EQ(Count(run.lines, "scene scenes/Loading.json"), 1u);
}

TEST(SampleLevelSelect, TheRoadSeesL1CompletedAndL2UnlockedThenQuitsL2AndResumesItFromTheResumeMenu) {
    testkit::TestWorld world;
    hosttest::ScratchDataFolder data("level-select-road");
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = data.string();
    options.serviceData = data.string() + "-service";
    options.input = ContentFolder() + "/input/LevelSelect.json";
    options.inputScene = "Sample";
    options.frames = 3100;
    options.prefs = {{SampleFrontEnd::kAutoPlayKey, 0}};
    const hosttest::HostRun run = hosttest::RunHostForReport(options);
    EXPECT_EQ(run.exitCode, 0);
    ExpectInOrder(run.lines,
                  {"scene scenes/Sample.json (level L1", "mandala saved: L1", "scene scenes/FrontEnd.json",
                   "screen: LevelSelect", "bookmark: L1 Complete", "bookmark: L2 Unlock", "bookmark: L2 Load",
                   "scene scenes/Road/OneScene.json (level L2",
                   "levelFlow levelName=L2 chunkName=L2_Chunk1 eventType=Quit", "scene scenes/FrontEnd.json",
                   "bookmark (replay): L2 Unlock", "bookmark: L2 Resume Menu", "screen: ResumeMenu",
                   "levelFlow levelName=L2 chunkName=L2_LevelSelect eventType=Resume",
                   "scene scenes/Road/OneScene.json (level L2"});
    // L1's completion is seen once, live; on the second visit it is replayed. The second tap on L2
    // opened the resume menu rather than loading the level afresh.
    EXPECT_EQ(Count(run.lines, "bookmark: L1 Complete"), 1u);
    EXPECT_EQ(Count(run.lines, "bookmark: L2 Load"), 1u);
    EXPECT_EQ(Count(run.lines, "eventType=StartOver"), 0u);
}

TEST(SampleLevelSelect, BackFromL2TheWheelScrollsPastTheSplitAndSettlesOnL3AsItsUnlockSplitsTheWheel) {
    // L2 just completed, L3 unlocked but its unlock (the split) never shown: the wheel is laid out up to
    // L2 with L3's face beyond the blank faces; L2's completion scrolls there, the split lays the wheel
    // out past L2 and the scroll settles back onto L3's face, now next to L2's.
    testkit::TestWorld world;
    hosttest::ScratchDataFolder data("level-select-split");
    // L3's face counted from L2's, before the split (its rebuild, back from the loading screen) and at the
    // end.
    int l3FaceBefore = 0, l3FaceAfter = 0;
    bool l3Centred = false, l3Shown = false;
    const hosttest::HostRun run =
        hosttest::RunHostForReport(FrontEndOptions(data.string(), 400), [&](int frame, bool) {
            if (frame == 0) {
                PlayerProgressService& progress = *PlayerProgressService::Instance();
                progress.unlockedLevels = {"L1", "L2", "L3"};
                progress.completedLevels = {"L1", "L2"};
                progress.currentLevel.clear();
                progress.lastCompletedLevel = "L2";
                progress.lastUnlockedLevel = "L3";
                SceneLoader::LoadSingleScene("scenes/FrontEnd.json", true);
                return;
            }
            LevelSelectMandalaController* select = LevelSelect();
            if (select == nullptr || select->buttons.size() != 3) return;
            LevelSelectMandalaButton* l3 = select->buttons[2].Get();
            const int fromL2 = l3->face->faceIndex - select->buttons[1]->face->faceIndex;
            if (frame == 100) l3FaceBefore = fromL2;
            if (frame == 399) {
                l3FaceAfter = fromL2;
                l3Centred = l3->Enabled();
                l3Shown = l3->hasShownUnlock;
            }
        });
    EXPECT_EQ(run.exitCode, 0);
    ExpectInOrder(run.lines, {"bookmark (replay): L1 Unlock", "bookmark (replay): L1 Complete",
                              "bookmark (replay): L2 Unlock", "bookmark: Intro", "bookmark: L2 Complete",
                              "bookmark: L3 Unlock: Split"});
    EXPECT_EQ(Count(run.lines, "bookmark: L3 Unlock: Split"), 1u);
    // L2, the two blank faces, then L3; after the split L3 follows L2, and the wheel is back on it.
    EXPECT_EQ(l3FaceBefore, 3);
    EXPECT_EQ(l3FaceAfter, 1);
    EXPECT_TRUE(l3Centred);
    EXPECT_TRUE(l3Shown);
    EXPECT_EQ(Count(run.lines, "review: frame"), 0u);
}

TEST(SampleLevelSelect, BackFromTheLastLevelItsCompletionAndTheReviewPromptComeBeforeTheRunEnds) {
    // The third main level just completed: the stand-in player, with nothing left to play, waits for
    // the level select's intro, L3's completion and the review prompt before it ends the run.
    testkit::TestWorld world;
    hosttest::ScratchDataFolder data("level-select-last");
    app::HostOptions options = FrontEndOptions(data.string(), 300);
    options.prefs.clear();
    const hosttest::HostRun run = hosttest::RunHostForReport(options, [&](int frame, bool) {
        if (frame != 0) return;
        PlayerProgressService& progress = *PlayerProgressService::Instance();
        progress.unlockedLevels = {"L1", "L2", "L3"};
        progress.completedLevels = {"L1", "L2", "L3"};
        progress.currentLevel.clear();
        progress.lastCompletedLevel = "L3";
        progress.lastUnlockedLevel = "L3";
        SceneLoader::LoadSingleScene(options.scene, true);
    });
    EXPECT_EQ(run.exitCode, 0);
    ExpectInOrder(run.lines,
                  {"bookmark (replay): L2 Complete", "bookmark (replay): L3 Unlock", "bookmark: Intro",
                   "bookmark: L3 Complete", "review: frame", "road: the game quit in scenes/FrontEnd.json"});
    EXPECT_EQ(Count(run.lines, "bookmark (replay): L3 Complete"), 0u);
    // The store is asked once, and shows its prompt.
    EXPECT_EQ(Count(run.lines, "review: frame"), 2u);
    EXPECT_EQ(Count(run.lines, " request 1"), 1u);
    EXPECT_EQ(Count(run.lines, " launch 1"), 1u);
}
