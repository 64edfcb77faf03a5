/*
 * Drives the simulated service from the client's side of the bridge and checks what comes back.
 * Most tests script the service, send a call with Ask, run frames through Await or world.Step
 * until the probe holds an answer, then read that answer, the shared journal or the stored blobs.
 * Frames have to run because a request with a callback is not answered inside the call, whereas
 * calls such as getCurrentProfile return their answer directly. Events and results land in one
 * journal, so its order can be compared across both. Blob requests need player access granted
 * first.
 */
#include "platform/plenvo/simulated_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/time.h"
#include "engine/reflect/codecs.h"
#include "engine/threading/main_thread.h"
#include "platform/plenvo/tests/service_fixture.h"

namespace platform::plenvo::testing {
namespace {

// Blob contents cross the bridge as Base64 text, so this lets a test state them as plain
// characters. The bytes are copied one for one, without a terminator: "save" is stored as exactly
// four bytes.
JavaValue Base64Of(const std::string& text) {
    return JavaValue::Text(engine::Base64Encode(std::vector<std::uint8_t>(text.begin(), text.end())));
}

TEST_F(ServiceTest, AWriteIsAnsweredOnceOnAServiceThreadAndContinuedOnTheMainThreadInALaterFrame) {
    service->GrantAccessNow();
    // Asked from inside a frame, as game code asks.
    int requestFrame = -1;
    std::shared_ptr<ResultProbe> probe;
    int continuedFrame = -1;
    bool continuedOnMain = false;
    engine::Engine::AddPhaseHook(engine::EnginePhase::EndOfFrame, [&] {
        // The hook fires at the end of each frame, so without this check every later frame would
        // send another write and replace the probe that the checks below look at.
        if (probe != nullptr) return;
        requestFrame = engine::Time::frameCount();
        probe = Ask("writeBlob", {JavaValue::Text("slot_0"), Base64Of("save")});
        EXPECT_FALSE(probe->source.IsCompleted());  // nothing is answered inside the call
        // Attached in the requesting frame, before there is an answer. If the answering thread ran
        // the continuation itself, continuedOnMain would stay false.
        probe->source.GetTask().ContinueOnMainThread([&](const Answered&) {
            continuedFrame = engine::Time::frameCount();
            continuedOnMain = engine::MainThread::IsMainThread();
        });
    });

    world.Step(4);
    std::optional<Answered> answered = probe->source.GetTask().TryGetResult();
    ASSERT_TRUE(answered);
    EXPECT_FALSE(answered->onMainThread);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // the thread's number is left open.
    EXPECT_EQ(answered->thread.rfind("plenvo-", 0), 0u) << answered->thread;
    EXPECT_FALSE(answered->errorCode);
    EXPECT_EQ(answered->dataClass, "com.plenvo.games.sdk.storage.WriteBlobResult");
    EXPECT_EQ(probe->calls, 1);
    EXPECT_TRUE(continuedOnMain);
    // A continuation that never ran leaves continuedFrame at -1 and fails here too.
    EXPECT_GT(continuedFrame, requestFrame);
    EXPECT_TRUE(service->OpenRequests().empty());
    EXPECT_EQ(service->StoredBlobOf("p1", "slot_0")->bytes, (std::vector<std::uint8_t>{'s', 'a', 'v', 'e'}));
    // The service released the callback after its answer.
    EXPECT_FALSE(AndroidBridge::Get().IsAlive(probeHandles.back()));
}

TEST_F(ServiceTest, PlansHoldDelayRepeatOrNeverDeliver) {
    service->GrantAccessNow();
    // Plans scripted for a method are used up by its requests in order: these two holds go to
    // first and second. Each later plan is set just before the one request it is meant for.
    service->ScriptPlan("getBlobs", Plan::Held());
    service->ScriptPlan("getBlobs", Plan::Held());
    auto first = Ask("getBlobs", {}, "first");
    auto second = Ask("getBlobs", {}, "second");
    service->ScriptPlan("getBlobs", Plan::Never());
    auto never = Ask("getBlobs", {}, "never");
    service->ScriptPlan("getBlobs", Plan::AfterFrames(3));
    auto late = Ask("getBlobs", {}, "late");
    service->ScriptPlan("getBlobs", Plan::Twice());
    auto twice = Ask("getBlobs", {}, "twice");

    world.Step(2);
    EXPECT_FALSE(first->source.IsCompleted());
    EXPECT_FALSE(late->source.IsCompleted());
    // After two frames only twice has been answered. The four still open are first, second, never
    // and late, listed in request order, which is why entries 0 and 1 give the ids of first and
    // second.
    ASSERT_EQ(service->OpenRequests().size(), 4u);
    const std::uint64_t firstId = service->OpenRequests()[0].id;
    const std::uint64_t secondId = service->OpenRequests()[1].id;
    // Second is let go before first, and the journal below expects them in that order: held
    // answers follow their releases, not their requests.
    EXPECT_TRUE(service->Release(secondId));
    EXPECT_TRUE(service->Release(firstId));
    EXPECT_FALSE(service->Release(firstId));  // released already
    world.Step(1);
    world.Step(5);

    EXPECT_EQ(journal->Entries(), (std::vector<std::string>{"result twice", "result twice", "result second",
                                                            "result first", "result late"}));
    // The probe counts both deliveries, but its completion source accepts only the first, so a
    // task waiting on a doubled answer still completes once.
    EXPECT_EQ(twice->calls, 2);
    EXPECT_EQ(late->calls, 1);
    EXPECT_FALSE(never->source.IsCompleted());
    ASSERT_EQ(service->OpenRequests().size(), 1u);
    EXPECT_EQ(service->OpenRequests()[0].method, "getBlobs");
    EXPECT_EQ(service->OpenRequests()[0].plan.mode, Plan::Mode::Never);
}

TEST_F(ServiceTest, BlobsWrittenByOneRunAreReadByTheNext) {
    service->GrantAccessNow();
    ASSERT_TRUE(Await(Ask("writeBlob", {JavaValue::Text("slot_1"), Base64Of("progress")})));
    const std::string timestamp = service->StoredBlobOf("p1", "slot_1")->serverSyncTimestamp;
    // The expected stamp is a fixed text, so it cannot come from the machine's clock; a further
    // write ahead of this one could change it.
    EXPECT_EQ(timestamp, "2024-01-01T00:00:01Z");

    // The next process: nothing of the first survives but the service folder.
    probeHandles.clear();
    sdk.Reset();
    service.reset();
    engine::Engine::Reset();
    // The folder must be the same one, and the player id must again be p1 because blobs are kept
    // per player. Hook, player, access and SDK object belong to a single run and are all set up
    // anew.
    service = std::make_unique<SimulatedService>(SimulatedService::Options{ServiceFolder(), 2});
    service->InstallFrameHook();
    service->SetPlayer({"p1", "Ada"});
    service->GrantAccessNow();
    Connect();

    auto read = Ask("readBlob", {JavaValue::Text("slot_1")});
    ASSERT_TRUE(Await(read));
    JavaObject container = read->lastData.GetObject("blobContainer").value;
    // The stamp is stored along with the bytes. One made afresh while loading would not be sure to
    // match the one noted before the restart.
    EXPECT_EQ(*container.GetText("serverSyncTimestamp").value, timestamp);
    EXPECT_EQ(engine::Base64Decode(*container.GetText("base64String").value),
              (std::vector<std::uint8_t>{'p', 'r', 'o', 'g', 'r', 'e', 's', 's'}));
    auto list = Ask("getBlobs", {});
    ASSERT_TRUE(Await(list));
    EXPECT_EQ(list->lastData.CallInt("size").value, 1);
}

TEST_F(ServiceTest, PlayerIdsAndBlobNamesStayInsideTheirPlayersFolder) {
    service->SetPlayer({"../p1", "Ada"});
    service->GrantAccessNow();
    // "%41" and "A" are both here because they would meet in one file if the percent sign were not
    // escaped itself: "%41" is the escape of "A".
    const std::string names[] = {"../x", "a/b", "..", "", "%41", "A"};
    // Each blob holds its own name as contents, so the empty name also covers storing an empty
    // blob.
    for (const std::string& name : names)
        ASSERT_FALSE(Await(Ask("writeBlob", {JavaValue::Text(name), Base64Of(name)}))->errorCode) << name;

    const std::filesystem::path players = std::filesystem::path(ServiceFolder()) / "players";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ServiceFolder())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        // Every blob is a direct child of the one player folder.
        EXPECT_EQ(entry.path().parent_path().parent_path(), players) << entry.path();
    }
    EXPECT_EQ(files, 6);  // no two names share a file
    auto list = Ask("getBlobs", {});
    ASSERT_TRUE(Await(list));
    std::vector<std::string> listed;
    for (int i = 0; i < list->lastData.CallInt("size").value; ++i)
        listed.push_back(*list->lastData.CallText("get", {JavaValue::Int(i)}).value);
    // The list gives back the original names, not the escaped file names, in byte order: '%' is
    // 37, '.' is 46, 'A' is 65 and 'a' is 97, and a shorter name comes before one it begins.
    EXPECT_EQ(listed, (std::vector<std::string>{"", "%41", "..", "../x", "A", "a/b"}));
    EXPECT_EQ(service->StoredBlobOf("../p1", "../x")->bytes.size(), 4u);
}

