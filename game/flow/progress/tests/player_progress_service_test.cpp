/*
 * Exercises the service that keeps a player's level record (completed, unlocked and in-progress
 * levels) and the counters of repeated completions. Tests change the record through the service's
 * methods or public fields, then look at memory, the JSON text, the saves recorded by the slot
 * store and the files. Where the record goes depends on the set-up: with AddCloud it lands in slot
 * 0, without it in a local JSON file, while the counters have their own file in both cases. A test
 * that inspects slots must therefore call AddCloud before the step that saves.
 */
#include "game/flow/progress/player_progress_service.h"

#include <gtest/gtest.h>

#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/progress/tests/progress_fixture.h"
#include "game/flow/saves/cloud_storage_plugin_callbacks.h"
#include "game/flow/saves/social_gaming_network.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "game/front-end/mandala/mandala_serializer.h"
#include "game/logic/save_service.h"
#include "qn-common/Achievements/achievements_service.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"
#include "testkit/game/recording_achievements.h"
#include "testkit/game/recording_plenvo_sdk.h"

namespace {

using progress::World;
using Strings = std::vector<std::string>;

// The World base is constructed before this member's initialiser runs, so the game types, level
// map and flow service are in place when the progress service is spawned. The object name matters
// too: the storage-order test finds this object by "GlobalComponents" to add components to it.
struct Progress : World {
    PlayerProgressService* service = world.Spawn<PlayerProgressService>("GlobalComponents");

