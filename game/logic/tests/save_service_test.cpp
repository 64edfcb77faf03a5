/*
 * Plays a small two-checkpoint scene, saves what its recorder holds, and loads that text into
 * fresh scenes, either intact or altered by string replacement, to see what is replayed, kept or
 * deleted. Firing a trigger puts it in the recorder's scratch history, and the next world step
 * commits it at the checkpoint it reached, so the save cases rely on the order fire, step, save.
 * Later cases bypass the file: they hand recordings straight to the static replay calls or play
 * through to a chosen node. Expected errors are registered with the world's log before the call
 * that logs them.
 */
#include "game/logic/save_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "game/boot/game_types.h"
#include "game/flow/boot/scene_start.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/logic/game_start_node.h"
#include "game/logic/logic_player.h"
#include "testkit/game/resume_scene.h"

namespace {

using resumetest::Action;
using resumetest::ResumeScene;
using Strings = std::vector<std::string>;

/// Two checkpoints: trigger A reaches "cp-a", then trigger B reaches "cp-b".
struct Level : ResumeScene {
    // The constructor fills all four pointers, so they are usable as soon as a Level is declared.
    GameLogic::Trigger* a = nullptr;
    GameLogic::Trigger* b = nullptr;
    GameLogic::CheckpointNode* cpA = nullptr;
    GameLogic::CheckpointNode* cpB = nullptr;

