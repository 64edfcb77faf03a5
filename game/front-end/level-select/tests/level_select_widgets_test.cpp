// The level select's small components: the diorama's hidden part, the scene list, the book saver and
// the back key's exit prompt.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/application.h"
#include "engine/io/player_prefs.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/text/game_text_service.h"
#include "game/foundation/text/register_text_types.h"
#include "game/front-end/level-select/level_select_book_saver.h"
#include "game/front-end/level-select/level_select_controller.h"
#include "game/front-end/level-select/level_select_diaroma.h"
#include "game/front-end/level-select/level_select_quit_app.h"
#include "game/front-end/level-select/register_level_select_types.h"
#include "platform/android-plugins/device_utils_plugin.h"
#include "tavik-common/core/BuildPipeline/build_info.h"
#include "tavik-common/core/register_tavik_core_types.h"
#include "testkit/game/front_end_scene.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

/// Scenes served by the test, recording what is built.
struct Scenes {
    // Paths in the order they were requested, so back() is the latest load; it must be checked for
    // emptiness first, as back() on an empty vector is undefined.
    std::vector<std::string> built;
    // The first callback accepts every path and the second records it and reports success without
    // adding any objects, so loads work with no scene files on disk. The second callback holds
    // `this`, so the object has to stay in place while the source is installed.
    Scenes() {
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  built.push_back(path);
                                                  return true;
                                              }});
    }
    ~Scenes() {
        // The installed source points into this object and has to go before it does. The next
        // scene's name is static and would otherwise carry over into the following test.
        engine::SceneManager::SetSceneSource({});
        LoadingScene::nextSceneToLoad.clear();
    }
};

// Holds Escape for one frame and releases it for another, so the key is up again when the helper
// returns and a second call would count as a new press.
void PressBack(testkit::TestWorld& world) {
    engine::Input::Device().PressKey(engine::KeyCode::Escape);
    world.Step();
    engine::Input::Device().ReleaseKey(engine::KeyCode::Escape);
    world.Step();
}

}  // namespace

