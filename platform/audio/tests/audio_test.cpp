/*
 * Drives SoundEngine through its public calls and compares what it answers, the state it reports
 * back, its call log, the captured log lines and the trace files on disk. The fixture supplies a
 * fresh engine with two registered objects and an empty call log, so the fixture tests can index
 * the log from their own first call. Tests of ids and traces use the static hash or build their
 * own engines, and the last test goes through the shared instance. Whole CallRecord values are
 * compared, so a stray field fails a test as surely as a missing one.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "platform/audio/sound_engine.h"
#include "testkit/log_capture.h"

namespace platform::audio {
namespace {

using engine::LogLevel;

// The ids must be at least 1, because the engine refuses lower ones, and must stay different from
// 20 and 99, which tests below use for an extra listener and for an object that was never
// registered.
constexpr GameObjectId kDoor = 11;
constexpr GameObjectId kMover = 12;

// GoogleTest builds a new fixture for each test, so objects, banks and playing ids never carry
// over from one test to the next.
class SoundEngineTest : public ::testing::Test {
  protected:
    SoundEngineTest() {
        sound.RegisterGameObject(kDoor, "Door");
        sound.RegisterGameObject(kMover, "Mover");
        // Registrations are recorded like other calls. Without this, the two above would take log
        // indexes 0 and 1 and shift the positions the tests check.
        sound.ClearLog();
    }

    // Declared before the engine so that it is built first and destroyed last, and still captures
    // what the engine logs while going away.
    testkit::LogCapture log;
    SoundEngine sound;
};

// Returns an empty folder that exists. Leftovers are removed first because a process id can come
// round again after a run that stopped before its cleanup. The caller removes the folder when
// done, and two calls with the same name in one process share it.
std::filesystem::path FreshFolder(const std::string& name) {
    // Test cases run as parallel processes: the process id keeps their folders apart.
    auto folder =
        std::filesystem::temp_directory_path() / ("varrow_audio_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Reads in binary so line endings arrive unchanged. A file that cannot be opened gives an empty
// string, not an error, and the two-process trace test relies on that.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A long run keeps the most recent calls and sounds only, so neither list grows without end.
TEST_F(SoundEngineTest, ALongRunKeepsTheMostRecentCallsAndSounds) {
    // 4096 + 10 = 4106 calls are made, so calls 0 to 9 fall out of the log. The value must stay
    // even for the oldest kept call to be a post, and the switch states checked below also depend
    // on it.
    const std::size_t extra = 10;
    std::vector<PlayingId> posted;
    for (std::size_t i = 0; i < SoundEngine::kCallLogCapacity + extra; ++i) {
        // Even calls post and odd ones set the switch, alternating its state: call 1 gives
        // towards_max, call 3 towards_min, call 5 towards_max again.
        if (i % 2 == 0)
            posted.push_back(sound.PostEvent("dragger_default_A_start", kMover));
        else
            sound.SetSwitch("mover_direction", i % 4 == 1 ? "towards_max" : "towards_min", kMover);
    }

    // Call 10 is the sixth post (calls 0, 2, 4, 6, 8, 10), hence posted[10 / 2] below.
    const std::vector<CallRecord> calls = sound.CallLog();
    ASSERT_EQ(calls.size(), SoundEngine::kCallLogCapacity);
    // The oldest kept is call number `extra`, a post (even): every field as recorded, none left over.
    EXPECT_EQ(calls.front(), (CallRecord{.kind = CallKind::PostEvent,
                                         .objectId = kMover,
                                         .objectName = "Mover",
                                         .name = "dragger_default_A_start",
                                         .playingId = posted[extra / 2]}));
    // Call 11 is odd and 11 % 4 is 3, so it set towards_min.
    EXPECT_EQ(calls[1], (CallRecord{.kind = CallKind::SetSwitch,
                                    .objectId = kMover,
                                    .objectName = "Mover",
                                    .name = "mover_direction",
                                    .state = "towards_min"}));
    // The last call is number 4105: odd, so a switch, and 4105 % 4 is 1, so the object ends on
    // towards_max.
    EXPECT_EQ(calls.back().kind, CallKind::SetSwitch);
    EXPECT_EQ(sound.GetSwitch("mover_direction", kMover), "towards_max");

    // Of the 2053 posts the object keeps the last 64, posted[1989] to posted[2052]. Forgetting the
    // oldest must not disturb the post order.
    const std::vector<PlayingId> playing = sound.PlayingIds(kMover);
    ASSERT_EQ(playing.size(), SoundEngine::kPlayingCapacityPerObject);
    EXPECT_EQ(playing.back(), posted.back());
    EXPECT_EQ(playing.front(), posted[posted.size() - SoundEngine::kPlayingCapacityPerObject]);

    sound.ClearLog();
    EXPECT_TRUE(sound.CallLog().empty());
    // Clearing a log that has already wrapped must also reset where it starts, so the next call is
    // the single record in it.
    sound.StopAll(kMover);
    EXPECT_EQ(sound.CallLog().size(), 1u);
}

TEST_F(SoundEngineTest, CallLogKeepsCallsInOrderWithTheirArguments) {
    const AuxSendValue reverb{SoundEngine::GetIDFromString("Reverb_Small"), 1.0f};
    const PlayingId first = sound.PostEvent("door_open", kDoor);
    sound.SetRTPCValue("mover_speed", 0.25f, kMover);
    sound.SetRTPCValueGlobal("music_level", 0.5f);
    sound.SetSwitch("mover_direction", "towards_max", kMover);
    // The vector passed here is gone at the end of the statement, yet the record compared below
    // must still show the send, so the engine cannot merely keep the span.
    sound.SetGameObjectAuxSendValues(kDoor, std::vector{reverb});
    const PlayingId second = sound.PostEvent("door_close", kDoor);
    sound.StopAll(kDoor);
    sound.LoadBank("Varrow_Global.bnk", true, false);

    // 0 is the answer for a refused post, so an accepted one must differ from it, and later posts
    // get higher ids.
    EXPECT_NE(first, 0u);
    EXPECT_GT(second, first);
    // Fields left out here must equal CallRecord's defaults. That is how the global parameter is
    // shown to name no object, and the bank load to have succeeded without saving the decoded
    // bank.
    const std::vector<CallRecord> expected{
        {.kind = CallKind::PostEvent,
         .objectId = kDoor,
         .objectName = "Door",
         .name = "door_open",
         .playingId = first},
        {.kind = CallKind::SetRTPCValue,
         .objectId = kMover,
         .objectName = "Mover",
         .name = "mover_speed",
         .value = 0.25f},
        {.kind = CallKind::SetRTPCValue, .name = "music_level", .value = 0.5f},
        {.kind = CallKind::SetSwitch,
         .objectId = kMover,
         .objectName = "Mover",
         .name = "mover_direction",
         .state = "towards_max"},
        {.kind = CallKind::SetAuxSends, .objectId = kDoor, .objectName = "Door", .auxSends = {reverb}},
        {.kind = CallKind::PostEvent,
         .objectId = kDoor,
         .objectName = "Door",
         .name = "door_close",
         .playingId = second},
        {.kind = CallKind::StopAll, .objectId = kDoor, .objectName = "Door"},
        {.kind = CallKind::LoadBank, .name = "Varrow_Global.bnk", .decodeBank = true},
    };
    EXPECT_EQ(sound.CallLog(), expected);

    sound.ClearLog();
    EXPECT_TRUE(sound.CallLog().empty());
}

TEST_F(SoundEngineTest, PostedEventsPlayUntilStopped) {
    const PlayingId open = sound.PostEvent("door_open", kDoor);
    const PlayingId hum = sound.PostEvent("door_hum", kDoor);
    const PlayingId drag = sound.PostEvent("dragger_default_A_start", kMover);
    EXPECT_EQ(sound.PlayingIds(kDoor), (std::vector{open, hum}));

    sound.StopAll(kDoor);
    EXPECT_TRUE(sound.PlayingIds(kDoor).empty());
    EXPECT_EQ(sound.PlayingIds(kMover), std::vector{drag});

    // The door was silenced above, so it needs a new sound for the stop-everything call to be
    // tested on both objects.
    sound.PostEvent("door_open", kDoor);
    sound.StopAll();
    EXPECT_TRUE(sound.PlayingIds(kDoor).empty());
    EXPECT_TRUE(sound.PlayingIds(kMover).empty());
    EXPECT_EQ(sound.CallLog().back(), (CallRecord{.kind = CallKind::StopAll}));
}

TEST_F(SoundEngineTest, BankLoadedTwiceStaysLoadedOnce) {
    EXPECT_EQ(sound.LoadBank("Level_01.bnk", false, false), BankResult::Success);
    EXPECT_EQ(sound.LoadBank("Varrow_Global.bnk", false, false), BankResult::Success);
    EXPECT_EQ(sound.LoadBank("Level_01.bnk", false, false), BankResult::AlreadyLoaded);
    EXPECT_EQ(sound.LoadedBanks(), (std::set<std::string>{"Level_01.bnk", "Varrow_Global.bnk"}));
    // AlreadyLoaded is an answer, not a refusal: the record stays accepted even though the set of
    // banks did not change.
    EXPECT_EQ(sound.CallLog().back().bankResult, BankResult::AlreadyLoaded);
    EXPECT_TRUE(sound.CallLog().back().accepted);

    EXPECT_TRUE(sound.UnloadBank("Level_01.bnk"));
    EXPECT_EQ(sound.LoadedBanks(), std::set<std::string>{"Varrow_Global.bnk"});
    EXPECT_FALSE(sound.IsBankLoaded("Level_01.bnk"));
    // After an unload the bank can come back.
    EXPECT_EQ(sound.LoadBank("Level_01.bnk", false, false), BankResult::Success);
}

TEST_F(SoundEngineTest, UnloadingABankThatIsNotLoadedIsRefused) {
    sound.LoadBank("Level_01.bnk", false, false);
    EXPECT_FALSE(sound.UnloadBank("level_01.bnk"));  // names compare exactly
    EXPECT_FALSE(sound.UnloadBank(""));
    EXPECT_EQ(sound.LoadedBanks(), std::set<std::string>{"Level_01.bnk"});
    // One warning for the name in the wrong case and one for the empty name.
    EXPECT_EQ(log.Count(LogLevel::Warning, "UnloadBank"), 2);
    EXPECT_FALSE(sound.CallLog().back().accepted);
}

TEST_F(SoundEngineTest, BankNamesThatLeaveTheBankFolderAreNotFoundWithoutLookingOutside) {
    const auto root = FreshFolder("bank_root");
    std::filesystem::create_directories(root / "banks");
    // The file really exists, so FileNotFound below can come only from the name being refused, not
    // from a failed lookup.
    std::ofstream(root / "Outside.bnk") << "bank";  // exists, but outside the folder
    sound.SetBankFolder(root / "banks");
    log.ExpectError("LoadBank");
    log.ExpectError("Path: refused");
    // Three ways out: a parent step, an absolute path (joining one to a folder with the path
    // operator / discards the folder), and a name that starts inside but climbs further than it
    // went down, since a/../../Outside.bnk reduces to ../Outside.bnk.
    for (const std::string& name : {std::string("../Outside.bnk"), (root / "Outside.bnk").string(),
                                    std::string("a/../../Outside.bnk")}) {
        EXPECT_EQ(sound.LoadBank(name, false, false), BankResult::FileNotFound) << name;
        EXPECT_FALSE(sound.IsBankLoaded(name));
    }
    // Each attempt logs two errors, one from the path check and one from LoadBank itself, so three
    // names give three of each.
    EXPECT_EQ(log.Count(LogLevel::Error, "Path: refused"), 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "LoadBank"), 3);
    std::filesystem::remove_all(root);
}

TEST_F(SoundEngineTest, BankLoadFailuresAnswerWithAnErrorAndLoadNothing) {
    const auto folder = FreshFolder("banks");
    std::ofstream(folder / "Present.bnk") << "bank";
    sound.SetBankFolder(folder);
    // Broken.bnk is never created in the folder. Answering Failure instead of FileNotFound shows
    // that the script takes precedence over the file check.
    sound.ScriptBankResult("Broken.bnk", BankResult::Failure);
    log.ExpectError("LoadBank");

    struct Case {
        const char* fileName;
        BankResult expected;
    };
    const Case cases[] = {
        {"Present.bnk", BankResult::Success},
        {"Missing.bnk", BankResult::FileNotFound},
        {"", BankResult::Failure},
        {"Broken.bnk", BankResult::Failure},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sound.LoadBank(c.fileName, false, false), c.expected) << c.fileName;
    }
    EXPECT_EQ(sound.LoadedBanks(), std::set<std::string>{"Present.bnk"});
    // The three failing cases log one error each, and the successful load logs none.
    EXPECT_EQ(log.Count(LogLevel::Error, "LoadBank"), 3);

    // Clearing the script lets the bank load again (no folder: every bank exists).
    sound.ScriptBankResult("Broken.bnk", BankResult::Success);
    // Clearing the script alone would not be enough: the file is still absent, so the folder has
    // to go too before the load can succeed.
    sound.SetBankFolder(std::nullopt);
    EXPECT_EQ(sound.LoadBank("Broken.bnk", false, false), BankResult::Success);
    std::filesystem::remove_all(folder);
}

// FNV-1 multiplies before it mixes in the character, which the first vector pins: for "a",
// 0x811C9DC5 * 0x01000193 is 0x050C5D1F in 32 bits, and XOR with 0x61 gives 0x050C5D7E. Swapping
// the two steps would give FNV-1a and different ids for the same names.
TEST(SoundEngineIds, BusNameHashIsPinnedCaseBlindAndDistinct) {
    // Published FNV-1 32-bit test vectors: "a" and "foobar".
    EXPECT_EQ(SoundEngine::GetIDFromString("a"), 0x050C5D7Eu);
    EXPECT_EQ(SoundEngine::GetIDFromString("foobar"), 0x31F0B262u);
    EXPECT_EQ(SoundEngine::GetIDFromString("Reverb_Large"), 0x222BD5E5u);
    EXPECT_EQ(SoundEngine::GetIDFromString("Reverb_Large"), SoundEngine::GetIDFromString("reverb_large"));
    EXPECT_NE(SoundEngine::GetIDFromString("Reverb_Large"), SoundEngine::GetIDFromString("Reverb_Small"));
    // A special case: the plain algorithm would return its starting value, 0x811C9DC5, for a name
    // with no characters.
    EXPECT_EQ(SoundEngine::GetIDFromString(""), 0u);
}

TEST_F(SoundEngineTest, CallsOnAnUnregisteredObjectAreLoggedAndIgnored) {
    constexpr GameObjectId kStranger = 99;
    // Takes log index 0 and gives the door a sound that the refused StopAll below must leave
    // playing.
    sound.PostEvent("door_open", kDoor);

    EXPECT_FALSE(sound.StopAll(kStranger));
    EXPECT_EQ(sound.PostEvent("door_open", kStranger), 0u);
    EXPECT_FALSE(sound.SetRTPCValue("mover_speed", 1.0f, kStranger));
    EXPECT_FALSE(sound.SetSwitch("mover_direction", "towards_min", kStranger));
    EXPECT_FALSE(sound.UnregisterGameObject(kStranger));
    // Refused too, but as an error with its own text, so it is not among the five warnings counted
    // below.
    EXPECT_FALSE(sound.RegisterGameObject(0, "Nobody"));
    log.ExpectError("ids start at 1");

    EXPECT_EQ(log.Count(LogLevel::Warning, "game object 99 is not registered"), 5);
    EXPECT_EQ(sound.PlayingIds(kDoor).size(), 1u);  // nobody else's sound was stopped
    EXPECT_FALSE(sound.IsRegistered(kStranger));
    // One accepted post plus six refused calls. The loop therefore starts at index 1.
    ASSERT_EQ(sound.CallLog().size(), 7u);
    for (std::size_t i = 1; i < sound.CallLog().size(); ++i) EXPECT_FALSE(sound.CallLog()[i].accepted) << i;
    EXPECT_EQ(sound.CallLog()[1],
              (CallRecord{.kind = CallKind::StopAll, .objectId = kStranger, .accepted = false}));
}

TEST_F(SoundEngineTest, CallsOnADestroyedEngineObjectAreRefusedAndItIsForgotten) {
    auto lamp = std::make_unique<engine::Object>();
    lamp->name = "Lamp";
    // Read while the object is alive, since the test needs the id after the object is gone.
    const GameObjectId id = lamp->GetInstanceID();
    ASSERT_TRUE(sound.RegisterGameObject(*lamp));
    sound.SetDefaultListener(id);
    sound.PostEvent("lamp_hum", id);
    // Nobody tells the engine about this. It finds out from the reference it holds, the next time
    // the id is used.
    lamp.reset();

    // These two queries are const: they answer as if the object were absent but leave its state in
    // place. StopAll is the first call that can drop it, which is why the listener is checked only
    // afterwards.
    EXPECT_FALSE(sound.IsRegistered(id));
    EXPECT_TRUE(sound.PlayingIds(id).empty());
    EXPECT_FALSE(sound.StopAll(id));
    EXPECT_EQ(log.Count(LogLevel::Warning, "('Lamp') was destroyed"), 1);
    EXPECT_EQ(sound.DefaultListener(), kGlobalGameObject);
    // Forgotten, so a second call reads as unregistered.
    EXPECT_EQ(sound.PostEvent("lamp_hum", id), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "is not registered"), 1);
}

TEST_F(SoundEngineTest, EmptyNamesAreRefusedAndChangeNothing) {
    EXPECT_EQ(sound.PostEvent("", kDoor), 0u);
    EXPECT_FALSE(sound.SetRTPCValue("", 1.0f, kDoor));
    EXPECT_FALSE(sound.SetRTPCValueGlobal("", 1.0f));
    EXPECT_FALSE(sound.SetSwitch("", "towards_max", kDoor));
    EXPECT_FALSE(sound.SetSwitch("mover_direction", "", kDoor));
    EXPECT_EQ(log.Count(LogLevel::Warning, "is empty"), 5);
    EXPECT_TRUE(sound.PlayingIds(kDoor).empty());
    // EXPECT_FALSE on an optional checks that it is empty. A stored 0.0f would count as present
    // and fail.
    EXPECT_FALSE(sound.GetRTPCValue("", kDoor));
    EXPECT_FALSE(sound.GetSwitch("mover_direction", kDoor));
}

TEST_F(SoundEngineTest, GameParametersPerObjectAndGlobalAreKeptApart) {
    // With no object given, the id defaults to kGlobalGameObject, so this sets the global value.
    sound.SetRTPCValue("mover_speed", 0.5f);
    sound.SetRTPCValue("mover_speed", 0.2f, kDoor);
    EXPECT_EQ(sound.GetRTPCValue("mover_speed", kDoor), 0.2f);
    EXPECT_EQ(sound.GetRTPCValue("mover_speed", kMover), 0.5f);  // no own value: reads the global one
    EXPECT_EQ(sound.GetRTPCValue("mover_speed"), 0.5f);

    // Changes what the mover reads from 0.5 to 0.9, because it has no value of its own, while the
    // door keeps its 0.2.
    sound.SetRTPCValueGlobal("mover_speed", 0.9f);
    sound.SetRTPCValue("mover_angle", 30.0f, kMover);
    EXPECT_EQ(sound.GetRTPCValue("mover_speed", kDoor), 0.2f);
    EXPECT_EQ(sound.GetRTPCValue("mover_speed", kMover), 0.9f);
    EXPECT_EQ(sound.GetRTPCValue("mover_angle", kMover), 30.0f);
    EXPECT_FALSE(sound.GetRTPCValue("mover_angle", kDoor));
    EXPECT_FALSE(sound.GetRTPCValue("mover_angle"));
    EXPECT_FALSE(sound.GetRTPCValue("mover_speed", 99));  // unregistered objects read nothing
}

TEST_F(SoundEngineTest, SwitchesAndAuxSendsBelongToTheirObject) {
    sound.SetSwitch("mover_direction", "towards_max", kMover);
    sound.SetSwitch("mover_direction", "towards_min", kMover);
    EXPECT_EQ(sound.GetSwitch("mover_direction", kMover), "towards_min");
    EXPECT_FALSE(sound.GetSwitch("mover_direction", kDoor));

    const std::vector<AuxSendValue> sends{{SoundEngine::GetIDFromString("Reverb_Large"), 1.0f}};
    sound.SetGameObjectAuxSendValues(kDoor, sends);
    EXPECT_EQ(sound.AuxSendValues(kDoor), sends);
    EXPECT_TRUE(sound.AuxSendValues(kMover).empty());
    // An empty list is an accepted call that clears the sends, not one that is ignored.
    sound.SetGameObjectAuxSendValues(kDoor, {});
    EXPECT_TRUE(sound.AuxSendValues(kDoor).empty());
}

TEST_F(SoundEngineTest, ListenerFollowsItsPositionAndLeavesWhenUnregistered) {
    constexpr GameObjectId kListener = 20;
    const SoundPose pose{.position = {1.0f, 2.0f, -10.0f}};
    EXPECT_FALSE(sound.SetListenerPosition(pose));  // no listener yet
    EXPECT_EQ(log.Count(LogLevel::Warning, "SetDefaultListener first"), 1);

    sound.RegisterGameObject(kListener, "AudioListener");
    EXPECT_TRUE(sound.IsEnvironmentAware(kListener));
    // Set before the object becomes the listener, so the check below also shows that neither
    // becoming the listener nor being moved turns awareness back on.
    sound.SetEnvironmentAware(kListener, false);
    ASSERT_TRUE(sound.SetDefaultListener(kListener));
    ASSERT_TRUE(sound.SetListenerPosition(pose));
    EXPECT_FALSE(sound.IsEnvironmentAware(kListener));
    EXPECT_EQ(sound.Position(kListener), pose);
    // SetListenerPosition has no record kind of its own here: it shows in the log as SetPosition
    // on the listener object.
    EXPECT_EQ(sound.CallLog().back(), (CallRecord{.kind = CallKind::SetPosition,
                                                  .objectId = kListener,
                                                  .objectName = "AudioListener",
                                                  .pose = pose}));

    sound.UnregisterGameObject(kListener);
    EXPECT_EQ(sound.DefaultListener(), kGlobalGameObject);
}

TEST_F(SoundEngineTest, UnregisteringStopsTheObjectsSoundsAndForgetsItsState) {
    sound.PostEvent("door_open", kDoor);
    sound.SetRTPCValue("door_angle", 45.0f, kDoor);
    ASSERT_TRUE(sound.UnregisterGameObject(kDoor));
    // Needed for the checks to mean something, since an unregistered object reads as empty anyway.
    // Registering an id that is still registered keeps its state, so only the unregister above can
    // have cleared it.
    sound.RegisterGameObject(kDoor, "Door");
    EXPECT_TRUE(sound.PlayingIds(kDoor).empty());
    EXPECT_FALSE(sound.GetRTPCValue("door_angle", kDoor));
}

TEST(SoundEngineTrace, FlushWritesOneLinePerCallAndReplacesTheFile) {
    testkit::LogCapture log;
    const auto folder = FreshFolder("trace");
    const auto path = folder / "audio_trace.txt";
    // Object 6 was never registered, so its line carries no name. A refused call is still traced.
    const std::string firstLines =
        "RegisterGameObject object=5('Door')\n"
        "PostEvent object=5('Door') event='door_open' playingId=1\n"
        "StopAll object=6 REFUSED\n";
    {
        // The inner scope ends the engine's life before the file is read a second time, so the
        // bank line, which no explicit Flush covers, can only come from the destructor.
        SoundEngine sound;
        sound.EnableTrace(path);
        sound.RegisterGameObject(5, "Door");
        sound.PostEvent("door_open", 5);
        sound.StopAll(6);
        ASSERT_TRUE(sound.Flush());
        EXPECT_EQ(ReadFile(path), firstLines);
        sound.LoadBank("Level_01.bnk", true, true);
    }  // going away flushes the rest
    // A flush writes the whole trace again, so the earlier lines must still be there ahead of the
    // new one.
    EXPECT_EQ(ReadFile(path),
              firstLines + "LoadBank bank='Level_01.bnk' decode=1 saveDecoded=1 result=Success\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "audio_trace.txt.tmp"));
    std::filesystem::remove_all(folder);
}

TEST(SoundEngineTrace, UnwritableTraceIsAnErrorLine) {
    testkit::LogCapture log;
    log.ExpectError("trace file");
    log.ExpectError("File: cannot write");
    const auto folder = FreshFolder("trace_dir");
    std::filesystem::create_directories(folder / "taken");
    SoundEngine sound;
    sound.EnableTrace(folder / "taken");  // a folder stands where the file should go
    // The object is not registered, but the refused call still puts a line in the trace, so the
    // flush has something to write.
    sound.PostEvent("door_open", 1);
    EXPECT_FALSE(sound.Flush());
    // Counted before DisableTrace, which flushes once more and would fail again.
    EXPECT_EQ(log.Count(LogLevel::Error, "trace file"), 1);
    EXPECT_EQ(std::filesystem::directory_iterator(folder / "taken"), std::filesystem::directory_iterator())
        << "nothing left behind";
    // Only the folder "taken" may remain: a failed write must not leave a partial file beside the
    // target either.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    // Tracing has to stop before the folder is removed. Otherwise the engine, destroyed at the end
    // of the test, would flush once more into a folder that is gone.
    sound.DisableTrace();
    std::filesystem::remove_all(folder);
}

TEST(SoundEngineTrace, TwoProcessesTracingToOneFileEachLeaveWholeTraces) {
    const auto folder = FreshFolder("trace_two");
    const auto path = folder / "audio_trace.txt";
    constexpr int kPosts = 150;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        // The child never returns into the test: it leaves through _exit, so it neither runs the
        // checks below nor reports results as a second GoogleTest process.
        writers[w] = ::fork();
        if (writers[w] == 0) {
            SoundEngine sound;
            sound.EnableTrace(path);
            sound.RegisterGameObject(w + 1, w == 0 ? "First" : "Second");
            for (int i = 0; i < kPosts; ++i) {
                sound.PostEvent("event_" + std::to_string(i), w + 1);
                // Flushing after each post makes every writer replace the shared file about 150
                // times, giving the two many chances to collide. A failed flush becomes exit
                // status 1, which the parent checks.
                if (!sound.Flush()) ::_exit(1);
            }
            // _exit runs no destructors, so the trace is closed explicitly.
            sound.DisableTrace();
            ::_exit(0);
        }
    }
    // Every trace seen, meanwhile and at the end, is one writer's calls so far, each line whole.
    auto check = [&](const std::string& trace) {
        // Nothing could be read at that moment, so there is nothing to judge.
        if (trace.empty()) return;
        // Inside a lambda, ASSERT_EQ leaves only the lambda on failure. The caller goes on
        // sampling and still waits for both children.
        ASSERT_EQ(trace.back(), '\n') << trace;
        // Each line carries its writer's object, so finding one name decides what every line must
        // say. A mixture of both then fails at the first foreign line.
        const bool first = trace.find("('First')") != std::string::npos;
        const std::string own = first ? "object=1('First')" : "object=2('Second')";
        std::istringstream lines(trace);
        std::string line;
        int posts = 0;
        std::getline(lines, line);
        EXPECT_EQ(line, "RegisterGameObject " + own);
        // Each process has its own engine counting from 1, so post n is event_n with playing id n
        // + 1: the first must read event_0 and playingId=1.
        for (; std::getline(lines, line); ++posts)
            EXPECT_EQ(line, "PostEvent " + own + " event='event_" + std::to_string(posts) +
                                "' playingId=" + std::to_string(posts + 1))
                << "written by two processes at once";
    };
    // Reads while the children are still writing. The file may not exist yet in the first rounds,
    // and the writers may finish before the last.
    for (int sample = 0; sample < 200; ++sample)
        if (std::filesystem::exists(path)) check(ReadFile(path));
    for (pid_t writer : writers) {
        int status = 0;
        ::waitpid(writer, &status, 0);
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string last = ReadFile(path);
    check(last);
    // Whichever writer replaced the file last had finished its posts: one registration line plus
    // 150 posts, 151 lines.
    EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), kPosts + 1);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(folder);
}

// Uses the shared instance and leaves object 3 registered in it, so another test in the same
// process that goes through Get() should call Reset first.
TEST(SoundEngineProcess, ResetStartsAFreshInstance) {
    SoundEngine::Get().RegisterGameObject(3, "Scene");
    SoundEngine::Get().LoadBank("Varrow_Global.bnk", false, false);
    const PlayingId before = SoundEngine::Get().PostEvent("game_startup", 3);
    SoundEngine::Reset();
    EXPECT_FALSE(SoundEngine::Get().IsRegistered(3));
    EXPECT_TRUE(SoundEngine::Get().LoadedBanks().empty());
    EXPECT_TRUE(SoundEngine::Get().CallLog().empty());
    SoundEngine::Get().RegisterGameObject(3, "Scene");
    // The other tests here post on engines of their own, so both posts are the first on their
    // instance and both get id 1.
    EXPECT_EQ(SoundEngine::Get().PostEvent("game_startup", 3), before);  // ids start over
}

}  // namespace
}  // namespace platform::audio