    // Nodes are added from top to bottom: trigger A, cp-a, trigger B, cp-b. The play-through test
    // depends on this order, because it fires the triggers that lie above its target. Begin comes
    // last, once the graph is complete.
    explicit Level(const char* appVersion = "1.0.0") : ResumeScene(appVersion) {
        a = AddTrigger("A");
        b = AddTrigger("B");
        AddTriggerNode(a);
        cpA = AddCheckpoint("cp-a");
        AddTriggerNode(b);
        cpB = AddCheckpoint("cp-b");
        Begin();
    }
    /// How often the probe of that name began.
    int Begins(const std::string& probe) {
        // The graph mixes probes with trigger and checkpoint nodes, so the cast picks out the
        // probes and the first one with the name wins.
        for (const auto& node : graph->nodes)
            if (auto* live = dynamic_cast<logictest::ProbeNode*>(node.Get());
                live != nullptr && live->name == probe)
                return live->begins;
        // A mistyped name fails the test here, and -1 cannot pass for a real count, which starts
        // at 0.
        ADD_FAILURE() << "no probe " << probe;
        return -1;
    }
};

/// What a player's first visit leaves: A fired and committed, then B fired and not committed.
std::string FirstVisitFile() {
    // The step between the two fires is what separates them. It commits A together with cp-a,
    // while B is still in the scratch history when Save runs, so the text holds trg-A and cp-a but
    // no trace of B. Callers receive the text rather than the file and write it again once their
    // own Level exists.
    Level level;
    ResumeScene::Fire(level.a);
    level.world.Step();
    ResumeScene::Fire(level.b);
    level.save->Save();
    return ResumeScene::ReadResume();
}

// Replaces the first "1.0.0", five characters long, which in a saved file is the value of
// BundleVersion. The text has to contain it, since replace throws std::out_of_range when find
// returns npos. The parameter is a copy, so one recorded file can serve many cases.
std::string WithVersion(std::string text, const std::string& version) {
    text.replace(text.find("1.0.0"), 5, version);
    return text;
}

TEST(SaveService, SavesTheCommittedHistoryAndAResumeReplaysItToTheCheckpoint) {
    const std::string file = FirstVisitFile();
    // The text is pinned to the byte, trailing commas included. The same string is loaded below,
    // so the reader has to accept those commas as well.
    EXPECT_EQ(file,
              "{\"BundleVersion\": \"1.0.0\",\n"
              "\"Scene\": \"Level\",\n"
              "\"CheckpointData\": \"cp-a\",\n"
              "\"TriggerData\": [ { \"path\": \" (A)\",\"id\": \"trg-A\",\"action\": \"On\", }],\n"
              "\"NodeData\": [ { \"path\": \"Main (A)\",\"id\": \"node-A\", },\n"
              "{ \"path\": \"Main (A)\",\"id\": \"node-A-probe\", }],\n"
              "}");

    Level level;
    ResumeScene::WriteResume(file);
    // Set beforehand so that the check further down shows Load clearing it.
    level.save->needsToPlayPostTitleSequence = true;
    level.save->Load();
    EXPECT_TRUE(level.a->triggered);
    EXPECT_FALSE(level.b->triggered);
    EXPECT_EQ(level.Begins("A"), 1) << "replayed once as a node, not played again by the trigger";
    EXPECT_EQ(level.cpA->status, GameLogic::Node::Status::Finish);
    EXPECT_EQ(level.cpB->status, GameLogic::Node::Status::Idle);
    EXPECT_FALSE(GameStart::FASTFORWARD);
    EXPECT_FALSE(level.save->needsToPlayPostTitleSequence);
    // Replayed events land in the scratch history, as if they had just been fired, and nothing
    // counts as committed yet. That is why the Save below leaves the file alone, and why the next
    // checkpoint can write A and B together.
    EXPECT_TRUE(level.recorder().safeTriggerHistory().empty());
    EXPECT_EQ(level.recorder().scratchTriggerHistory().size(), 1u);
    EXPECT_TRUE(level.recorder().checkpoints()[0].hasBeenSaved);

    // Left again before the next checkpoint: the file stays as it was.
    level.save->Save();
    EXPECT_EQ(ResumeScene::ReadResume(), file);
    // The next checkpoint commits the replayed events with the new ones.
    ResumeScene::Fire(level.b);
    level.world.Step();
    level.save->Save();
    EXPECT_NE(ResumeScene::ReadResume().find("\"CheckpointData\": \"cp-b\""), std::string::npos);
    // Without the replayed events in the recorder, this second file would hold B alone and a later
    // resume would lose the first part of the level.
    EXPECT_NE(ResumeScene::ReadResume().find("trg-A"), std::string::npos);
}

TEST(SaveService, SavesNothingWithoutACommitOrWhenDisabled) {
    Level level;
    // This marker is not a valid resume file, so a Load that did read it would log an error and
    // delete it, as the damaged-file test shows.
    ResumeScene::WriteResume("older");
    ResumeScene::Fire(level.a);  // reached, not yet committed
    level.save->Save();
    EXPECT_EQ(ResumeScene::ReadResume(), "older");
    level.world.Step();
    // The step has just committed A, so there is now something to write and the flag is the one
    // thing holding Save back.
    level.save->isEnabled = false;
    level.save->Save();
    EXPECT_EQ(ResumeScene::ReadResume(), "older");
    level.save->Load();
    EXPECT_EQ(ResumeScene::ReadResume(), "older");
    // A was fired by hand above, so its flag proves nothing about Load. A second begin of its
    // probe would be the sign of a replay.
    EXPECT_FALSE(level.a->triggered && level.Begins("A") > 1);
}

TEST(SaveService, VersionsDecideWhetherAFileIsReplayed) {
    const std::string file = FirstVisitFile();
    // A saved version equal to or above the app's is replayed, and a lower one is deleted. A part
    // that is left out ranks below a zero: app 1.2 accepts a saved 1.2.0, but app 1.2.0 rejects a
    // saved 1.2. The format takes two to four numeric parts, so "1" and "1.2.3.4.5" fail, as does
    // 99999999999, which is beyond a 32-bit integer.
    const struct {
        const char* app;
        const char* saved;
        bool replayed;
        // In these rows the file survives exactly when it is replayed.
        bool kept;
        // Null means that Load logs no error, which covers both a replay and the quiet deletion of
        // an older file.
        const char* error;
    } cases[] = {
        {"1.0.0", "1.0.0", true, true, nullptr},
        {"1.0.0", "1.0.0.1", true, true, nullptr},
        {"1.0.0", "2.0", true, true, nullptr},
        {"1.2", "1.2.0", true, true, nullptr},
        {"1.2.0", "1.2", false, false, nullptr},  // older: deleted without a line
        {"1.0.0", "0.9.9", false, false, nullptr},
        {"1.0.0", "1.x", false, false, "Found saved data with invalid bundle version format."},
        {"1.0.0", "1", false, false, "Found saved data with invalid bundle version format."},
        {"1.0.0", "1.2.3.4.5", false, false, "Found saved data with invalid bundle version format."},
        {"1.0.0", "1.99999999999", false, false, "Found saved data with invalid bundle version format."},
        {"", "1.0.0", false, false, "The app's own bundle version '' does not parse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " reading " + c.saved);
        // The empty string in the table stands for an app without a version, which the scene takes
        // as a null pointer.
        Level level(*c.app == '\0' ? nullptr : c.app);
        if (*c.app == '\0') level.world.log().ExpectError("is missing");
        if (c.error != nullptr) level.world.log().ExpectError(c.error);
        // Only the version differs from a good file, so the outcome of each row hangs on the
        // comparison alone.
        ResumeScene::WriteResume(WithVersion(file, c.saved));
        level.save->Load();
        EXPECT_EQ(level.a->triggered, c.replayed);
        EXPECT_EQ(engine::File::Exists(ResumeScene::ResumePath()), c.kept);
        // Counting by tag keeps the check narrow: the row without an app version expects two texts
        // in the log, yet one line with this tag.
        EXPECT_EQ(level.world.log().Count(engine::LogLevel::Error, "SaveResume"), c.error != nullptr ? 1 : 0);
    }
}

TEST(SaveService, ADamagedFileIsOneErrorLineAndAFreshStartTouchingNothingElse) {
    const std::string file = FirstVisitFile();
    // Each row breaks the file in a different way. Where the text is written by hand, the version
    // is a matching 1.0.0, so it is not the version that causes the rejection. The byte C3 opens a
    // two-byte UTF-8 sequence that the closing quote then breaks off. The 600 brackets are
    // balanced, so that row fails on its depth and not on its syntax.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated", file.substr(0, file.size() / 2)},
        {"not an object", "[\"trg-A\"]"},
        {"trigger data as text", "{\"BundleVersion\": \"1.0.0\", \"TriggerData\": \"trg-A\"}"},
        {"an entry that is not an object", "{\"BundleVersion\": \"1.0.0\", \"NodeData\": [\"node-A\"]}"},
        {"not UTF-8", WithVersion(file, "1.0.0\xC3")},
        {"too deep", "{\"BundleVersion\": \"1.0.0\", \"NodeData\": " + std::string(600, '[') +
                         std::string(600, ']') + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        // The progress record is a bystander: its value of 4 has to come through the failed load
        // unchanged.
        auto* progress = level.world.Spawn<PlayerProgressService>("Progress");
        progress->currentCheckpoint = 4;
        // A good file for another scene lies beside the damaged one, to show that the deletion
        // reaches no further than the active scene's file.
        ResumeScene::WriteResume(file, "scenes/Other.json");
        ResumeScene::WriteResume(c.text);
        level.world.log().ExpectError("SaveResume");
        level.save->needsToPlayPostTitleSequence = true;
        level.save->Load();
        // Counted without a tag, so a second error from the parser or the file layer would fail
        // the test too.
        EXPECT_EQ(level.world.log().Count(engine::LogLevel::Error), 1);
        EXPECT_NE(level.world.log().Messages(engine::LogLevel::Error)[0].find(ResumeScene::ResumePath()),
                  std::string::npos);
        EXPECT_FALSE(engine::File::Exists(ResumeScene::ResumePath()));
        EXPECT_EQ(ResumeScene::ReadResume("scenes/Other.json"), file);
        EXPECT_EQ(progress->currentCheckpoint, 4);
        EXPECT_FALSE(level.a->triggered);
        EXPECT_EQ(level.cpA->status, GameLogic::Node::Status::Idle);
        // A successful load clears this flag. Here it stays set, because the level starts from the
        // beginning.
        EXPECT_TRUE(level.save->needsToPlayPostTitleSequence);
        EXPECT_FALSE(GameStart::FASTFORWARD);
        EXPECT_TRUE(level.recorder().scratchTriggerHistory().empty());
    }
}

TEST(SaveService, AFileThatCannotBeReadStaysAndAStrayTemporaryIsNeverRead) {
    const std::string file = FirstVisitFile();
    {
        // A folder where the file should be: reading fails with the file layer's line, nothing is deleted.
        Level level;
        engine::File::CreateDirectory(ResumeScene::ResumePath());
        level.world.log().AllowError(ResumeScene::ResumePath());
        level.save->Load();
        EXPECT_TRUE(engine::File::DirectoryExists(ResumeScene::ResumePath()));
        // The service adds no line of its own to the one from the file layer.
        EXPECT_EQ(level.world.log().Count(engine::LogLevel::Error, "SaveResume"), 0);
    }
    {
        Level level;
        ResumeScene::WriteResume("{}", "scenes/Elsewhere.json");
        // The stray temporary holds a good history, so a Load that picked it up would trigger A.
        engine::File::WriteAllText(ResumeScene::ResumePath() + ".tmp-1-1", file);
        level.save->Load();
        EXPECT_FALSE(level.a->triggered);
    }
}

TEST(SaveService, AnUntrustedFileIsHeldToTheCriticalSets) {
    const std::string file = FirstVisitFile();
    {
        Level level;
        std::string bad = file;
        // The quotes belong to the match, which makes it 7 characters and ties it to the whole id.
        // Below they also keep "node-A" from matching the start of "node-A-probe".
        bad.replace(bad.find("\"trg-A\""), 7, "\"trg-gone\"");
        ResumeScene::WriteResume(bad);
        level.world.log().ExpectError(
            "Critical trigger doesn't exist in scene but it was saved before: trg-gone");
        level.world.log().ExpectError(
            "Integrity problem in triggers data. Restarting level from the beginning.");
        level.save->Load();
        // One unknown trigger rejects the whole file: the nodes it lists are not run either.
        EXPECT_FALSE(level.a->triggered);
        EXPECT_EQ(level.Begins("A"), 0);
        // Unlike a damaged file, one that fails the integrity check stays on disk.
        EXPECT_TRUE(engine::File::Exists(ResumeScene::ResumePath()));
    }
    {
        // A node id that names a task node outside the critical set is not run; an unknown checkpoint
        // is logged and the replay stands; an action that is neither On nor Off is skipped.
        Level level;
        auto* loose = level.Probe("Loose");
        std::string bad = file;
        bad.replace(bad.find("\"node-A\""), 8, "\"node-Loose\"");
        bad.replace(bad.find("\"cp-a\""), 6, "\"cp-gone\"");
        bad.replace(bad.find("\"On\""), 4, "\"Maybe\"");
        ResumeScene::WriteResume(bad);
        level.world.log().ExpectError(
            "Saved node is not critical in this scene and is not replayed: node-Loose");
        level.world.log().ExpectError("Unable to find checkpoint with Id: cp-gone");
        level.world.log().ExpectError("its action 'Maybe' is neither On nor Off");
        level.save->Load();
        EXPECT_EQ(loose->begins, 0);
        // Triggers and nodes are replayed from separate lists, so skipping A's entry does not keep
        // its probe from running.
        EXPECT_FALSE(level.a->triggered);
        EXPECT_EQ(level.Begins("A"), 1);  // the other node of the file ran
        EXPECT_EQ(level.recorder().scratchNodeHistory().size(), 1u);
        EXPECT_FALSE(level.save->needsToPlayPostTitleSequence);
    }
}

TEST(SaveService, AFailedWriteKeepsTheOlderFileByteForByteAndTheNextSaveSucceeds) {
    // Both steps come before the new file takes the place of the old one, so a failure at either
    // has to leave the old one whole.
    for (const engine::FileStep failAt :
         {engine::FileStep::TemporaryCreated, engine::FileStep::FlushedAndClosed}) {
        SCOPED_TRACE(engine::ToString(failAt));
        Level level;
        ResumeScene::WriteResume("older \xE2\x9C\x93");
        ResumeScene::Fire(level.a);
        level.world.Step();
        bool failed = false;
        // Returning false makes the step fail. The failed flag lets this happen once, so the
        // second Save goes through, and the path check leaves writes to other files alone.
        engine::File::SetStepHookForTests([&](engine::FileStep step, const std::string& path) {
            if (failed || step != failAt || path != ResumeScene::ResumePath()) return true;
            failed = true;
            return false;
        });
        level.world.log().ExpectError("The resume file could not be written; the older file is kept:");
        level.world.log().AllowError(ResumeScene::ResumePath());
        level.save->Save();
        EXPECT_TRUE(failed);
        EXPECT_EQ(ResumeScene::ReadResume(), "older \xE2\x9C\x93");
        // One file in the folder means the failed attempt left no temporary behind.
        EXPECT_EQ(engine::File::ListFiles(engine::Application::GetPersistentDataPath()).size(), 1u);
        // Nothing is fired in between: the failed Save must keep the committed history pending, or
        // this one would have nothing to write.
        level.save->Save();
        EXPECT_NE(ResumeScene::ReadResume().find("cp-a"), std::string::npos);
        // The hook captures locals of this round by reference, so it must not outlive the round.
        engine::File::ResetForTests();
    }
}

TEST(SaveService, TheFileLiesInThePersistentFolderWhateverTheScenePathHolds) {
    testkit::TestWorld world;
    const std::string folder = engine::Application::GetPersistentDataPath();
    // Separators in the scene path become underscores: "A/B/C" gives SaveResume_A_B_C.json. An
    // extension already in the path is kept, hence the double .json in the next check.
    EXPECT_EQ(GameLogic::SaveService::GetSaveLocationForScene("A/B/C", "SaveResume"),
              engine::Path::Combine(folder, "SaveResume_A_B_C.json"));
    EXPECT_EQ(GameLogic::SaveService::GetSaveLocationForScene("scenes/Sample.json", "SaveResume"),
              engine::Path::Combine(folder, "SaveResume_scenes_Sample.json.json"));
    // Whatever the path holds, the result has to lie directly in the folder. The directory is
    // compared rather than the full name, so the test does not fix how such paths are spelled.
    for (const char* path : {"../../etc/x", "..\\..\\x", "/abs/x", ".."}) {
        const std::string location = GameLogic::SaveService::GetSaveLocationForScene(path, "SaveResume");
        EXPECT_EQ(engine::Path::GetDirectoryName(location), folder) << path;
    }

    // The folder itself is made when missing.
    world.Create("Anything");
    // WriteFileToDisk takes no path and names the file after the active scene, so "x/y" ends up in
    // SaveResume_x_y.json.
    engine::SceneManager::GetActiveScene()->path = "x/y";
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(GameLogic::LogicRecorder::WriteFileToDisk("{}"));
    EXPECT_EQ(engine::File::ReadAllText(engine::Path::Combine(folder, "SaveResume_x_y.json")), "{}");
}

TEST(SaveService, RemovesOneScenesFilesOrEveryFileOfTheFolder) {
    resumetest::ResumeScene s;
    RegisterGameTypes();  // the progress record is saved
    auto* progress = s.world.Spawn<PlayerProgressService>("Progress");
    // Filled in so that the empty list at the end shows the record in memory being reset along
    // with the files.
    progress->unlockedLevels = {"L1"};
    auto* list = engine::Object::Create<SceneList>();
    list->scenes = {"s/A.json", "s/B.json"};
    // C is left out of the list, so it tests the removal of a single scene, and the list then
    // clears the other two.
    for (const char* scene : {"s/A.json", "s/B.json", "s/C.json"}) ResumeScene::WriteResume("{}", scene);
    GameLogic::SaveService::RemoveSaveDataForScene("s/C.json");
    EXPECT_FALSE(engine::File::Exists(ResumeScene::ResumePath("s/C.json")));
    EXPECT_TRUE(engine::File::Exists(ResumeScene::ResumePath("s/A.json")));
    GameLogic::SaveService::RemoveSaveDataForSceneList(list);
    EXPECT_TRUE(engine::File::ListFiles(engine::Application::GetPersistentDataPath()).empty());

    const std::string folder = engine::Application::GetPersistentDataPath();
    ResumeScene::WriteResume("{}", "s/A.json");
    // Neither a resume file nor JSON, yet it goes too: the deletion covers the folder's files
    // whatever their name, but does not descend into Inner.
    engine::File::WriteAllText(engine::Path::Combine(folder, "other.txt"), "x");
    const std::string inner = engine::Path::Combine(folder, "Inner");
    engine::File::CreateDirectory(inner);
    engine::File::WriteAllText(engine::Path::Combine(inner, "kept.json"), "x");
    GameLogic::SaveService::DeleteAllPersistentData();
    EXPECT_TRUE(engine::File::ListFiles(folder).empty());
    EXPECT_TRUE(engine::File::FileExists(engine::Path::Combine(inner, "kept.json")));
    EXPECT_TRUE(progress->unlockedLevels.empty());
    engine::Object::DestroyImmediate(list);
}

TEST(SaveService, WithoutAServiceEveryAccessSaysHowToMendIt) {
    // A bare world is used because the resume scene brings a save service with it.
    testkit::TestWorld world;
    world.log().ExpectError("SaveResume Trying to access SaveService but it is yet to be initialized!");
    world.log().ExpectError("SaveResume You probably need to add SaveService to your scene as a component!");
    EXPECT_FALSE(GameLogic::SaveService::Instance());
}

TEST(LogicPlayer, TriggerReplaySetsFlagsInOrderAndSkipsWhatTheSceneLacks) {
    Level level;
    auto* sensor = level.AddSensor(level.a, true);
    level.a->gameObject()->SetActive(false);  // inactive triggers of the active scene are found
    // The last entry for an id decides its flag: On, Off, On leaves A triggered. The unknown id in
    // the middle costs one error and the replay carries on, whereas the same id in a loaded file
    // rejects the whole file.
    const std::vector<GameLogic::TriggerRecording> recordings{
        {"trg-A", Action::On}, {"trg-gone", Action::On}, {"trg-A", Action::Off}, {"trg-A", Action::On}};
    level.world.log().ExpectError("Couldn't Find Trigger in scene from id  trg-gone  possibly disabled");
    GameLogic::LogicPlayer::FastForwardTriggerRecordings(recordings, false);
    EXPECT_TRUE(level.a->triggered);
    // Neither counter moves, so the replay does not pass through the trigger's sensors.
    EXPECT_EQ(sensor->toldOn + sensor->toldOff, 0);
    EXPECT_EQ(level.Begins("A"), 0);
    Strings history;
    for (const auto& r : level.recorder().scratchTriggerHistory())
        history.push_back(r.id + (r.action == Action::On ? " On" : " Off"));
    EXPECT_EQ(history, (Strings{"trg-A On", "trg-A Off", "trg-A On"}));
    EXPECT_TRUE(level.recorder().checkpoints()[0].hasBeenReached);
    EXPECT_FALSE(GameStart::FASTFORWARD);
}

TEST(LogicPlayer, ARepeatableTriggerReplayedOnFiresAgainWhenItsSensorsHold) {
    // The replay sets flags only and leaves the polling state: a repeatable trigger whose sensors hold
    // in the next frame fires on for real, plays its bookmark and is recorded again.
    Level level;
    level.a->repeatTrigger = true;
    level.AddSensor(level.a, true);
    const std::vector<GameLogic::TriggerRecording> recordings{{"trg-A", Action::On}};
    GameLogic::LogicPlayer::FastForwardTriggerRecordings(recordings, false);
    // The triggered flag is set but the state is not, so the next poll sees a trigger that has yet
    // to fire.
    EXPECT_EQ(level.a->state, GameLogic::BaseTrigger::State::NotTriggered);
    level.world.Step();
    EXPECT_EQ(level.Begins("A"), 1);
    // One entry comes from the replay and one from the real firing. Both histories are added up
    // because the step may already have committed entries at the checkpoint.
    EXPECT_EQ(level.recorder().scratchTriggerHistory().size() + level.recorder().safeTriggerHistory().size(),
              2u);
}

TEST(LogicPlayer, NodeReplayFindsNodesOnObjectsActivatedMeanwhileAndSkipsMissingOnes) {
    Level level;
    auto* hidden = level.Probe("Hidden");
    // The object stays inactive for the whole test, so the lookup by id must not depend on the
    // object being active.
    hidden->gameObject()->SetActive(false);
    // The missing id comes first, so the begins of the other two show that the replay goes on
    // after an error.
    const std::vector<GameLogic::NodeRecording> recordings{{"node-gone"}, {"node-Hidden"}, {"node-A-probe"}};
    level.world.log().ExpectError("Cannot find node with Id: node-gone");
    GameLogic::LogicPlayer::FastForwardNodeRecordings(recordings);
    EXPECT_EQ(hidden->begins, 1);
    EXPECT_EQ(level.Begins("A"), 1);
    EXPECT_EQ(level.recorder().scratchNodeHistory().size(), 1u);  // only the critical one is published
    EXPECT_FALSE(GameStart::FASTFORWARD);
}

TEST(LogicPlayer, ThePlayThroughFiresTheTriggersAboveItsTargetAndRestoresTheNearestCheckpoint) {
    {
        // The target above every trigger node: nothing is replayed, the checkpoint at the top restores.
        ResumeScene s;
        GameLogic::CheckpointNode* top = s.AddCheckpoint("cp-0");
        GameLogic::Trigger* a = s.AddTrigger("A");
        s.AddTriggerNode(a);
        s.AddCheckpoint("cp-a");
        s.checkpoints->runToNode = top;
        s.Begin();
        s.save->needsToPlayPostTitleSequence = true;
        // Taken after Begin, so the later comparison shows that the play-through itself began no
        // probe.
        const std::size_t plays = s.log.entries.size();
        s.checkpoints->PlayEditorCheckpoints();
        EXPECT_EQ(top->status, GameLogic::Node::Status::Finish);
        EXPECT_FALSE(a->triggered);
        EXPECT_EQ(s.log.entries.size(), plays);
        // With nothing replayed the flag stays set, in contrast to the second block, where
        // triggers do fire.
        EXPECT_TRUE(s.save->needsToPlayPostTitleSequence);
    }
    {
        Level level;
        auto* start = level.Add<GameLogic::GameStartNode>("Start");
        // cp-b lies below both triggers, so A and B fire. It is also the nearest checkpoint, so
        // cp-b is restored while cp-a stays Idle.
        level.checkpoints->runToNode = level.cpB;
        level.save->needsToPlayPostTitleSequence = true;
        level.checkpoints->PlayEditorCheckpoints();
        EXPECT_EQ(start->status, GameLogic::Node::Status::Finish);
        EXPECT_TRUE(level.a->triggered);
        EXPECT_TRUE(level.b->triggered);
        EXPECT_EQ(level.Begins("A"), 1) << "the bookmark played, in fast-forward";
        EXPECT_EQ(level.Begins("B"), 1);
        EXPECT_EQ(level.cpB->status, GameLogic::Node::Status::Finish);
        EXPECT_EQ(level.cpA->status, GameLogic::Node::Status::Idle);
        EXPECT_FALSE(level.save->needsToPlayPostTitleSequence);
        EXPECT_FALSE(GameStart::FASTFORWARD);
    }
}

TEST(LogicPlayer, WarnsWhenTheSequencerStillPlaysAfterAReplay) {
    Level level;
    auto* endless = level.BookmarkWithProbe("Endless", -1);
    // Called first with nothing playing, so the single warning at the end must come from the
    // endless probe.
    GameLogic::LogicPlayer::CheckSequencerHasFinished();
    EXPECT_EQ(level.world.log().Count(engine::LogLevel::Warning, "still playing"), 0);
    level.service->PlayFromBookmark(endless);
    GameLogic::LogicPlayer::CheckSequencerHasFinished();
    EXPECT_EQ(
        level.world.log().Count(engine::LogLevel::Warning,
                                "The sequencer is still playing after fast-forwarding nodes. This probably "
                                "means that one or more node doesn't implement fast forward correctly."),
        1);
}

}  // namespace
