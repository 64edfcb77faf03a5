
/*
 * Checks that the registered text and sound types work when they are reached by name, as scene and
 * asset data reach them. The first test looks the types up in the registry and calls methods
 * through their type information. The second writes a small set of JSON assets to the world's data
 * folder, loads two of them and follows their references to the scene list, its link map and the
 * link.
 */
#include "game/foundation/sound/register_sound_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/reflect/type_registry.h"
#include "game/flow/map/level_map.h"
#include "game/flow/register_flow_types.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/foundation/sound/soundbank_map.h"
#include "game/foundation/text/game_text.h"
#include "game/foundation/text/game_text_service.h"
#include "game/foundation/text/register_text_types.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

using engine::TypeRegistry;
using engine::Value;

TEST(RegisterTextAndSoundTypes, SceneDataCanNameTheTypesAndCallTheirOperations) {
    textsound::World w;
    RegisterTextTypes();
    RegisterSoundTypes();  // a second call changes nothing and logs nothing
    RegisterFlowTypes();
    for (const char* name :
         {"TextLanguage", "GameTextCollection", "GameTextService", "GameText", "AudioEventManager",
          "CameraListener", "SceneAudio", "SoundbankMap", "OrmelEventLink", "OrmelEventLinkMap",
          "AudioSettingTextController", "SceneList", "LevelMap", "GameFlowService", "PlayerProgressService",
          "engine.Text", "engine.TextMesh", "engine.Image"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(TypeRegistry::Find(name), nullptr);
    }

    // The static-method node posts with the default target.
    auto* audio = w.world.Spawn<SceneAudio>("SceneAudio");
    const engine::TypeInfo* facade = TypeRegistry::Find("AudioEventManager");
    // The null instance is fine because the method is static. Only the event name is passed, so
    // the SceneAudio in the expected post must come from the default target.
    ASSERT_TRUE(facade->Invoke("PostEvent", nullptr, std::vector<Value>{Value("door_open")}));
    ASSERT_TRUE(facade->Invoke("StopAudio", nullptr, std::vector<Value>{Value(audio->gameObject())}));
    EXPECT_EQ(w.Posts(), std::vector<std::string>{"door_open@SceneAudio"});
    EXPECT_EQ(w.Calls(platform::audio::CallKind::StopAll).size(), 1u);

    textsound::AddTable(TextLanguage::English, TextLanguage::English, {{"hi", "Hello"}});
    w.world.Spawn<GameTextService>();
    engine::GameObject* labelObject = w.world.Create("Label");
    // GameText looks for its text component on its own object, so without this one uiText() would
    // be null below.
    labelObject->AddComponent<engine::Text>();
    auto* label = labelObject->AddComponent<GameText>();
    // The label has no font that the service can find. That is reported, but the text must still
    // reach the component.
    w.world.log().ExpectError("Unable to find font");
    const engine::TypeInfo* labelType = TypeRegistry::Find("GameText");
    // The label's own textId was not set, so the key comes in as the override. This call only
    // stores the text; UpdateDisplayText writes it to the component, so both must run, in this
    // order, before the check.
    ASSERT_TRUE(labelType->Invoke("RefreshTextData", label, std::vector<Value>{Value("hi")}));
    ASSERT_TRUE(labelType->Invoke("UpdateDisplayText", label, {}));
    EXPECT_EQ(label->uiText()->text, "Hello");
}

TEST(RegisterTextAndSoundTypes, SoundBankAndLevelAssetsLoadFromTheirFiles) {
    textsound::World w;
    const std::filesystem::path root = w.world.dataFolder() / "resources";
    std::filesystem::create_directories(root / "Levels");
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before anything is loaded.
    std::ofstream(root / "Levels" / "Forest.json")
        << R"({"type": "SceneList", "fields": {"scenes": ["s/F1.json", "s/F2.json"],
                                               "eventLinkMap": {"asset": "Levels/ForestLinks"}}})";
    std::ofstream(root / "Levels" / "ForestLinks.json")
        << R"({"type": "OrmelEventLinkMap", "fields": {"eventLinks": [{"asset": "Levels/Link1"}]}})";
    std::ofstream(root / "Levels" / "Link1.json")
        << R"({"type": "OrmelEventLink", "fields": {"scene": "s/F2.json", "eventName": "music_b"}})";
    std::ofstream(root / "SoundbankMap.json") << R"({"type": "SoundbankMap", "fields": {"soundbankToScenes": [
               {"soundbankName": "Forest.bnk", "sceneLists": [{"asset": "Levels/Forest"}]}]}})";
    std::ofstream(root / "LevelMap.json")
        << R"({"type": "LevelMap", "fields": {"_additionalSceneLists": [{"asset": "Levels/Forest"}]}})";
    // The root is shared by the whole process. It is put back right after loading and before the
    // first assertion, because a failing ASSERT returns at once and would leave later tests with
    // this folder.
    const std::string previousRoot = engine::Resources::root();
    engine::Resources::SetRoot(root.string());
    const auto* banks = engine::Resources::Load<SoundbankMap>("SoundbankMap");
    const auto* levels = engine::Resources::Load<LevelMap>("LevelMap");
    engine::Resources::SetRoot(previousRoot);

    ASSERT_NE(banks, nullptr);
    std::vector<std::string> needed;
    // The second scene is reached through the bank's entry and the level it refers to, so this
    // proves that the nested asset reference was resolved.
    banks->AppendSoundbanksForScene("s/F2.json", needed);
    EXPECT_EQ(needed, std::vector<std::string>{"Forest.bnk"});
    ASSERT_NE(levels, nullptr);
    const SceneList* forest = levels->GetSceneListForPath("s/F1.json");
    ASSERT_NE(forest, nullptr);
    // The JSON sets no name, so this one must come from the asset's path, Levels/Forest.
    EXPECT_EQ(forest->name, "Forest");
    ASSERT_TRUE(forest->eventLinkMap);
    // No link names this scene, so nothing cuts the list short and the single link comes back.
    EXPECT_EQ(forest->eventLinkMap->GetEventLinksUpToScene("s/F9.json").size(), 1u);
}

}  // namespace