TEST_F(ServiceTest, FailuresAnswerWithAnErrorObject) {
    service->GrantAccessNow();
    service->SetMaxBlobSize(4);
    service->MarkNameInvalid("bad name");
    // The error waits for the next deleteBlob. The writes and reads that run before the "scripted"
    // case do not use it up.
    service->ScriptError("deleteBlob", -77, "Throttled");
    ASSERT_TRUE(Await(Ask("writeBlob", {JavaValue::Text("kept"), Base64Of("1234")})));
    // Written past the service, straight into the blob's file. An ofstream creates a file but no
    // directories, so the player's folder must exist by now; the write of "kept" has already put a
    // blob there.
    std::ofstream(service->BlobPath("p1", "corrupt"), std::ios::binary) << "not a blob";

    struct Case {
        const char* name;
        std::string method;
        std::vector<JavaValue> args;
        int code;
    };
    // Each case is meant to break one rule only. The limit of 4 counts decoded bytes: "1234" was
    // accepted above and "12345" is refused, although both are 8 characters long in Base64. "kept"
    // does exist, so its two cases fail through the script and through the lack of a conflict, not
    // through a missing blob.
    const Case cases[] = {
        {"missing blob", "readBlob", {JavaValue::Text("absent")}, kErrorBlobNotFound},
        {"too large", "writeBlob", {JavaValue::Text("big"), Base64Of("12345")}, kErrorBlobTooLarge},
        {"invalid name", "writeBlob", {JavaValue::Text("bad name"), Base64Of("1")}, kErrorBlobNameInvalid},
        {"scripted", "deleteBlob", {JavaValue::Text("kept")}, -77},
        {"unreadable copy", "readBlob", {JavaValue::Text("corrupt")}, kErrorStorage},
        {"not Base64", "writeBlob", {JavaValue::Text("x"), JavaValue::Text("%%%")}, kErrorBadRequest},
        {"no conflict to resolve",
         "resolveConflict",
         {JavaValue::Text("kept"), JavaValue::Int(0)},
         kErrorNoConflict},
    };
    for (const Case& c : cases) {
        std::optional<Answered> answered = Await(Ask(c.method, c.args));
        ASSERT_TRUE(answered) << c.name;
        EXPECT_EQ(answered->errorCode, c.code) << c.name;
        EXPECT_FALSE(answered->errorMessage.empty()) << c.name;
        // The probe leaves the class empty when the data object is null, so a failure carries an
        // error and no data.
        EXPECT_EQ(answered->dataClass, "") << c.name;
    }
    EXPECT_TRUE(service->StoredBlobOf("p1", "kept"));  // the scripted delete failure deleted nothing

    // Comes last because the cases above need access; without it they could not reach their own
    // error codes.
    service->LoseAccess();
    EXPECT_EQ(Await(Ask("getBlobs", {}))->errorCode, kErrorNoPlayerAccess);
}