TEST(LevelSelectDiaroma, HidesItsPartUntilTheLevelIsComplete) {
    // The last row is the telling one: a part the scene had already switched off stays off even
    // for a complete level, so the component may hide its part but must not show it.
    const struct {
        const char* name;
        bool complete;
        bool partActive;
        bool activeAfter;
    } cases[] = {
        {"incomplete", false, true, false},
        {"complete, shown", true, true, true},
        {"complete, hidden by the scene", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TestWorld world;
        RegisterLevelSelectTypes();
        auto* progress = world.Spawn<PlayerProgressService>("GlobalComponents");
        auto* level = engine::Object::Create<SceneList>();
        level->name = "L1";
        // Completion is recorded by name, so "L1" has to equal the name given to the level asset
        // above.
        if (c.complete) progress->completedLevels = {"L1"};
        auto* diorama = world.Spawn<LevelSelectDiaroma>("Diorama");
        engine::GameObject* part = world.Create("Part", diorama->gameObject());
        part->SetActive(c.partActive);
        // Both fields are filled after Spawn, so the test relies on the component reading them no
        // earlier than the first step.
        diorama->level = level;
        diorama->disableIfLevelIncomplete = part->transform();
        world.Step(2);
        EXPECT_EQ(part->activeSelf(), c.activeAfter);
        if (!c.complete) {
            // Completing the level while the screen runs shows nothing until the next load.
            progress->completedLevels = {"L1"};
            world.Step(2);
            EXPECT_FALSE(part->activeSelf());
        }
        // The level is an asset created outside the world, so each case destroys its own.
        engine::Object::Destroy(level);
    }
}

// The controller gets a container and a template, and the scene names reach it through the build
// info resource. The click at the end checks the whole chain: copied button, its persistent call,
// the label's text, then the loading scene.
TEST(LevelSelectController, OneLabelledButtonPerBuildSceneEachLoadingItsScene) {
    frontendtest::FrontEndScene s;
    Scenes scenes;
    RegisterLevelSelectTypes();
    TavikCommon::RegisterCoreTypes();
    auto* build = engine::Object::Create<TavikCommon::BuildInfo>();
    build->levelNames = {"Boot", "Sample", "SceneList"};
    // Nothing hands `build` to the controller directly; registering it under this name is the link
    // between them.
    engine::Resources::Add(TavikCommon::BuildInfo::BUILD_INFO_NAME, build);

    engine::RectTransform* container = s.ui.Box("Buttons", 0, 0, 60, 90);
    container->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    engine::GameObject* holder = s.world().Create("List");
    // Kept inactive while the fields are filled, so that the component starts with its container
    // and template already set.
    holder->SetActive(false);
    auto* list = holder->AddComponent<LevelSelectController>();
    engine::Button* templ = s.BoundButton("Template", nullptr, "");
    // The template lives outside the container; inside it, it would be counted with the copies and
    // the check for three buttons would see four.
    templ->gameObject()->transform()->SetParent(s.ui.Box("Templates", 150, 0, 40, 40)->transform(), false);
    engine::Text* label = s.ui.LabelAt("Label", 0, 0, 30, 20, "", 8, templ->gameObject());
    engine::PersistentCall call;
    call.target = engine::Ref<engine::Object>(list);
    call.methodName = "LoadScene";
    call.mode = engine::PersistentListenerMode::Object;
    // The argument is the label object, not a string. For the second button to load "Sample", its
    // call must pass that button's own label rather than the template's, which starts out empty.
    call.objectArgument = engine::Ref<engine::Object>(label);
    templ->onClick.persistentCalls.push_back(call);
    list->buttonContainer = container;
    list->buttonTemplate = templ;
    holder->SetActive(true);
    s.world().Step(2);

    std::vector<std::string> names;
    std::vector<engine::Button*> buttons;
    for (engine::Transform* child : container->transform()->children()) {
        buttons.push_back(child->gameObject()->GetComponent<engine::Button>());
        names.push_back(child->gameObject()->GetComponentInChildren<engine::Text>()->text);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Boot", "Sample", "SceneList"}));
    ASSERT_EQ(buttons.size(), 3u);
    // The layout arranged them: each stands below the one before.
    std::array<engine::Vector3, 4> first, second;
    // Corner 0 is compared with corner 0, so for buttons of equal height the greater y belongs to
    // the higher one.
    buttons[0]->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(first);
    buttons[1]->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(second);
    EXPECT_GT(first[0].y, second[0].y);

    s.Click(buttons[1]);
    s.world().Step();
    ASSERT_FALSE(scenes.built.empty());
    // The chosen scene is not built directly: "Loading" is built first and the target's name waits
    // in nextSceneToLoad.
    EXPECT_EQ(scenes.built.back(), "Loading");
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "Sample");
    engine::Object::Destroy(build);
}

// The key is the scene's bare name: "book/Chapter2.json" gives "Chapter2", without folder or
// extension.
TEST(LevelSelectBookSaver, WritesTheActiveScenesKeysAndEndsAFrameLaterWithoutSaving) {
    testkit::TestWorld world;
    Scenes scenes;
    RegisterLevelSelectTypes();
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("book/Chapter2.json"));
    auto* saver = world.Spawn<LevelSelectBookSaver>("Book");
    world.Step();
    // Starting with nothing unsaved means that the unsaved changes found at the end come from the
    // two coroutines.
    ASSERT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());

    auto completed = saver->StartCoroutine(saver->CompleteLevel());
    // No step has run since StartCoroutine, so the value must be written before the coroutine's
    // first wait.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Chapter2"), 1);
    auto lastPlayed = saver->StartCoroutine(saver->SetAsLastPlayed());
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastPlayed"), "Chapter2");
    EXPECT_TRUE(completed->IsRunning());
    EXPECT_TRUE(lastPlayed->IsRunning());
    world.Step();
    EXPECT_FALSE(completed->IsRunning());
    EXPECT_FALSE(lastPlayed->IsRunning());
    // The changes are still pending after both coroutines end, so whoever uses them has to save
    // the preferences separately.
    EXPECT_TRUE(engine::PlayerPrefs::HasUnsavedChanges());
}

namespace {

using platform::android_plugins::DeviceUtilsPlugin;

/// The level select's screen with its canvas group, resume panel and quit prompt, and the texts of
/// the prompt in a table.
struct QuitScreen {
    // Members are built in this order and destroyed in reverse, so the screen exists before the
    // plugin and outlasts it.
    frontendtest::FrontEndScene s;
    DeviceUtilsPlugin plugin;
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* resume = nullptr;

