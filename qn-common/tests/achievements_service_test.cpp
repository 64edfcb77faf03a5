/*
 * Checks how the achievements service passes unlock requests to a platform provider, how it stays
 * a single instance, and how its definitions load from a file. A recording provider stands in for
 * the platform: it notes the ids it is given and keeps the callbacks, so a test decides when, and
 * whether, the platform answers. The tests that need definitions build them in code, except the
 * loading test, which writes a resource file and therefore registers the package's types first.
 * Each service test makes its own world before it spawns or creates engine objects.
 */
#include "qn-common/Achievements/achievements_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/reflect/type_registry.h"
#include "qn-common/Achievements/achievement_wrapper.h"
#include "qn-common/register_qn_common_types.h"
#include "testkit/test_world.h"

namespace QNCommon {
namespace {

using Strings = std::vector<std::string>;

// Provider double that answers nothing by itself. Report stores the callback without calling it,
// so an answer seen before the test invokes a stored callback could only have come from the
// service.
class Recorder : public AchievementsPlatformProvider {
  public:
    Strings reported;
    // Filled in step with the reported ids, so an index means the same report in both lists.
    std::vector<ReportCallback> callbacks;
    int resets = 0;
    void Report(const std::string& id, const ReportCallback& callback) override {
        reported.push_back(id);
        callbacks.push_back(callback);
    }
    void ResetAll() override { ++resets; }
};

// Builds a new asset on every call. "First" carries ids for two stores and "Second" only a steam
// id, which lets the tests tell a key without an entry from an entry that lacks the reported id.
AchievementsDefinitions* Definitions() {
    auto* definitions = engine::Object::Create<AchievementsDefinitions>();
    AchievementData both;
    both.plenvo = "pl_first";
    both.steam = "st_first";
    definitions->_data.Add("First", both);
    AchievementData steamOnly;
    steamOnly.steam = "st_second";
    definitions->_data.Add("Second", steamOnly);
    return definitions;
}

TEST(AchievementsService, UnlockReportsOnlyAnEntrysSubscriptionIdAndOnlyTheProviderAnswers) {
    struct Case {
        const char* name;
        std::string key;
        bool withProvider;
        bool emptyDefinitions;
        Strings reported;
    };
    // The rows separate the reasons for reporting nothing: no id for this store, an empty key, an
    // unknown key, no entries at all, or no provider. Only the first row reaches the recorder, and
    // with the plenvo id, not the steam id held in the same entry.
    const Case cases[] = {
        {"entry with a subscription id", "First", true, false, {"pl_first"}},
        {"entry with only another store's id", "Second", true, false, {}},
        {"empty key", "", true, false, {}},
        {"key without an entry", "Third", true, false, {}},
        {"empty dictionary", "First", true, true, {}},
        {"no provider (the game's case)", "First", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TestWorld world;
        auto* service = world.Spawn<AchievementsService>("Achievements");
        auto* definitions =
            c.emptyDefinitions ? engine::Object::Create<AchievementsDefinitions>() : Definitions();
        service->_achievementsDefinitions = engine::Ref<AchievementsDefinitions>(definitions);
        auto recorder = std::make_shared<Recorder>();
        // The recorder exists even when it is not handed over, so the checks below can read its
        // empty lists in the row without a provider.
        if (c.withProvider) service->SetPlatformProvider(recorder);

        int answers = 0;
        // The weights tell the answers apart: one true gives 1, one false gives 100, and a doubled
        // true gives 2. The later check for 1 therefore proves exactly one positive answer.
        service->Unlock(c.key, [&answers](bool unlocked) { answers += unlocked ? 1 : 100; });
        EXPECT_EQ(recorder->reported, c.reported);
        EXPECT_EQ(answers, 0);  // the service never answers for the provider
        if (!recorder->callbacks.empty()) {
            recorder->callbacks[0](true);
            EXPECT_EQ(answers, 1);  // the caller's own callback went through
        }
        service->ResetAll();
        // The reset goes to the provider whatever the key or definitions were; without a provider
        // the call has to pass quietly.
        EXPECT_EQ(recorder->resets, c.withProvider ? 1 : 0);
    }
}

// The service is spawned with no definitions assigned, while a provider is set. That is a setup
// error and is logged, unlike an unknown key, which the table above expects to be ignored. The
// count of 1 also rules out a repeated line for a single unlock.
TEST(AchievementsService, AProviderWithoutDefinitionsIsAnErrorLineAndReportsNothing) {
    testkit::TestWorld world;
    world.log().ExpectError("No achievements definitions");
    auto* service = world.Spawn<AchievementsService>("Achievements");
    auto recorder = std::make_shared<Recorder>();
    service->SetPlatformProvider(recorder);
    service->Unlock("First", {});
    EXPECT_TRUE(recorder->reported.empty());
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "No achievements definitions"), 1);
}

TEST(AchievementsService, TheIdForTheStoreIsTheSubscriptionId) {
    testkit::TestWorld world;
    auto* service = world.Spawn<AchievementsService>("Achievements");
    AchievementData data;
    data.steam = "s";
    data.plenvo = "p";
    EXPECT_EQ(service->GetAchievementIdForSKU(data), "p");
    // Each call to Definitions() makes its own asset, so these two lookups do not share state. A
    // missing key gives an empty optional, not an entry with blank ids.
    EXPECT_FALSE(Definitions()->GetAchievementDataForLevel("Missing").has_value());
    EXPECT_EQ(Definitions()->GetAchievementDataForLevel("Second")->steam, "st_second");
}

// The second service is added while the first is alive, and Instance() must keep naming the first
// both before and after the duplicate goes.
TEST(AchievementsService, ALaterCopyAddedByCodeRemovesItsOwnObjectAndTheFirstStaysAcrossLoads) {
    testkit::TestWorld world;
    auto* first = world.Spawn<AchievementsService>("First");
    engine::Ref<AchievementsService> firstRef(first);
    auto* second = world.Spawn<AchievementsService>("Second");
    // The object is held through a Ref because it is destroyed during the step; a Ref can be
    // tested afterwards, a raw pointer could not.
    engine::Ref<engine::GameObject> secondObject(second->gameObject());
    EXPECT_EQ(AchievementsService::Instance().Get(), first);
    // The duplicate's object is expected to be gone after one frame, so the check comes after the
    // step.
    world.Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(AchievementsService::Instance().Get(), first);
    EXPECT_TRUE(firstRef);
}

TEST(AchievementsService, ACopyInALoadedSceneRemovesItselfAndNothingOfItRunsAfterwards) {
    testkit::TestWorld world;
    auto* first = world.Spawn<AchievementsService>("First");
    engine::Ref<engine::GameObject> copy;
    // Replaces file loading with two functions: one says that any scene exists, the other fills
    // the scene in code. The path passed to LoadScene below therefore needs no file.
    engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                          [&copy](engine::Scene& scene, const std::string&) {
                                              auto* object =
                                                  engine::GameObject::CreateInScene("Copy", &scene);
                                              object->AddComponent<AchievementsService>();
                                              copy = engine::Ref<engine::GameObject>(object);
                                              return true;
                                          }});
    engine::SceneManager::LoadScene("s/Next.json");
    world.Step(2);
    // The builder captured the local variable copy by reference, so the source is cleared before
    // that variable goes out of scope.
    engine::SceneManager::SetSceneSource({});
    // WasSet shows that the builder really ran. Without it the next check would also pass on a Ref
    // that never pointed at anything.
    EXPECT_TRUE(copy.WasSet());
    EXPECT_FALSE(copy);                                       // removed in the load frame
    EXPECT_EQ(AchievementsService::Instance().Get(), first);  // persisted through the single load
}