TEST_F(ServiceTest, AScriptedConflictIsAnsweredUntilResolved) {
    service->GrantAccessNow();
    ASSERT_TRUE(Await(Ask("writeBlob", {JavaValue::Text("slot_0"), Base64Of("old")})));
    // The two sides differ in stamp and in length, one byte against two, so a mix-up of local and
    // remote shows in the checks.
    service->ScriptConflict("slot_0", StoredBlob{{'L'}, "local-stamp"},
                            StoredBlob{{'R', 'R'}, "remote-stamp"});

    auto write = Ask("writeBlob", {JavaValue::Text("slot_0"), Base64Of("new")});
    ASSERT_TRUE(Await(write));
    JavaObject conflict = write->lastData.GetObject("conflict").value;
    EXPECT_EQ(*conflict.GetObject("remote").value.GetText("serverSyncTimestamp").value, "remote-stamp");
    EXPECT_EQ(*conflict.GetObject("local").value.GetText("base64String").value,
              engine::Base64Encode(std::vector<std::uint8_t>{'L'}));

    auto read = Ask("readBlob", {JavaValue::Text("slot_0")});
    ASSERT_TRUE(Await(read));
    // The write was answered with the conflict but did not end it: a later read reports it again
    // until resolveConflict is called.
    EXPECT_FALSE(read->lastData.GetObject("conflict").value.IsNull());
    EXPECT_FALSE(read->lastData.GetObject("blobContainer").value.IsNull());  // the stored copy as well

    // Choice 1 keeps the remote side, as the stored bytes below show.
    ASSERT_FALSE(Await(Ask("resolveConflict", {JavaValue::Text("slot_0"), JavaValue::Int(1)}))->errorCode);
    EXPECT_EQ(service->StoredBlobOf("p1", "slot_0")->bytes, (std::vector<std::uint8_t>{'R', 'R'}));
    auto after = Ask("readBlob", {JavaValue::Text("slot_0")});
    ASSERT_TRUE(Await(after));
    EXPECT_TRUE(after->lastData.GetObject("conflict").value.IsNull());
}