    static std::string Resume(const std::string& scene) {
        return GameLogic::SaveService::GetSaveLocationForScene(scene, "SaveResume");
    }
    // Returns void because ASSERT_TRUE leaves the function with a bare return. A failed write ends
    // this helper but not the test that called it.
    static void WriteResume(const SceneList* list) {
        for (const std::string& scene : list->scenes)
            ASSERT_TRUE(engine::File::WriteAllText(Resume(scene), "{}"));
    }
    // True as soon as one scene of the level has a resume file, so a false result means that the
    // whole level has been cleared, not just its first scene.
    static bool AnyResume(const SceneList* list) {
        for (const std::string& scene : list->scenes)
            if (engine::File::Exists(Resume(scene))) return true;
        return false;
    }
};

constexpr const char* kEmptyRecord =
    R"({"lastCompletedLevel":"","currentLevel":"","lastUnlockedLevel":"","completedLevels":[],"unlockedLevels":[],"levelsInProgress":[]})";

TEST(PlayerProgressJson, WritesExactlyTheSixMembersCompact) {
    Progress p;
    EXPECT_EQ(p.service->ToJson(), kEmptyRecord);
    // Checks the constant itself, so an accidental edit to the expected text shows up here as well
    // as in the comparison above.
    EXPECT_EQ(std::string(kEmptyRecord).size(), 129u);
    p.service->levelsInProgress.push_back({"L2", 1, 3});
    EXPECT_NE(p.service->ToJson().find(
                  R"("levelsInProgress":[{"levelName":"L2","currentSceneIndex":1,"currentCheckpoint":3}])"),
              std::string::npos);
    // The checkpoint stored in a level's entry (3) and the service's running checkpoint (1) are
    // separate values; adding an entry does not move the running one.
    EXPECT_EQ(p.service->currentCheckpoint, 1);
}

TEST(PlayerProgressJson, ReadingOverwritesOnlyThePresentMembersAndFixesTheLastNames) {
    Progress p;
    p.service->levelsInProgress.push_back({"L2", 1, 3});
    p.service->currentLevel = "L2";
    // Three cases in one text: lastUnlockedLevel is present but empty, lastCompletedLevel is
    // absent, and "future" is a member the service does not know. Both last names are filled from
    // the end of their lists, giving "B" and "A", and the unknown member is ignored.
    ASSERT_TRUE(p.service->SetPlayerProgressFromJson(
        R"({"unlockedLevels":["A","B"],"lastUnlockedLevel":"","completedLevels":["A"],"future":{"x":1}})"));
    EXPECT_EQ(p.service->unlockedLevels, (Strings{"A", "B"}));
    EXPECT_EQ(p.service->lastUnlockedLevel, "B");
    EXPECT_EQ(p.service->lastCompletedLevel, "A");
    // currentLevel and levelsInProgress are not in the text, so the values set before the read
    // survive.
    EXPECT_EQ(p.service->currentLevel, "L2");
    ASSERT_EQ(p.service->levelsInProgress.size(), 1u);
    EXPECT_EQ(p.service->levelsInProgress[0].currentCheckpoint, 3);

    // A record read back gives the same text.
    const std::string text = p.service->ToJson();
    // A second service starts with an empty record, so equal text can only come from what was
    // read.
    auto* other = p.world.Spawn<PlayerProgressService>("Other");
    ASSERT_TRUE(other->SetPlayerProgressFromJson(text));
    EXPECT_EQ(other->ToJson(), text);
}

TEST(PlayerProgress, CompletingTheFirstLevelUnlocksTheNextOnceAndReportsEveryTime) {
    Progress p;
    testkit::InstalledPlenvoSdk plenvo;
    auto slots = p.AddCloud();
    auto* achievements = p.world.Spawn<QNCommon::AchievementsService>("Achievements");
    auto reported = testkit::RecordAchievements(*achievements, {"L1", "L2"});
    p.service->UnlockLevel(p.l1);
    p.service->StartLevel(p.l1);
    // Moved away from 1 so that the reset made by CompleteLevel can be seen.
    p.service->currentCheckpoint = 4;
    Progress::WriteResume(p.l1);

    p.service->CompleteLevel(p.l1);
    EXPECT_EQ(p.service->completedLevels, Strings{"L1"});
    EXPECT_EQ(p.service->unlockedLevels, (Strings{"L1", "L2"}));
    EXPECT_EQ(p.service->lastUnlockedLevel, "L2");
    EXPECT_EQ(p.service->lastCompletedLevel, "L1");
    EXPECT_EQ(p.service->currentLevel, "");
    EXPECT_FALSE(p.service->HasLevelProgress(p.l1));
    EXPECT_FALSE(Progress::AnyResume(p.l1));
    EXPECT_EQ(p.service->currentCheckpoint, 1);
    const std::string checkpoint =
        R"(game.inGame.ProgressCheckpointComplete {"checkpointNumber":1.0,"checkpointName":"L1_Completed","checkpointType":"LEVEL","checkpointDesc":""})";
    ASSERT_FALSE(plenvo.events().empty());
    EXPECT_EQ(plenvo.events().back(), checkpoint);
    EXPECT_EQ(reported->reported, Strings{"ach_L1"});
    // One save in total: unlocking and starting the level wrote nothing to the slot, and
    // CompleteLevel wrote once.
    ASSERT_EQ(slots->saves.size(), 1u);

    // Repeating a completion must not add "L1" or "L2" to the lists again, yet the analytics
    // event, the achievement report and the save happen a second time.
    p.service->CompleteLevel(p.l1);
    EXPECT_EQ(p.service->completedLevels, Strings{"L1"});
    EXPECT_EQ(p.service->unlockedLevels, (Strings{"L1", "L2"}));
    EXPECT_EQ(plenvo.events().back(), checkpoint);
    EXPECT_EQ(plenvo.events().size(), 6u);
    EXPECT_EQ(reported->reported, (Strings{"ach_L1", "ach_L1"}));
    EXPECT_EQ(slots->saves.size(), 2u);
}

TEST(PlayerProgress, TheLastMainLevelAndAnAdditionalLevelUnlockNothing) {
    Progress p;
    p.AddCloud();
    // L3 ends the main list and X1 is only in the additional list, so neither has a next main
    // level to unlock. Neither level was started first, so CompleteLevel does not need an
    // in-progress entry.
    for (SceneList* list : {p.l3, p.x1}) p.service->CompleteLevel(list);
    EXPECT_EQ(p.service->completedLevels, (Strings{"L3", "X1"}));
    EXPECT_TRUE(p.service->unlockedLevels.empty());
    EXPECT_EQ(p.service->lastUnlockedLevel, "");
}

TEST(PlayerProgress, AchievementsReportEveryCompletedLevelInOrderWhenTheServiceExists) {
    Progress p;
    p.service->completedLevels = {"L1", "Gone", "L2"};  // a key no list bears is passed over
    p.service->AwardAchievements();                     // no service: nothing, and no error
    auto* achievements = p.world.Spawn<QNCommon::AchievementsService>("Achievements");
    // "Gone" is given to the recorder as well, so its absence from the reports comes from the
    // missing scene list and not from a missing achievement.
    auto reported = testkit::RecordAchievements(*achievements, {"L1", "L2", "Gone"});
    p.service->AwardAchievements();
    EXPECT_EQ(reported->reported, (Strings{"ach_L1", "ach_L2"}));
}

// The splash and ending entries of the map are scene paths: a level that holds one is not completed.
TEST(PlayerProgress, ALevelHoldingTheSplashOrEndingSceneIsNeverACompletion) {
    Progress p;
    p.AddCloud();
    // The match is made on the scenes a level holds, and additional levels are covered too.
    // CompleteLevel then clears currentLevel but leaves the completed list and lastCompletedLevel
    // alone.
    p.map->splashScreen = "s/X1a.json";
    p.service->lastCompletedLevel = "L1";
    p.service->currentLevel = "X1";
    p.service->CompleteLevel(p.x1);
    EXPECT_TRUE(p.service->completedLevels.empty());
    EXPECT_EQ(p.service->lastCompletedLevel, "L1");
    EXPECT_EQ(p.service->currentLevel, "");
    // Cleared so that only the ending scene can block the next completion.
    p.map->splashScreen = "";
    p.map->endingScene = "s/L3a.json";
    p.service->CompleteLevel(p.l3);
    EXPECT_TRUE(p.service->completedLevels.empty());
    // L2 holds neither special scene and completes normally, which shows that the block applies
    // per level and does not stay in force.
    p.service->CompleteLevel(p.l2);
    EXPECT_EQ(p.service->completedLevels, Strings{"L2"});
}

TEST(PlayerProgress, StartingALevelTwiceLeavesOneFreshEntryAndNoResumeFiles) {
    Progress p;
    Progress::WriteResume(p.l2);
    // Stale state from an earlier run: scene 2, checkpoint 5, with resume files on disk. Starting
    // the level has to replace this entry rather than add one beside it, and begin at scene 0,
    // checkpoint 1.
    p.service->levelsInProgress.push_back({"L2", 2, 5});
    p.service->currentCheckpoint = 5;
    p.service->StartLevel(p.l2);
    p.service->CompleteScene(p.l2, 0);
    Progress::WriteResume(p.l2);
    p.service->StartLevel(p.l2);
    ASSERT_EQ(p.service->levelsInProgress.size(), 1u);
    EXPECT_EQ(p.service->levelsInProgress[0].currentSceneIndex, 0);
    EXPECT_EQ(p.service->levelsInProgress[0].currentCheckpoint, 1);
    EXPECT_EQ(p.service->currentLevel, "L2");
    EXPECT_FALSE(Progress::AnyResume(p.l2));
}

TEST(PlayerProgress, DebugCompletionsFollowTheMapOrder) {
    Progress p;
    p.service->levelsInProgress.push_back({"L1", 0, 1});
    p.service->currentLevel = "L1";
    // The target itself is unlocked but not completed: up to L3 means L1 and L2 are completed and
    // L1 to L3 unlocked. The in-progress entry and the current level go as well.
    p.service->CompleteUpToLevel(p.l3);
    EXPECT_EQ(p.service->completedLevels, (Strings{"L1", "L2"}));
    EXPECT_EQ(p.service->unlockedLevels, (Strings{"L1", "L2", "L3"}));
    EXPECT_TRUE(p.service->levelsInProgress.empty());
    EXPECT_EQ(p.service->lastCompletedLevel, "L2");
    EXPECT_EQ(p.service->lastUnlockedLevel, "L3");
    EXPECT_EQ(p.service->currentLevel, "");

    // Set back from "L2" to show that CompleteAllLevels fills the list without touching
    // lastCompletedLevel, unlike CompleteUpToLevel.
    p.service->lastCompletedLevel = "L1";
    p.service->CompleteAllLevels();
    EXPECT_EQ(p.service->completedLevels, (Strings{"L1", "L2", "L3"}));
    EXPECT_EQ(p.service->lastCompletedLevel, "L1");
    // Empties the unlocked list first, so the order seen afterwards comes from UnlockAllLevels. X1
    // is missing from the result because it is not among the main scene lists.
    p.service->LockAllLevels();
    p.service->UnlockAllLevels();
    EXPECT_EQ(p.service->unlockedLevels, (Strings{"L1", "L2", "L3"}));
    EXPECT_EQ(p.service->lastUnlockedLevel, "L3");
}

TEST(PlayerProgress, CountersLiveInTheirStoreUnderTheirKeys) {
    Progress p;
    EXPECT_EQ(p.service->GetNumTimesLevelHasBeenFinished("L1"), 0);
    EXPECT_EQ(p.service->GetNumTimesChunkHasBeenFinished("L1", "Gate"), 0);
    // The setters and the stored keys say Completed while the getters say Finished, but both
    // address the same value. Changing a key's text would orphan the counts in existing files.
    p.service->SetNumTimesLevelHasBeenCompleted("L1", 2);
    p.service->SetNumTimesChunkHasBeenCompleted("L1", "Gate", 3);
    const PersistentData& store = p.service->repeatedCompletionData();
    EXPECT_EQ(store.fileName(), "VarrowRepeatedCompletionData");
    EXPECT_EQ(store.GetInt("NumTimesLevelHasBeenCompleted_L1", 0), 2);
    EXPECT_EQ(store.GetInt("NumTimesChunkHasBeenCompleted_L1_Gate", 0), 3);
    EXPECT_EQ(p.service->GetNumTimesChunkHasBeenFinished("L1", "Gate"), 3);
}

TEST(PlayerProgress, ResetProgressLeavesAnEmptyRecordInSlotZeroAndWantsNoUpload) {
    Progress p;
    auto slots = p.AddCloud();
    p.service->CompleteUpToLevel(p.l3);
    p.service->SetNumTimesLevelHasBeenCompleted("L1", 2);
    p.service->ResetProgress(false);
    // CompleteUpToLevel does not save, so the single entry is the one written by the reset.
    ASSERT_EQ(slots->saves.size(), 1u);
    EXPECT_EQ(slots->saves[0].text, kEmptyRecord);
    EXPECT_FALSE(p.service->playerProgressCloudSync->WantsToSaveToCloud());
    PersistentData counters("VarrowRepeatedCompletionData");
    counters.Load();
    EXPECT_EQ(counters.intDictionary().Count(), 0);
    // Loading a missing file leaves a new store empty, so the zero count above would also hold
    // with no file. This line shows that an empty store really was written.
    EXPECT_TRUE(engine::File::Exists(counters.GetFileLocation()));
}

TEST(PlayerProgress, WithSavingDisabledNothingIsWrittenAndMemoryChangesStay) {
    Progress p;
    auto slots = p.AddCloud();
    // Must be set before CompleteLevel, which saves by itself. The explicit save below asks for an
    // upload, and even that request is dropped.
    p.service->DisableSaving = true;
    p.service->CompleteLevel(p.l1);
    p.service->SavePlayerProgress(true);
    EXPECT_EQ(p.service->completedLevels, Strings{"L1"});
    EXPECT_TRUE(slots->saves.empty());
    EXPECT_FALSE(engine::File::Exists(MandalaSerializer::GetSavePath()));
    EXPECT_FALSE(engine::File::Exists(p.service->repeatedCompletionData().GetFileLocation()));
    EXPECT_FALSE(p.service->playerProgressCloudSync->WantsToSaveToCloud());
}

TEST(PlayerProgressStorage, ASaveWritesTheCheckpointSlotMandalasCountersThenWantsTheUpload) {
    Progress p;
    auto slots = p.AddCloud();
    p.service->StartLevel(p.l2);
    // The active scene belongs to L2, so the save copies the running checkpoint 3 into L2's entry.
    // The entry's scene index stays 0, because being in a scene does not advance it.
    World::InScene("s/L2b.json");
    p.service->currentCheckpoint = 3;
    // The upload is wanted only where there is a gaming network to send it.
    engine::GameObject* global = engine::GameObject::Find("GlobalComponents");
    global->AddComponent<CloudStoragePluginCallbacks>();
    global->AddComponent<SocialGamingNetwork>();
    // Taken before the hook is installed, so the hook can pick the counters file out of the other
    // paths it is told about.
    const std::string counters = p.service->repeatedCompletionData().GetFileLocation();
    std::vector<std::string> order;
    const auto mandalas = [] {
        return engine::File::Exists(MandalaSerializer::GetSavePath()) ? "written" : "not written";
    };
    // Runs inside the slot's Save and notes whether the mandala file exists at that moment.
    // Together with the file hook it turns the order of the writes into text that can be compared.
    slots->onSave = [&] { order.push_back(std::string("slot, mandalas ") + mandalas()); };
    engine::File::SetStepHookForTests([&](engine::FileStep step, const std::string& path) {
        // The rename is the step at which the counters file gets its final name, so this entry is
        // added once per completed write and not for the temporary file.
        if (step == engine::FileStep::Renamed && path == counters)
            order.push_back(
                std::string("counters, mandalas ") + mandalas() + ", upload " +
                (p.service->playerProgressCloudSync->WantsToSaveToCloud() ? "wanted" : "not yet"));
        return true;
    });
    p.service->SavePlayerProgress(true);
    // The hook refers to this test's locals and must not outlive them.
    engine::File::ResetForTests();
    EXPECT_EQ(order, (Strings{"slot, mandalas not written", "counters, mandalas written, upload not yet"}));
    EXPECT_TRUE(p.service->playerProgressCloudSync->WantsToSaveToCloud());
    ASSERT_EQ(slots->saves.size(), 1u);
    const auto& save = slots->saves[0];
    EXPECT_EQ(save.index, 0);
    EXPECT_FALSE(save.hasCallback);
    // The slot save stays local even though an upload was asked for. The wish to upload is held
    // separately by playerProgressCloudSync and is raised only after the local writes.
    EXPECT_TRUE(save.saveLocallyOnly);
    EXPECT_EQ(save.text, p.service->ToJson());
    EXPECT_NE(save.text.find(R"({"levelName":"L2","currentSceneIndex":0,"currentCheckpoint":3})"),
              std::string::npos);
    EXPECT_EQ(MandalaSerializer::GetSavePath(),
              engine::Path::Combine(PersistentData::GetSaveFolder(), "mandala_history.json"));
    // With no mandalas drawn the file is still written, holding two empty arrays.
    EXPECT_EQ(World::Read(MandalaSerializer::GetSavePath()), std::string(R"({"_keys":[],"_values":[]})"));
    // The local record file is the road taken without a cloud service; with one, the record goes
    // to the slot alone.
    EXPECT_FALSE(engine::File::Exists(PlayerProgressService::GetFileLocation()));
}

TEST(PlayerProgressStorage, WithoutACloudServiceTheRecordGoesToTheLocalFileInANewFolder) {
    Progress p;
    p.service->UnlockLevel(p.l1);
    EXPECT_FALSE(engine::File::Exists(PersistentData::GetSaveFolder()));
    // PersistentData::Save fails when its folder is missing, so this save has to create the folder
    // before it reaches the counters. The check on the counters file below depends on that order.
    p.service->SavePlayerProgress(false);
    EXPECT_EQ(PlayerProgressService::GetFileLocation(),
              engine::Path::Combine(PersistentData::GetSaveFolder(), "PLAYER_PROGRESS.json"));
    EXPECT_EQ(World::Read(PlayerProgressService::GetFileLocation()), p.service->ToJson());
    EXPECT_TRUE(engine::File::Exists(p.service->repeatedCompletionData().GetFileLocation()));

    // A separate service with an empty record, so the unlocked level can only come from the local
    // file.
    auto* next = p.world.Spawn<PlayerProgressService>("Next");
    next->LoadPlayerProgress();
    EXPECT_EQ(next->unlockedLevels, Strings{"L1"});
    EXPECT_TRUE(next->LoadedPlayerProgress);
}

TEST(PlayerProgressStorage, LoadReadsCountersMandalasThenSlotZero) {
    Progress p;
    World::SaveFolder();
    PersistentData counters("VarrowRepeatedCompletionData");
    counters.SetInt("NumTimesLevelHasBeenCompleted_L1", 4);
    ASSERT_TRUE(counters.Save());
    ASSERT_TRUE(engine::File::WriteAllText(MandalaSerializer::GetSavePath(),
                                           R"({"_keys":["L1"],"_values":[{"points":[]}]})"));
    // Left in the shared mandala collection as if by another account. Loading has to replace the
    // collection, not merge into it, or one player's mandalas would show up for the next.
    MandalaController::GetSavedMandalas().Set("Other account", {});
    auto slots = p.AddCloud();
    p.service->completedLevels = {"Kept"};
    p.service->LoadPlayerProgress();  // slot 0 empty: the record stays, the load still counts
    EXPECT_TRUE(p.service->LoadedPlayerProgress);
    EXPECT_EQ(p.service->completedLevels, Strings{"Kept"});
    EXPECT_EQ(p.service->GetNumTimesLevelHasBeenFinished("L1"), 4);
    EXPECT_TRUE(MandalaController::GetSavedMandalas().ContainsKey("L1"));  // read from the mandala file
    EXPECT_FALSE(MandalaController::GetSavedMandalas().ContainsKey("Other account"));

    // Neither last name is in the text, so both are derived from the ends of the lists: "L2" and
    // "L3".
    slots->SetSlot0Text(R"({"completedLevels":["L1","L2"],"unlockedLevels":["L1","L2","L3"]})");
    p.service->LoadPlayerProgress();
    EXPECT_EQ(p.service->completedLevels, (Strings{"L1", "L2"}));
    EXPECT_EQ(p.service->lastCompletedLevel, "L2");
    EXPECT_EQ(p.service->lastUnlockedLevel, "L3");
}

TEST(PlayerProgressStorage, LosingFocusSavesWithoutUploadOnlyWhileAProfileIsSignedIn) {
    Progress p;
    auto slots = p.AddCloud();
    // Nobody is signed in yet, so losing focus writes nothing.
    p.service->OnApplicationFocus(false);
    EXPECT_TRUE(slots->saves.empty());
    TavikCommon::PlenvoGames::PlenvoProfileHandler::SetAuthenticated(true);
    // Gaining focus does not save even when signed in; only the loss that follows does.
    p.service->OnApplicationFocus(true);
    EXPECT_TRUE(slots->saves.empty());
    p.service->OnApplicationFocus(false);
    EXPECT_EQ(slots->saves.size(), 1u);
    EXPECT_FALSE(p.service->playerProgressCloudSync->WantsToSaveToCloud());
}

}  // namespace