TEST(AchievementsDefinitions, LoadsFromAResourceFileByItsRegisteredNames) {
    testkit::TestWorld world;
    // Registration comes before the load because the file names its type and fields by their
    // registered strings.
    RegisterQNCommonTypes();
    const std::filesystem::path root = world.dataFolder() / "resources";
    std::filesystem::create_directories(root);
    std::ofstream(root / "Achievements.json") << R"({"type": "QNCommon.AchievementsDefinitions", "fields": {
        "_data": {"_keys": ["Level_1"], "_values": [{"steam": "s1", "plenvo": "ACH_LEVEL_1"}]}}})";
    // The resource root is global, so it is remembered here and put back right after the load,
    // before an assertion can leave the test early.
    const std::string previous = engine::Resources::root();
    engine::Resources::SetRoot(root.string());
    const auto* definitions = engine::Resources::Load<AchievementsDefinitions>("Achievements");
    engine::Resources::SetRoot(previous);
    ASSERT_NE(definitions, nullptr);
    const auto data = definitions->GetAchievementDataForLevel("Level_1");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->plenvo, "ACH_LEVEL_1");
    EXPECT_EQ(data->steam, "s1");
    // The lookup name is the type's name, a comma and the module, which must match
    // kQNCommonModule.
    for (const char* name : {"QNCommon.AchievementsService", "QNCommon.RemoteConfigLoader"})
        EXPECT_NE(engine::TypeRegistry::Find(std::string(name) + ", qn_common"), nullptr) << name;
}

// Init, unlock and reset are called in turn, and the callback must stay uncalled: code that waits
// for an answer from this wrapper would wait for ever. Clearing the instance at the end keeps it
// from reaching later tests.
TEST(AchievementWrapper, ItsOperationsDoNothing) {
    int answers = 0;
    AchievementWrapper::Instance().Init();
    AchievementWrapper::Instance().UnlockAchievement("a", 100.0, [&answers](bool) { ++answers; });
    AchievementWrapper::Instance().ResetAllStats();
    EXPECT_EQ(answers, 0);
    AchievementWrapper::ClearInstance();
}

}  // namespace
}  // namespace QNCommon