TEST_F(ServiceTest, AccessProfileAndLanguageAnswers) {
    // The fixture sets a player but grants no access, so the returned object already holds the
    // error; no callback or frame is involved.
    JavaObject early(sdk.Call("getCurrentProfile").value.AsHandle());
    EXPECT_EQ(early.GetObject("error").value.GetInt("code").value, kErrorNoPlayerAccess);

    service->ShowUiOnAccess(true);
    std::optional<Answered> granted = Await(Ask("requestPlayerAccess", {}));
    ASSERT_TRUE(granted);
    EXPECT_FALSE(granted->errorCode);
    const std::vector<std::string> entries = journal->Entries();
    // Both UI events come before the result, so a client can see the interface open and close
    // while its request is still pending.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].rfind(R"(onPvEvent {"eventId":"onPlenvoUiVisible","eventMsg":""} [plenvo-)", 0), 0u)
        << entries[0];
    EXPECT_EQ(entries[1].rfind(R"(onPvEvent {"eventId":"onPlenvoUiHidden","eventMsg":""})", 0), 0u)
        << entries[1];
    EXPECT_EQ(entries[2], "result requestPlayerAccess");

    // The profile is answered at once, on the calling thread.
    JavaObject answer(sdk.Call("getCurrentProfile").value.AsHandle());
    JavaObject profile = answer.GetObject("data").value;
    EXPECT_EQ(*profile.CallText("getPlayerId").value, "p1");
    EXPECT_EQ(*profile.CallText("getHandle").value, "Ada");
    EXPECT_EQ(*profile.CallText("getPreferredLanguage").value, "en-US");
    // The legacy id is wrapped in an answer object of its own, so its text sits one level deeper,
    // under "data".
    JavaObject legacy = profile.CallObject("getLegacyGamerProfileId").value;
    EXPECT_EQ(*legacy.GetObject("data").value.CallText("toString").value, "legacy-1");

    // The probe puts angle brackets around a text answer's value, which tells it apart from a
    // class name.
    EXPECT_EQ(Await(Ask("setPreferredLanguage", {JavaValue::Text("fr")}))->dataClass, "<fr>");
    EXPECT_EQ(service->PlayerWithAccess()->preferredLanguage, "fr");
    // Reset goes back to the language the fixture gave the player, not to an empty one.
    EXPECT_EQ(Await(Ask("resetPreferredLanguage", {}))->dataClass, "<en-US>");

    service->RefuseAccess(-12, "Refused by the player");
    std::optional<Answered> refused = Await(Ask("requestPlayerAccess", {}));
    EXPECT_EQ(refused->errorCode, -12);
    EXPECT_EQ(refused->errorMessage, "Refused by the player");
}

