// The overlay's cheats and scene helpers, on the progress fixture's level map (L1, L2 of three scenes,
// L3; front end "s/FrontEnd.json") with a progress service, and a scene source that records what loads.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "game/devtools/overlay/dev_ui_controller.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/tests/progress_fixture.h"
#include "game/logic/checkpoint_node.h"
#include "game/logic/checkpoint_sequencer.h"
#include "game/logic/trigger_node.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_target.h"
#include "testkit/game/camera_rig.h"

namespace {

using Strings = std::vector<std::string>;

// Each test starts in a development build with scene L2b of level L2 active, and reads results
// from three places: the progress service's lists, LoadingScene::nextSceneToLoad and the recorded
// loads.
class DevUICheatsTest : public ::testing::Test, public progress::World {
  protected:
    DevUICheatsTest() {
        engine::Application::SetDevelopmentBuild(true);
        // The overlay here has no pages: its start step reports the missing templates and services.
        world.log().AllowError("no template for a");
        world.log().AllowError("Service is null!");
        world.log().AllowError("no NavInput");
        SaveFolder();
        progressService = world.Spawn<PlayerProgressService>("Progress");
        overlay = world.Spawn<DevUIController>("DevUI");
        // The source accepts any scene, and loading one only appends the requested string to the
        // list, so no scene content is needed.
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  loaded.push_back(path);
                                                  return true;
                                              }});
        // The scene gets both a path and a name: the reload cheat asks by name, so its test
        // expects "L2b" and not "s/L2b.json".
        InScene("s/L2b.json");
        engine::SceneManager::GetActiveScene()->name = "L2b";
    }
    // All of this state is static and would leak into the next test. The scene source must also go
    // because its second lambda holds this fixture's address.
    ~DevUICheatsTest() override {
        engine::SceneManager::SetSceneSource({});
        LoadingScene::ResetState();
        LoadingScene::nextSceneToLoad.clear();
        engine::Application::SetDevelopmentBuild(false);
    }
    /// Whether the front end was asked for through the loading scene.
    bool FrontEndRequested() const { return LoadingScene::nextSceneToLoad == "s/FrontEnd.json"; }

    PlayerProgressService* progressService = nullptr;
    DevUIController* overlay = nullptr;
    // Requested scenes in order, exactly as passed to the source: a path or a bare name.
    Strings loaded;
};

TEST_F(DevUICheatsTest, UnlockAllLevelsCompletesEveryMainLevelAndMakesTheLastOneLastOfBoth) {
    overlay->OnUnlockAllLevels();
    EXPECT_EQ(progressService->unlockedLevels, (Strings{"L1", "L2", "L3"}));
    EXPECT_EQ(progressService->completedLevels, (Strings{"L1", "L2", "L3"}));
    EXPECT_EQ(progressService->lastUnlockedLevel, "L3");
    EXPECT_EQ(progressService->lastCompletedLevel, "L3");
    EXPECT_TRUE(FrontEndRequested());
    // The cheat only requests the change; the load is seen after a step. The loading scene must
    // come first, and later entries are left unchecked.
    world.Step();
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(engine::SceneManager::NameFromPath(loaded.front()), "Loading");
}

TEST_F(DevUICheatsTest, CompleteCurrentLevelCompletesTheActiveScenesLevel) {
    overlay->OnCompleteCurrentLevel();
    // The active scene L2b counts for its level L2, and the earlier level L1 is not completed
    // along with it.
    EXPECT_EQ(progressService->completedLevels, Strings{"L2"});
    EXPECT_TRUE(FrontEndRequested());
}

TEST_F(DevUICheatsTest, ResetProgressClearsTheRecord) {
    // Fills both lists first, so that the reset has something to clear.
    progressService->UnlockAllLevels();
    progressService->CompleteAllLevels();
    overlay->OnResetProgress();
    // One level may stay unlocked after a reset, but no completed level may remain.
    EXPECT_TRUE(progressService->unlockedLevels.size() <= 1u);
    EXPECT_TRUE(progressService->completedLevels.empty());
    EXPECT_TRUE(FrontEndRequested());
}

TEST_F(DevUICheatsTest, CleanAllPersistentDataRemovesTheTopFilesAndKeepsSubFolders) {
    const std::string root = engine::Application::GetPersistentDataPath();
    // Asserted, because a failed write would let the later check for a missing file pass without
    // any deletion.
    ASSERT_TRUE(engine::File::WriteAllText(root + "/loose.json", "{}"));
    ASSERT_TRUE(engine::File::WriteAllText(PersistentData::GetSaveFolder() + "/kept.json", "{}"));
    overlay->OnCleanAllPersistentData();
    EXPECT_FALSE(engine::File::Exists(root + "/loose.json"));
    EXPECT_TRUE(engine::File::Exists(PersistentData::GetSaveFolder() + "/kept.json"));
    EXPECT_TRUE(FrontEndRequested());
}

TEST_F(DevUICheatsTest, ReloadFromCheckpointLoadsTheActiveSceneDirectlyWhateverTheCheckpoint) {
    overlay->ReloadFromCheckpoint("cp-anything");
    world.Step();
    EXPECT_EQ(loaded, Strings{"L2b"});
    // An empty next scene shows that the reload went straight to the scene manager and not through
    // the loading scene.
    EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());
}

TEST_F(DevUICheatsTest, CompleteNextLevelOnLevelSelectOutsideTheLevelSelectDoesNothing) {
    world.Step();
    // Opened first, so that still being open afterwards shows the cheat returned before its
    // closing step.
    overlay->Open();
    overlay->OnCompleteNextLevelOnLevelSelect();
    EXPECT_TRUE(overlay->isOpen());
    EXPECT_TRUE(progressService->completedLevels.empty());
    EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());
}

