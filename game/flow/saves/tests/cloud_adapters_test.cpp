// The cloud-save adapters over the cloud library's simulated back end: the set-up in boot's order, the
// requests for the one file slot 0 carries, the hub's responses, and a fetch that a reset of the library
// drops unanswered.

#include <gtest/gtest.h>

#include "game/flow/saves/cloud_saved_game_container.h"
#include "game/flow/saves/dummy_network_provider.h"
#include "game/flow/saves/plenvo_games_provider.h"
#include "game/flow/saves/tests/cloud_saves_fixture.h"
#include "tavik-common/cloud-core/sync_cloud_system.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

namespace {

using namespace saves;
using TavikCommon::Cloud::Core::ResultCode;

// These tests drive the gaming network, the hub and the progress sync as attached components, then
// compare what the hub reported with the record's fields and with the text in slot 0 or the cloud
// file. The usual path is to build a CloudSaves, send a request and step frames with Answer so
// that the simulated back end can reply. Where a chosen result code matters, AnswerByHand swaps in
// a slot store that holds the callback until the test releases it. The heard list grows in report
// order, so a test clears it between phases or looks at its last entry.
constexpr const char* kFile = "PLAYER_PROGRESS.json";

// The hub goes on the object first, so that the network finds it and can add its two fetch
// listeners, and the progress service comes last because its sync takes its record from the
// network's storage. Teardown runs the other way round, and the listener counts show that each
// component takes away its own hooks.
TEST(CloudAdapters, BootOrderMakesTheProviderTheLibraryAndTheRecordAndDestructionTakesTheirHooksAway) {
    progress::World w;
    AddSimulatedConfig();
    engine::GameObject* global = w.world.Create("GlobalComponents");
    auto* hub = global->AddComponent<CloudStoragePluginCallbacks>();
    // No library exists yet, so the one found on the object below can only have come with the
    // network.
    EXPECT_FALSE(CloudService::Instance());
    auto* network = global->AddComponent<SocialGamingNetwork>();
    // The provider attached the library to the same object, initialised inside the attach.
    auto* cloud = global->GetComponent<CloudService>();
    ASSERT_NE(cloud, nullptr);
    EXPECT_TRUE(cloud->Initialised());
    EXPECT_NE(dynamic_cast<PlenvoGamesProvider*>(network->gamingNetworkProvider()), nullptr);
    EXPECT_TRUE(network->gamingNetworkProvider()->isInitialized());
    ASSERT_NE(dynamic_cast<CloudStorage_CloudCore*>(network->cloudStorage()), nullptr);
    EXPECT_TRUE(network->cloudStorage()->IsEnabled());
    EXPECT_EQ(network->pluginCallbacks(), hub);
    EXPECT_EQ(hub->onFetchSavedGamesSuccess.Count(), 1);
    EXPECT_EQ(hub->onFetchSavedGamesFailed.Count(), 1);

    auto* progress = global->AddComponent<PlayerProgressService>();
    const auto& record = progress->playerProgressCloudSync->record();
    ASSERT_NE(record, nullptr);
    // The sync and the storage share one record object, not two copies. A hub response written
    // into the storage's record is therefore seen by the sync at once.
    EXPECT_EQ(network->cloudStorage()->GetSavedGame(kFile), record);
    EXPECT_EQ(record->localSavePath, PlayerProgressService::GetFileLocation());
    // Exactly one listener per list: a second one would handle the same report twice.
    for (const auto* list : {&hub->onLoadSavedGamesSuccess, &hub->onLoadSavedGamesFailed,
                             &hub->onSavedGameSuccess, &hub->onSavedGameFailed, &hub->onConflictsSavedGames})
        EXPECT_EQ(list->Count(), 1);

    // The progress service goes while the hub and the network still live, so a later report must
    // find no handler of the destroyed sync on these lists.
    engine::Object::DestroyImmediate(progress);
    for (const auto* list : {&hub->onLoadSavedGamesSuccess, &hub->onLoadSavedGamesFailed,
                             &hub->onSavedGameSuccess, &hub->onSavedGameFailed, &hub->onConflictsSavedGames})
        EXPECT_EQ(list->Count(), 0);
    engine::Object::DestroyImmediate(network);
    EXPECT_FALSE(SocialGamingNetwork::IsValid());
    EXPECT_EQ(hub->onFetchSavedGamesSuccess.Count(), 0);
    EXPECT_EQ(hub->onFetchSavedGamesFailed.Count(), 0);
}

// With no network there is no storage to hand out a record. SetReadyToSave and SaveAndMerge must
// cope with the null record, and the wish reads as false even though it was just set.
TEST(CloudAdapters, WithoutTheNetworkTheProgressSyncHasNoRecordAndWantsNoUpload) {
    progress::World w;
    auto* progress = w.world.Spawn<PlayerProgressService>("GlobalComponents");
    EXPECT_EQ(progress->playerProgressCloudSync->record(), nullptr);
    progress->playerProgressCloudSync->SetReadyToSave();
    progress->playerProgressCloudSync->SaveAndMerge();
    EXPECT_FALSE(progress->playerProgressCloudSync->WantsToSaveToCloud());
}

TEST(CloudAdapters, RequestsForOtherFilesAndWhileBusyAreDropped) {
    CloudSaves w;
    w.SaveSlot0Locally(R"({"completedLevels":["L1"]})");
    w.network->SaveToCloud("mandala_history.json", "/somewhere");
    w.network->LoadFromCloud("mandala_history.json");
    w.network->ResolveConflicts("mandala_history.json", "/somewhere");
    // Fifteen frames at 60 a second are 0.25 s, past the slowest simulated answer of 0.2 s, so
    // silence here means that nothing was sent.
    w.Answer();
    EXPECT_EQ(w.storage().GetSavedGame("mandala_history.json"), nullptr);
    EXPECT_TRUE(w.heard.empty());
    EXPECT_EQ(w.CloudCopy(), "<none>");

    // A load reports within its call and clears busy, so a second one runs too.
    w.network->LoadFromCloud(kFile);
    w.network->LoadFromCloud(kFile);
    EXPECT_EQ(w.heard, (Strings{"load-failed PLAYER_PROGRESS.json No save data",
                                "load-failed PLAYER_PROGRESS.json No save data"}));
    w.heard.clear();

    // While an upload is out, a load, a second upload and a delete are dropped.
    w.network->SaveToCloud(kFile, w.record().localSavePath);
    // The flag is set inside the call and stays until the back end answers. It is what makes the
    // three requests below fall away.
    EXPECT_TRUE(w.record().isBusy);
    w.network->LoadFromCloud(kFile);
    w.network->SaveToCloud(kFile, w.record().localSavePath);
    w.network->DeleteSavedGame(kFile);
    // A dropped request is silent: it gives no failure report, so a caller can't wait for one.
    EXPECT_TRUE(w.heard.empty());
    w.Answer();
    // One report for two SaveToCloud calls, so the second was not queued either. Entries are list,
    // name and error joined by spaces, so an empty error leaves the space at the end.
    EXPECT_EQ(w.heard, (Strings{"saved PLAYER_PROGRESS.json "}));
    EXPECT_FALSE(w.record().isBusy);
    EXPECT_EQ(w.CloudCopy(), R"({"completedLevels":["L1"]})");
    // Slot 0 still has its text after the answer, so the delete was dropped and not put off until
    // the upload ended.
    EXPECT_EQ(w.Slot0Text(), R"({"completedLevels":["L1"]})");
}

// Each row holds back the upload's callback and then gives it one result code. A success with a
// conflict counts as a failed save here, while a fetch with the same code counts as fetched.
TEST(CloudAdapters, AnUploadReportsSuccessOnlyForSuccessAndEitherReportEmptiesAndStampsTheRecord) {
    struct Row {
        ResultCode result;
        const char* heard;
    };
    for (const Row& row :
         {Row{ResultCode::Success, "saved PLAYER_PROGRESS.json "},
          Row{ResultCode::SuccessWithConflict, "save-failed PLAYER_PROGRESS.json "},
          Row{ResultCode::FailureExceededUploadLimit, "save-failed PLAYER_PROGRESS.json "}}) {
        SCOPED_TRACE(static_cast<int>(row.result));
        CloudSaves w;
        // The store has to be swapped before the request, or the upload would go to the library's
        // own slots. It starts with "{}" in slot 0, because an upload with no device data fails
        // before anything is sent.
        auto slots = w.AnswerByHand();
        // Old content is planted so that the emptying can be seen after the answer.
        w.record().content = "old text";
        w.network->SaveToCloud(kFile, w.record().localSavePath);
        ASSERT_TRUE(slots->pendingSave);
        EXPECT_TRUE(w.record().isBusy);
        // The clock is fixed after the request and before the answer, so a matching stamp must
        // come from the answer. Taking the epoch off again and dividing by the ticks per second
        // gives "1700000000", whole seconds as text.
        engine::Clock::SetFixedUtcTicks(engine::Clock::kUnixEpochTicks +
                                        1'700'000'000LL * engine::Clock::kTicksPerSecond);
        const std::string now = std::to_string(
            (engine::Clock::UtcNowTicks() - engine::Clock::kUnixEpochTicks) / engine::Clock::kTicksPerSecond);
        AnsweringSlots::Answer(slots->pendingSave, row.result);
        engine::Clock::ClearFixed();
        EXPECT_EQ(w.heard, Strings{row.heard});
        EXPECT_FALSE(w.record().isBusy);
        EXPECT_EQ(w.record().content, "");
        EXPECT_EQ(w.record().lastModified, now);
        // The fixture keeps a save's callback when this flag is false, which is how pendingSave
        // was filled above.
        EXPECT_FALSE(slots->saves.back().saveLocallyOnly);
    }
}

// A conflict does not spoil a fetch: the cloud copy did arrive, so the report is the same as for
// plain success. In each row the fetching flag has to drop, or the next fetch would be refused.
TEST(CloudAdapters, AFetchReportsSuccessWithAConflictAndFailureOtherwiseAndEitherEndsTheFetch) {
    struct Row {
        ResultCode result;
        const char* heard;
    };
    for (const Row& row : {Row{ResultCode::Success, "fetched Fetch save game successful"},
                           Row{ResultCode::SuccessWithConflict, "fetched Fetch save game successful"},
                           Row{ResultCode::Failure, "fetch-failed Unable to fetch saved games"}}) {
        SCOPED_TRACE(static_cast<int>(row.result));
        CloudSaves w;
        auto slots = w.AnswerByHand();
        w.network->FetchSavedGame();
        EXPECT_TRUE(w.storage().IsFetching());
        w.network->FetchSavedGame();  // one at a time
        ASSERT_TRUE(slots->pendingFetch);
        AnsweringSlots::Answer(slots->pendingFetch, row.result);
        EXPECT_EQ(w.heard, Strings{row.heard});
        EXPECT_FALSE(w.storage().IsFetching());
    }
}

// A load reads what an earlier fetch left in the cache and reports inside its own call, which is
// why no frames are stepped between LoadFromCloud and the checks. Writing the cloud file is not
// enough: Fetch has to run in between.
TEST(CloudAdapters, ALoadGivesTheCachedCloudTextAndDropsTheCacheWithoutAConflict) {
    CloudSaves w;
    // No slot data at all, then a slot without a cloud copy in the cache: "No save data" both times.
    w.sync().LoadFromCloud();
    w.SaveSlot0Locally(R"({"completedLevels":["L1"]})");
    w.sync().LoadFromCloud();
    EXPECT_EQ(w.heard, (Strings{"load-failed PLAYER_PROGRESS.json No save data",
                                "load-failed PLAYER_PROGRESS.json No save data"}));
    // A failed load leaves no content behind, so a later merge has no cloud text to work on.
    EXPECT_FALSE(w.sync().HasPlayerProgressContent());
    w.heard.clear();

    // The bytes c3 a9 are one accented letter in UTF-8 and must come through the file, the cache
    // and the record unchanged. A raw string would not read the hex escapes, hence the escaped
    // quotes.
    w.SetCloudCopy("{\"completedLevels\":[\"L1\",\"Caf\xc3\xa9\"]}");
    w.Fetch();
    w.sync().LoadFromCloud();
    EXPECT_EQ(w.heard, (Strings{"fetched Fetch save game successful", "loaded PLAYER_PROGRESS.json "}));
    EXPECT_EQ(w.record().content, "{\"completedLevels\":[\"L1\",\"Caf\xc3\xa9\"]}");
    EXPECT_FALSE(w.record().isBusy);
    EXPECT_FALSE(w.record().conflict);
    // The library keeps the raw copy the fetch left, so a second load reads it again.
    w.sync().LoadFromCloud();
    EXPECT_EQ(w.heard.back(), "loaded PLAYER_PROGRESS.json ");
}

// When the library holds no conflict, ResolveConflicts takes the path of a plain upload, with the
// same busy flag and the same saved report. The second half empties the slot to show what an
// upload does with nothing to send.
TEST(CloudAdapters, ResolvingWithoutAConflictUploadsAndADeleteEmptiesSlotZero) {
    CloudSaves w;
    w.SaveSlot0Locally(R"({"completedLevels":["L2"]})");
    w.network->ResolveConflicts(kFile, w.record().localSavePath);
    EXPECT_TRUE(w.record().isBusy);
    w.Answer();
    EXPECT_EQ(w.heard, (Strings{"saved PLAYER_PROGRESS.json "}));
    EXPECT_EQ(w.CloudCopy(), R"({"completedLevels":["L2"]})");

    w.network->DeleteSavedGame(kFile);
    // Unlike an upload, an accepted delete does not mark the record busy.
    EXPECT_FALSE(w.record().isBusy);
    w.Answer();
    EXPECT_TRUE(w.slot0()->IsEmpty());
    // Nothing on the device to send: no upload over the cloud's copy, a failed save instead.
    w.heard.clear();
    w.network->SaveToCloud(kFile, w.record().localSavePath);
    // The failure is reported inside the call, with no frames stepped, and the record is free
    // again straight away.
    EXPECT_EQ(w.heard, (Strings{"save-failed PLAYER_PROGRESS.json No save data"}));
    EXPECT_FALSE(w.record().isBusy);
}

TEST(CloudAdapters, TheHubsResponseIsTheRecordInFieldOrderAndAnUpdateKeepsTheUploadPath) {
    // The records are read and written through the type registry.
    testkit::TestWorld world;
    RegisterGameTypes();
    // The extra 5,000,000 ticks are half a second at 10,000,000 a second, which gives the ".5" in
    // the stamp expected below.
    const DateTime at{
        engine::Clock::kUnixEpochTicks + 1'700'000'000LL * engine::Clock::kTicksPerSecond + 5'000'000LL,
        DateTimeKind::Utc};
    const std::string json = CloudStoragePluginCallbacks::BuildPluginResponseJson(kFile, at, true, "text",
                                                                                  "oops", "/p/local.json");
    // The whole text is compared, so key order and the four-space indent are fixed too. The
    // builder takes no busy argument and writes false, so applying a response also ends the
    // record's request.
    EXPECT_EQ(json,
              "{\n"
              "    \"name\": \"PLAYER_PROGRESS.json\",\n"
              "    \"lastModified\": \"1700000000.5\",\n"
              "    \"content\": \"text\",\n"
              "    \"conflict\": true,\n"
              "    \"isBusy\": false,\n"
              "    \"lastErrorMessage\": \"oops\",\n"
              "    \"localSavePath\": \"/p/local.json\"\n"
              "}");
    CloudStorage storage;
    auto record = storage.AddSavedGameToDictionary(kFile);
    // Path and busy flag are set to values that differ from the response, to show which of the two
    // the update overwrites.
    record->localSavePath = "/mine.json";
    record->isBusy = true;
    // The update changes the existing record in place and returns it, so whoever already holds the
    // pointer sees the new values.
    EXPECT_EQ(storage.UpdateSavedGameFromJson(json), record);
    EXPECT_EQ(record->content, "text");
    EXPECT_TRUE(record->conflict);
    EXPECT_EQ(record->lastModified, "1700000000.5");
    EXPECT_EQ(record->lastErrorMessage, "oops");
    EXPECT_FALSE(record->isBusy);
    EXPECT_EQ(record->localSavePath, "/mine.json");
    // A response for a file not yet known adds its record.
    EXPECT_NE(storage.UpdateSavedGameFromJson(
                  CloudStoragePluginCallbacks::BuildPluginResponseJson("other.json", at, false, "", "", "")),
              nullptr);
    EXPECT_NE(storage.GetSavedGame("other.json"), nullptr);

    // An empty listing gives null and not an empty list, so the result has to be checked before
    // use.
    EXPECT_EQ(SocialGamingNetwork::ParseFetchedSavedGames(""), nullptr);
    const auto listing =
        SocialGamingNetwork::ParseFetchedSavedGames(R"({"savedGames":[{"name":"a"},{"name":"b"}]})");
    ASSERT_NE(listing, nullptr);
    ASSERT_EQ(listing->savedGames.size(), 2u);
    EXPECT_EQ(listing->savedGames[1].name, "b");
}

// CanSaveToCloud and IsAuthenticated follow the profile handler directly. Authenticate and SignOut
// neither call the registered callback nor change the answer.
TEST(CloudAdapters, SavingToTheCloudFollowsTheProfileWithoutAnyAuthenticate) {
    CloudSaves w;
    EXPECT_FALSE(w.network->CanSaveToCloud());
    EXPECT_FALSE(w.network->IsAuthenticated());
    int told = 0;
    w.network->RegisterAuthenticationCallback([&](bool) { ++told; });
    TavikCommon::PlenvoGames::PlenvoProfileHandler::SetAuthenticated(true);
    EXPECT_TRUE(w.network->CanSaveToCloud());
    EXPECT_TRUE(w.network->IsAuthenticated());
    w.network->Authenticate();
    w.network->SignOut();
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(w.network->CanSaveToCloud());
    // The handler's state is static and outlives this fixture, so it is put back for the tests
    // that run after this one.
    TavikCommon::PlenvoGames::PlenvoProfileHandler::SetAuthenticated(false);

    DummyNetworkProvider dummy;
    // It starts as true, so a false afterwards proves that the listener was called and was told of
    // a failure.
    bool answer = true;
    dummy.OnAuthenticated.Add([&](bool ok) { answer = ok; });
    dummy.Init("GlobalComponents");
    dummy.Authenticate();
    EXPECT_FALSE(answer);
    EXPECT_FALSE(dummy.CanSaveToCloud());
    EXPECT_EQ(dummy.cloudStorage(), nullptr);
}

TEST(CloudAdapters, AFetchDroppedByALibraryResetNoLongerHoldsTheLoadsAndMergesThatFollow) {
    CloudSaves w;
    w.progress->completedLevels = {"L1"};
    // Saving with the cloud flag leaves the upload wish set, so the device has something to send
    // once the library is back.
    w.progress->SavePlayerProgress(true);
    w.SetCloudCopy(R"({"completedLevels":["L1","L2"]})");
    w.network->FetchSavedGame();
    w.record().isBusy = true;  // as an upload out at the same time
    EXPECT_TRUE(w.storage().IsFetching());
    // A profile switch resets the library: the queued fetch is dropped without an answer.
    w.cloud().ResetAndReinitialise();
    // Forty-five frames are 0.75 s, far beyond the slowest answer, so the fetch is gone and not
    // merely late.
    w.Answer(3 * kAnswerFrames);
    EXPECT_FALSE(w.storage().IsFetching());
    // Both the fetching flag and the record's hand-set busy flag have to be released without any
    // report, or the sync would stay busy and hold back later loads and merges.
    EXPECT_FALSE(w.sync().IsBusy());
    EXPECT_TRUE(w.heard.empty());

    // The next front-end visit fetches, loads and merges again.
    w.Fetch();
    EXPECT_EQ(w.heard, (Strings{"fetched Fetch save game successful"}));
    w.sync().LoadFromCloud();
    w.sync().SaveAndMerge();
    EXPECT_EQ(w.progress->completedLevels, (Strings{"L1", "L2"}));
    w.Answer();
    EXPECT_EQ(w.heard.back(), "saved PLAYER_PROGRESS.json ");
}

TEST(CloudAdapters, AFetchThatCannotBeSentFailsAtOnce) {
    CloudSaves w;
    w.cloud().BlockCloudRequests(true);
    // The blocked request fails inside the call, before a frame is stepped, and gives the fetching
    // flag back so that the next fetch can go out.
    w.network->FetchSavedGame();
    EXPECT_EQ(w.heard, (Strings{"fetch-failed Unable to fetch saved games"}));
    EXPECT_FALSE(w.storage().IsFetching());
    w.cloud().BlockCloudRequests(false);
    w.Fetch();
    EXPECT_EQ(w.heard.back(), "fetch-failed Unable to fetch saved games");  // nothing in the cloud yet
    EXPECT_FALSE(w.storage().IsFetching());
}

// Each field is dirtied by hand, so the checks show that Clear did the work. It wipes the state of
// requests but keeps the local path, which uploads still pass along.
TEST(CloudAdapters, ResettingTheProgressSyncEndsTheFetchAndTheRecordsRequests) {
    CloudSaves w;
    w.record().content = "x";
    w.record().isBusy = true;
    w.record().lastErrorMessage = "e";
    w.storage().SetFetching(true);
    w.sync().Clear();
    EXPECT_FALSE(w.storage().IsFetching());
    EXPECT_FALSE(w.record().isBusy);
    EXPECT_EQ(w.record().content, "");
    EXPECT_EQ(w.record().lastErrorMessage, "");
    EXPECT_EQ(w.record().localSavePath, PlayerProgressService::GetFileLocation());
}

}  // namespace