TEST_F(ServiceTest, EventsAndConfigurationChangesArriveOnServiceThreads) {
    service->GrantAccessNow();
    // A second probe on the same journal. Its argument is an object rather than text, so the probe
    // writes down the player id and foreground flag it reads from it.
    const android::ObjectHandle listener =
        AndroidBridge::Get().MakeProxy(kConfigListenerInterface, std::make_shared<EventProbe>(journal));
    ASSERT_TRUE(sdk.Call("registerCrashReporterConfigChangeListener", {JavaValue::Object(listener)}).ok);

    service->SwitchPlayer({"p2", "Bea"});
    service->LoseAccess();
    service->SendPvEvent("{\"eventId\":\"onSomethingElse\",\"eventMsg\":\"\"}");
    service->SendSocialEvent("{\"eventId\":\"friendOnline\",\"eventMsg\":\"{}\"}");
    CrashConfig config;
    config.playerId = "p2";
    config.applicationIsInForeground = false;
    service->ChangeCrashConfig(config);
    world.Step(1);

    const std::vector<std::string> entries = journal->Entries();
    ASSERT_EQ(entries.size(), 5u);
    // The event's message is JSON packed as a string inside JSON, hence the escaped inner quotes.
    // The first two events carry different thread labels, so a client cannot count on one fixed
    // event thread.
    EXPECT_EQ(
        entries[0],
        std::string("onPvEvent ") +
            R"({"eventId":"onUserStateChange","eventMsg":"{\"current\":{\"playerId\":\"p2\"},\"previous\":{\"playerId\":\"p1\"}}"})" +
            " [plenvo-1]");
    // With access lost, "current" is left out altogether instead of being sent empty.
    EXPECT_EQ(entries[1],
              std::string("onPvEvent ") +
                  R"({"eventId":"onUserStateChange","eventMsg":"{\"previous\":{\"playerId\":\"p2\"}}"})" +
                  " [plenvo-2]");
    EXPECT_EQ(entries[2].rfind("onPvEvent {\"eventId\":\"onSomethingElse\"", 0), 0u);
    EXPECT_EQ(entries[3].rfind("onSocialEvent {\"eventId\":\"friendOnline\"", 0), 0u);
    EXPECT_EQ(entries[4].rfind("onConfigChanged playerId=p2 foreground=false [plenvo-", 0), 0u) << entries[4];
    EXPECT_FALSE(service->PlayerWithAccess());

    // The synchronous calls.
    ASSERT_TRUE(
        sdk.Call("sendCLEvent", {JavaValue::Text("game.inGame.NewGameStart"), JavaValue::Text("{}")}).ok);
    ASSERT_EQ(service->SentEvents().size(), 1u);
    EXPECT_EQ(service->SentEvents()[0].json, "{}");
    service->SetPlayerAttribution(true);
    EXPECT_TRUE(*sdk.Call("shouldEnablePlayerAttribution").value.AsBool());
    JavaObject current(sdk.Call("getCrashReporterConfig").value.AsHandle());
    EXPECT_FALSE(current.GetBool("applicationIsInForeground").value);
    EXPECT_EQ(*sdk.CallText("getPvgSdkVersion").value, kSdkVersion);
    EXPECT_FALSE(sdk.Call("writeBlob", {JavaValue::Int(3)}).ok);  // malformed calls fail at once
}

}  // namespace
}  // namespace platform::plenvo::testing
