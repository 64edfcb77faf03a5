// The special chapter's launcher, progress disabler and scene loader: the level select's resume switch
// against the chapter's progress decides which bookmark a tap plays and whether the disabler hides, and
// the loader starts or resumes the chapter's level through the game flow.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/file_system.h"
#include "engine/io/player_prefs.h"
#include "game/boot/game_types.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/persistent_data.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "game/front-end/kvr/kvr_has_progress_disabler.h"
#include "game/front-end/kvr/kvr_scene_loader_controller.h"
#include "game/front-end/kvr/launch_level_kvr_button.h"
#include "game/front-end/level-select/level_select_mandala_button.h"
#include "game/front-end/level-select/level_select_mandala_controller.h"
#include "testkit/game/front_end_scene.h"

namespace {

using Switch = LevelSelectMandalaController::DebugBehaviour;
using Names = std::vector<std::string>;

// Indexed by the numeric value of the switch in the trace below, so the order has to follow the
// enum's.
constexpr const char* kSwitchNames[] = {"Default", "Force", "Disable"};

// A substring match over the recorded paths: the chapter's own scenes/KVRLevel.json does not
// count, and an empty record gives false.
bool LoadedThroughTheLoadingScene(const Names& built) {
    return std::any_of(built.begin(), built.end(),
                       [](const std::string& path) { return path.find("Loading") != std::string::npos; });
}

/// The chapter's launcher and loader over the progress service and game flow of a level map whose
/// additional level is the one-scene chapter "KVR". The level select's controller stays inactive: only
/// its switch is read. Scene loads are recorded, not built.
struct ChapterScene {
    // Declared first, so it is destroyed last: the world still exists while the destructor body
    // below releases the assets.
    frontendtest::FrontEndScene fe{0.125f};
    engine::Ref<LevelMap> map;
    engine::Ref<SceneList> chapter;
    PlayerProgressService* progress = nullptr;
    LevelSelectMandalaController* levelSelect = nullptr;
    KVRSceneLoaderController* loader = nullptr;
    LaunchLevelKVRButton* launcher = nullptr;
    Names built;

    ChapterScene() {
        RegisterGameTypes();
        GameFlowService::ForceStartSequenceOff();
        engine::File::CreateDirectory(PersistentData::GetSaveFolder());
        // The preferences file lies in the test world's own data folder, so each scene works on
        // its own file.
        engine::PlayerPrefs::Configure((fe.world().dataFolder() / "prefs.json").string());
        map = engine::Ref<LevelMap>(engine::Object::Create<LevelMap>());
        chapter = engine::Ref<SceneList>(engine::Object::Create<SceneList>());
        chapter->name = "KVR";
        chapter->scenes = {"scenes/KVRLevel.json"};
        map->SetAdditionalSceneLists({chapter});
        map->frontEnd = "scenes/KVR.json";
        auto* flow = fe.world().Spawn<GameFlowService>("Flow");
        flow->enableStartSequence = false;
        flow->levelMap = map;
        progress = fe.world().Spawn<PlayerProgressService>("GlobalComponents");
        progress->DisableSaving = true;
        fe.world().Spawn<TimeTracker>("Tracker");
        // The first function accepts every path. The second notes the path and reports success
        // without building anything, so the game flow carries on as after a real load. It captures
        // this, so the fixture has to stay where it was constructed.
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  built.push_back(path);
                                                  return true;
                                              }});
        engine::GameObject* selectObject = fe.world().Create("LevelSelect");
        // Switched off before the component is added, so the controller is not active even for a
        // moment.
        selectObject->SetActive(false);
        levelSelect = selectObject->AddComponent<LevelSelectMandalaController>();
        loader = fe.world().Spawn<KVRSceneLoaderController>("Loader");
        loader->sceneList = chapter;
        launcher = fe.world().Spawn<LaunchLevelKVRButton>("Launch KVR");
        launcher->_levelController = levelSelect;
        launcher->_controller = loader;
        launcher->_loadLevelSequence = fe.Bookmark("load");
        launcher->_showResumeMenuSequence = fe.Bookmark("resume menu");
    }
    ~ChapterScene() {
        // The assets come from Object::Create rather than from the world, so the fixture destroys
        // them itself. The casts give the braced list one element type; two different pointer
        // types would not deduce.
        for (engine::Object* asset :
             {static_cast<engine::Object*>(chapter.Get()), static_cast<engine::Object*>(map.Get())})
            if (asset != nullptr) engine::Object::DestroyImmediate(asset);
    }

    // Appends an entry as if the chapter had been left at this checkpoint. The name has to equal
    // the scene list's name, "KVR", for the progress to count as the chapter's. No existing entry
    // is looked for, so call it once per scene.
    void SaveChapterAt(int checkpoint) {
        LevelProgress entry;
        entry.levelName = "KVR";
        entry.currentCheckpoint = checkpoint;
        progress->levelsInProgress.push_back(entry);
    }
};