    explicit QuitScreen(bool android) {
        // The platform is set before the quit component exists, so the component sees it from its
        // first frame.
        if (android) engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        RegisterTextTypes();
        RegisterLevelSelectTypes();
        textsound::AddTable(TextLanguage::English, TextLanguage::English,
                            {{"quit_app_confirm_title", "Leave?"},
                             {"quit_app_confirm_message", "The game will close."},
                             {"quit_app_confirm_yes_button", "Yes"},
                             {"quit_app_confirm_no_button", "No"}});
        s.world().Spawn<GameTextService>("GlobalComponents");
        group = s.ui.Box("LevelSelect", 0, 0, 200, 100)->gameObject()->AddComponent<engine::CanvasGroup>();
        resume = s.ui.Box("Resume", 0, 0, 100, 50)->gameObject();
        // The panel starts hidden because a visible one counts as a busy screen and would suppress
        // the prompt.
        resume->SetActive(false);
        engine::GameObject* object = s.world().Create("LevelSelectQuit");
        // Inactive until the group and the panel are assigned, then stepped once so that the
        // component has started before a test presses a key.
        object->SetActive(false);
        auto* quit = object->AddComponent<LevelSelectQuitApp>();
        quit->levelSelectCanvasGroup = group;
        quit->resumeLevel = resume;
        object->SetActive(true);
        s.world().Step();
    }
};

}  // namespace

/// A second object of the quit prompt's name, made after it, that counts the calls it receives.
class QuitCounter : public engine::Behaviour {
  public:
    // Borrowed from the test, which must set it before QuitApplication can be called, since the
    // counter is dereferenced unchecked.
    int* calls = nullptr;
    void QuitApplication() { ++*calls; }
};

TEST(LevelSelectQuitApp, TheBackKeyAsksForTheExitPromptAndAConfirmQuits) {
    QuitScreen q(true);
    // Registration makes the method reachable by name. Without it the count would stay at zero
    // whichever object was addressed, and the namesake check would prove nothing.
    engine::TypeRegistry::Register<QuitCounter>("Tests.QuitCounter", "tests")
        .Base<engine::Behaviour>()
        .Method("QuitApplication", &QuitCounter::QuitApplication);
    int namesakeCalls = 0;
    q.s.world().Spawn<QuitCounter>("LevelSelectQuit")->calls = &namesakeCalls;
    PressBack(q.s.world());
    const std::vector<DeviceUtilsPlugin::Alert> alerts = q.plugin.OpenAlerts();
    // Stops the test here if there is no alert, because the lines below index the first one.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Leave?");
    EXPECT_EQ(alerts[0].message, "The game will close.");
    EXPECT_EQ(alerts[0].confirmText, "Yes");
    EXPECT_EQ(alerts[0].cancelText, "No");
    // The alert carries an object name and a method name instead of a pointer, which is why a
    // second object of the same name matters.
    EXPECT_EQ(alerts[0].gameObjectName, "LevelSelectQuit");
    EXPECT_EQ(alerts[0].methodName, "QuitApplication");
    EXPECT_FALSE(engine::Application::IsQuitRequested());

    ASSERT_TRUE(q.plugin.Confirm());
    // The answer is given a frame to arrive before the quit request is checked.
    q.s.world().Step();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(q.s.world().log().Count(engine::LogLevel::Info, "Quitting the application"), 1);
    EXPECT_EQ(namesakeCalls, 0) << "the callback reaches the first object of the name only";
}

TEST(LevelSelectQuitApp, TheBackKeyDoesNothingOffAndroidOrWhileTheScreenIsBusy) {
    {
        QuitScreen q(false);
        PressBack(q.s.world());
        EXPECT_TRUE(q.plugin.OpenAlerts().empty());
        // Stricter than the line above: off Android the plugin must not be called at all, not
        // merely show no alert.
        EXPECT_TRUE(q.plugin.Calls().empty());
    }
    // Each row breaks one condition and leaves the rest as in the confirming test, so a failure
    // points at a single check. The lambdas capture nothing, which lets them convert to plain
    // function pointers.
    const struct {
        const char* name;
        void (*busy)(QuitScreen&);
    } cases[] = {
        {"input blocked", [](QuitScreen& q) { q.s.host->DisableInput(); }},
        {"group hidden", [](QuitScreen& q) { q.group->gameObject()->SetActive(false); }},
        {"group not interactable", [](QuitScreen& q) { q.group->SetInteractable(false); }},
        {"resume panel shown", [](QuitScreen& q) { q.resume->SetActive(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuitScreen q(true);
        // Applied after the constructor's step, so the component has already started and must look
        // at the state when the key is pressed.
        c.busy(q);
        PressBack(q.s.world());
        EXPECT_TRUE(q.plugin.OpenAlerts().empty());
    }
}