TEST_F(DevUICheatsTest, OutsideADevelopmentBuildEachCheatIsOneErrorLineAndChangesNothing) {
    engine::Application::SetDevelopmentBuild(false);
    const std::string root = engine::Application::GetPersistentDataPath();
    ASSERT_TRUE(engine::File::WriteAllText(root + "/loose.json", "{}"));
    // Unlocked levels are set up so that a reset slipping through would show; the completed list
    // stays empty to expose the completing cheats.
    progressService->UnlockAllLevels();
    world.log().AllowError("acts only in a development build");
    DevUIController* devUi = overlay;
    const std::pair<const char*, std::function<void()>> cheats[] = {
        {"OnUnlockAllLevels", [devUi] { devUi->OnUnlockAllLevels(); }},
        {"OnCompleteCurrentLevel", [devUi] { devUi->OnCompleteCurrentLevel(); }},
        {"OnResetProgress", [devUi] { devUi->OnResetProgress(); }},
        {"OnCleanAllPersistentData", [devUi] { devUi->OnCleanAllPersistentData(); }},
        {"OnCompleteNextLevelOnLevelSelect", [devUi] { devUi->OnCompleteNextLevelOnLevelSelect(); }},
        {"ReloadFromCheckpoint", [devUi] { devUi->ReloadFromCheckpoint("cp"); }}};
    for (const auto& [name, cheat] : cheats) {
        SCOPED_TRACE(name);
        // Error lines pile up over the loop, so each cheat is measured against the count just
        // before it; the newest line must name that cheat.
        const std::size_t before = world.log().Messages(engine::LogLevel::Error).size();
        cheat();
        const auto errors = world.log().Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), before + 1);
        EXPECT_NE(errors.back().find(name), std::string::npos);
    }
    // Gives any pending scene load its chance to run; without the step, the empty load list would
    // prove little.
    world.Step();
    EXPECT_EQ(progressService->unlockedLevels, (Strings{"L1", "L2", "L3"}));
    EXPECT_TRUE(progressService->completedLevels.empty());
    EXPECT_TRUE(engine::File::Exists(root + "/loose.json"));
    EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());
    EXPECT_TRUE(loaded.empty());
}

TEST_F(DevUICheatsTest, CheckpointsOfTheScenesSequencerInNodeOrder) {
    EXPECT_TRUE(overlay->GetAllCheckpointsFromScene().empty());
    auto* sequencer = world.Spawn<GameLogic::CheckpointSequencer>("Checkpoints");
    // The names are deliberately out of alphabetical order, and a trigger node sits between the
    // checkpoints: the result must keep node order and skip the other kind.
    for (const char* name : {"cp-b", "other", "cp-a"}) {
        // The cast gives both branches of the conditional a common pointer type; two unrelated
        // node pointers would not compile.
        GameLogic::Node* node = std::string(name) == "other"
                                    ? static_cast<GameLogic::Node*>(world.Spawn<GameLogic::TriggerNode>(name))
                                    : world.Spawn<GameLogic::CheckpointNode>(name);
        node->name = name;
        sequencer->nodes.emplace_back(node);
    }
    EXPECT_EQ(overlay->GetAllCheckpointsFromScene(), (Strings{"cp-b", "cp-a"}));
}

TEST_F(DevUICheatsTest, CameraTargetPathNamesTheFirstTargetOnTheMovementTarget) {
    EXPECT_EQ(DevUIController::GetCurrentCameraTargetPath(), "[null]");
    testkit::CameraRig rig = testkit::BuildCameraRig(world, {.position = {0, 0, -5}});
    // Takes the position in the orientation's own space and converts it to world space, so x and y
    // are the flattened offsets and z is the depth.
    auto target = [&](const char* name, engine::Vector3 at, engine::GameObject* parent = nullptr) {
        auto* made = world.Spawn<CameraTarget>(name, parent);
        made->transform()->SetPosition(rig.orientation->TransformPoint(at));
        return made;
    };
    // Depth does not count; a flattened squared distance of exactly 0.001 does not match.
    // No float squares to 0.001 alone: find x with x² + 0.01² == 0.001 in float arithmetic.
    const float y = 0.01f;
    // Starting guess: 0.001 - 0.0001 leaves 0.0009, whose root is about 0.03.
    float x = std::sqrt(0.001f - y * y);
    // Moves x by one representable float per pass, up when the sum is too small and down when it
    // is too large. The limit of 200 ends the search if rounding never hits the value, and the
    // assertion below then fails the test.
    for (int step = 0; step < 200 && x * x + y * y != 0.001f; ++step)
        x = std::nextafter(x, x * x + y * y < 0.001f ? 1.0f : 0.0f);
    ASSERT_EQ(x * x + y * y, 0.001f);
    target("Near", {x, y, -5.0f});
    // The match needs a distance strictly below 0.001, so a target exactly on the limit is not
    // found.
    EXPECT_EQ(DevUIController::GetCurrentCameraTargetPath(), "[null]");
    engine::GameObject* outer = world.Create("Area");
    engine::GameObject* inner = world.Create("Room", outer);
    // Straight ahead at depth 3, its flattened distance is zero, so it matches. Its two ancestors
    // supply the "Area/Room" part of the path.
    target("Shot", {0, 0, 3}, inner);
    // Matches equally well and has no depth offset, yet the earlier Shot must win: the first match
    // is taken, not the nearest in depth.
    target("Twin", {0, 0, 0});
    EXPECT_EQ(DevUIController::GetCurrentCameraTargetPath(), "Area/Room/Shot");
}

}  // namespace