TEST(LaunchLevelKVRButton, TheResumeSwitchAndTheChaptersProgressChooseTheBookmarkAndTheDisablersFate) {
    // All six pairs of switch and progress. Progress changes the outcome for Default only, and the
    // disabler's object stays shown exactly in the rows that play "load".
    const struct {
        Switch resume;
        bool hasProgress;
        const char* plays;
        bool disablerShown;
    } rows[] = {
        {Switch::Default, false, "load", true},       {Switch::Default, true, "resume menu", false},
        {Switch::Force, false, "resume menu", false}, {Switch::Force, true, "resume menu", false},
        {Switch::Disable, false, "load", true},       {Switch::Disable, true, "load", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(kSwitchNames[static_cast<int>(row.resume)]) +
                     (row.hasProgress ? " with progress" : " without progress"));
        // A new scene for each row, so no progress entry or played bookmark carries over.
        ChapterScene c;
        c.levelSelect->shouldResumeLevels = row.resume;
        if (row.hasProgress) c.SaveChapterAt(1);
        engine::GameObject* newcomers = c.fe.world().Create("New To KVR");
        // The disabler gets its two references while its object is off, so its start-up finds them
        // set once the object is switched on.
        newcomers->SetActive(false);
        auto* disabler = newcomers->AddComponent<KVRHasProgressDisabler>();
        disabler->_levelController = c.levelSelect;
        disabler->_controller = c.loader;
        newcomers->SetActive(true);
        c.fe.world().Step();
        EXPECT_EQ(newcomers->activeSelf(), row.disablerShown);

        c.launcher->OnTap();
        // Compares the whole log, so a tap that played both bookmarks, or one of them twice, would
        // fail too.
        EXPECT_EQ(c.fe.log.Plays(), (Names{row.plays}));
    }
}

TEST(KVRSceneLoaderController, LoadStartsTheChapterAfreshAndResumeGoesBackToItsCheckpoint) {
    {
        ChapterScene c;
        // With no saved entry, loading makes KVR the current level at checkpoint 1, within the
        // call itself.
        c.loader->LoadSceneList();
        EXPECT_EQ(c.progress->currentLevel, "KVR");
        EXPECT_EQ(c.progress->currentCheckpoint, 1);
        // Thirty frames of 0.125 s give the flow 3.75 s of game time to reach the loading scene.
        c.fe.world().Step(30);
        EXPECT_TRUE(LoadedThroughTheLoadingScene(c.built));
    }
    {
        ChapterScene c;
        // Checkpoint 3 differs from the 1 of a fresh start, so a resume that began the chapter
        // again would show.
        c.SaveChapterAt(3);
        c.loader->ResumeSceneList();
        EXPECT_EQ(c.progress->currentCheckpoint, 3);
        c.fe.world().Step(30);
        EXPECT_TRUE(LoadedThroughTheLoadingScene(c.built));
    }
    {
        ChapterScene c;
        c.loader->sceneList = {};
        // Announced before the call, since the error is logged during it. The empty level name
        // afterwards shows that the loader stopped before touching the progress.
        c.fe.world().log().ExpectError("LoadSceneList: no scene list is set");
        c.loader->LoadSceneList();
        EXPECT_TRUE(c.progress->currentLevel.empty());
    }
}

}  // namespace
