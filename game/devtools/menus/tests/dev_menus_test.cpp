/*
 * Drives the three development menus in small test worlds and checks what they show, load and
 * move. Scene loads are replaced by a recorder, so a test sees the scene name handed to
 * LoadingScene and the path requested from SceneManager without loading anything. Clicks are
 * simulated as touches through the event system, which means layout and hit testing take part. The
 * teleport tests share TeleportScene, which adds a camera, nav faces and two recording characters;
 * the fixture resets the static state afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/renderer_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/register_ui_types.h"
#include "game/boot/game_types.h"
#include "game/devtools/menus/dev_teleport_ui_service.h"
#include "game/devtools/menus/front_end_menu_controller.h"
#include "game/devtools/menus/integration_test_ui_controller.h"
#include "game/flow/boot/loading_scene.h"
#include "tavik-common/core/BuildPipeline/build_info.h"
#include "testkit/game/nav_test_scene.h"
#include "testkit/game/recording_character.h"
#include "testkit/resources_root.h"
#include "testkit/ui_scene.h"

namespace {

using Strings = std::vector<std::string>;
using navtest::NavScene;
using navtest::TopView;

/// The texts of the rows under a container, in order.
Strings Rows(engine::Transform* parent) {
    // Children without a text are skipped, so the result can be shorter than the child count.
    Strings texts;
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* text = parent->GetChild(i)->gameObject()->GetComponentInChildren<engine::Text>(true))
            texts.push_back(text->text);
    return texts;
}

/// A finger tap on the middle of a control.
void TapOn(testkit::TestWorld& world, engine::Component* control) {
    // Corners 0 and 2 are diagonal, so their average is the centre: a box from (100, 150) to (140,
    // 160) is tapped at (120, 155).
    std::array<engine::Vector3, 4> corners;
    engine::RectTransform::Of(control->gameObject())->GetWorldCorners(corners);
    const engine::Vector2 at{(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    // Press and release each get a step of their own, so the event system sees them in separate
    // frames and counts them as a click.
    engine::Input::Device().Touch(0, at, engine::TouchPhase::Began);
    world.Step();
    engine::Input::Device().Touch(0, at, engine::TouchPhase::Ended);
    world.Step();
}

/// A button row template (inactive) with its label, 40 x 10 at the bottom left of its parent.
engine::GameObject* ButtonTemplate(testkit::UiScene& ui, engine::GameObject* parent) {
    engine::GameObject* row = ui.Box("ButtonRow", 0, 0, 40, 10, parent)->gameObject();
    // The image gives the button an area to hit. The label on top has raycastTarget off, so it
    // does not take the tap.
    row->AddComponent<engine::Image>();
    row->AddComponent<engine::Button>();
    ui.LabelAt("Text", 0, 0, 40, 10, "", 8, row)->raycastTarget = false;
    return row;
}

// The scene source and LoadingScene's fields are static and outlive a test, so the destructor
// clears them; otherwise the next test would start with this one's recorder, which points at a
// destroyed fixture.
class DevMenusTest : public ::testing::Test {
  protected:
    DevMenusTest() { RegisterGameTypes(); }
    /// Every scene exists; loading one only records it. Called once the test's world is made.
    void RecordLoads() {
        // The first callback answers whether a scene exists, the second stands for the load itself
        // and reports success.
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  loaded.push_back(path);
                                                  return true;
                                              }});
    }
    ~DevMenusTest() override {
        engine::SceneManager::SetSceneSource({});
        LoadingScene::ResetState();
        LoadingScene::nextSceneToLoad.clear();
    }
    // Paths in the order they were requested; tests clear it before the action they check.
    Strings loaded;
};

// Calls each load method through a member pointer and compares it with a literal scene name, so a
// changed constant in the header fails here too.
TEST_F(DevMenusTest, FrontEndMenuLoadsEachFixedSceneThroughTheLoadingScene) {
    testkit::UiScene ui;
    RecordLoads();
    struct Case {
        void (FrontEndMenuController::*load)();
        const char* scene;
    };
    const Case cases[] = {{&FrontEndMenuController::LoadGameplayDemoLevel, "AugustDemo"},
                          {&FrontEndMenuController::LoadArtTestLevel, "CityArtExploration"},
                          {&FrontEndMenuController::LoadAnnouncementDemoLevel, "AnnounceDemo"},
                          {&FrontEndMenuController::LoadBookshelfMenu, "BookshelfMenu"},
                          {&FrontEndMenuController::LoadVisTestLevel, "AnnounceDemoVisTest"}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.scene);
        // Both records are cleared so a method that does nothing cannot pass on the previous
        // case's values.
        LoadingScene::nextSceneToLoad.clear();
        loaded.clear();
        auto* menu = ui.world.Spawn<FrontEndMenuController>("Menu");  // each load ends the scene
        (menu->*entry.load)();
        // The target is already stored when the method returns, while the recorded load is checked
        // only after a step.
        EXPECT_EQ(LoadingScene::nextSceneToLoad, entry.scene);
        ui.world.Step();
        ASSERT_FALSE(loaded.empty());
        EXPECT_EQ(engine::SceneManager::NameFromPath(loaded.front()), "Loading");
    }
    auto* menu = ui.world.Spawn<FrontEndMenuController>("Menu");
    auto* start = ui.world.Spawn<engine::Button>("Start");
    menu->startButton = engine::Ref<engine::Button>(start);
    // Checks the starting state, since a button that was never interactable would make the last
    // expectation meaningless.
    ASSERT_TRUE(start->interactable());
    menu->DisableUI();
    EXPECT_FALSE(start->interactable());
}

// Runs once with a duplicate level and a test scene and once with a single level, which shows that
// the TEST SCENES heading stays even with nothing below it.
TEST_F(DevMenusTest, IntegrationListGivesEachLevelOnceThenTheTestScenesAndEachButtonLoadsItsScene) {
    for (const bool withTests : {true, false}) {
        SCOPED_TRACE(withTests);
        testkit::UiScene ui(200, 200);
        RecordLoads();
        const auto resources = ui.world.dataFolder() / "resources";
        std::filesystem::create_directories(resources);
        // Resources are redirected to the test's own folder for this scope, so the build info
        // added below is the one the controller reads.
        const testkit::ScopedResourcesRoot root(resources);
        auto* build = engine::Object::Create<TavikCommon::BuildInfo>();
        build->levelNames = withTests ? Strings{"Alpha", "BetaTestScene", "Alpha"} : Strings{"Alpha"};
        engine::Resources::Add(TavikCommon::BuildInfo::BUILD_INFO_NAME, build);

        engine::GameObject* templates = ui.world.Create("Templates", ui.canvas->gameObject());
        // Keeps the templates hidden under an inactive parent; the clones are placed under the
        // content container and so can be active.
        templates->SetActive(false);
        auto* list = ui.world.Spawn<IntegrationTestUIController>("List", ui.canvas->gameObject());
        list->ButtonPrefab = engine::Ref<engine::GameObject>(ButtonTemplate(ui, templates));
        list->TextDisplayPrefab = engine::Ref<engine::GameObject>(
            ui.LabelAt("TextRow", 0, 0, 40, 10, "", 8, templates)->gameObject());
        engine::RectTransform* content = ui.Rect("Content", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        list->cheatPanelContent = engine::Ref<engine::RectTransform>(content);
        // Start runs in this step and builds the rows, so the templates, the container and the
        // build info must all be in place before it.
        ui.world.Step();

        engine::Transform* rows = content->gameObject()->transform();
        EXPECT_EQ(Rows(rows), withTests ? (Strings{"LOAD SCENE", "Alpha", "TEST SCENES", "BetaTestScene"})
                                        : (Strings{"LOAD SCENE", "Alpha", "TEST SCENES"}));
        // One tap a run (the load ends the scene): the level button, then the test button.
        const int index = withTests ? 3 : 1;
        // Row 0 is the first heading, 1 is Alpha, 2 the second heading and 3 BetaTestScene. Clones
        // share the template's position and overlap, so the chosen row is moved clear of the
        // others before the tap.
        auto* rect = engine::RectTransform::Of(rows->GetChild(index)->gameObject());
        rect->SetOffsetMin({100.0f, 150.0f});
        rect->SetOffsetMax({140.0f, 160.0f});
        loaded.clear();
        TapOn(ui.world, rect->gameObject()->GetComponent<engine::Button>());
        EXPECT_EQ(LoadingScene::nextSceneToLoad, withTests ? "BetaTestScene" : "Alpha");
        ui.world.Step();
        ASSERT_FALSE(loaded.empty());
        EXPECT_EQ(engine::SceneManager::NameFromPath(loaded.front()), "Loading");
        LoadingScene::nextSceneToLoad.clear();
    }
}

/// A top view of the walkable faces with a 200 x 100 screen, a canvas of UI over it and the chooser.
struct TeleportScene {
    NavScene nav{TopView()};
    engine::Canvas* canvas = nullptr;
    DevTeleportUIService* chooser = nullptr;
    RecordingCharacter* first = nullptr;
    RecordingCharacter* second = nullptr;

    TeleportScene() {
        // Screen size is static, so it is reset before use here and again in the destructor.
        engine::Screen::ResetForTests();
        engine::Screen::SetSize(200, 100);
        engine::RenderSystem::Install();
        engine::RegisterUiTypes();
        RegisterGameTypes();
        // The tag is how Camera::main() finds this camera; without it the chooser would open but
        // leave its indicator unplaced.
        nav.camera->gameObject()->tag = "MainCamera";
        nav.camera->orthographicSize = 5.0f;
        // The canvas has to exist before the first Box call, which uses it as the default parent.
        canvas = nav.world.Spawn<engine::Canvas>("DeveloperCanvas");
        nav.world.Spawn<engine::EventSystem>("EventSystem");
        chooser = nav.world.Spawn<DevTeleportUIService>("Teleport");
        chooser->developerCanvas = engine::Ref<engine::Canvas>(canvas);
        chooser->TeleportUIPanel = engine::Ref<engine::RectTransform>(Box("Panel", 0, 0, 200, 100));
        chooser->TeleportPosIndicator = engine::Ref<engine::RectTransform>(Box("Indicator", 0, 0, 4, 4));
        engine::GameObject* templates = nav.world.Create("Templates", canvas->gameObject());
        templates->SetActive(false);
        engine::GameObject* button = Box("ButtonRow", 0, 0, 40, 10, templates)->gameObject();
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
        Box("Text", 0, 0, 40, 10, button)->gameObject()->AddComponent<engine::Text>()->raycastTarget = false;
        chooser->buttonPrefab = engine::Ref<engine::GameObject>(button);
        first = nav.world.Spawn<RecordingCharacter>("Walker");
        second = nav.world.Spawn<RecordingCharacter>("Totem");
        // Runs the chooser's Start, so Instance is set before a test body begins.
        nav.world.Step();
    }
    ~TeleportScene() { engine::Screen::ResetForTests(); }

    // With both anchors at (0, 0) the offsets are plain distances from the parent's bottom left
    // corner: Box(name, 5, 5, 40, 10) covers x 5 to 45 and y 5 to 15.
    engine::RectTransform* Box(const char* name, float x, float y, float w, float h,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* object =
            nav.world.Create(name, parent != nullptr ? parent : canvas->gameObject());
        auto* rect = engine::RectTransform::Ensure(object);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetOffsetMin({x, y});
        rect->SetOffsetMax({x + w, y + h});
        return rect;
    }
    // Depth is dropped, leaving a flat point like one taken from a pointer.
    engine::Vector3 ScreenOf(const NavFace* face) const {
        const engine::Vector3 s = nav.camera->WorldToScreenPoint(face->worldPosition);
        return {s.x, s.y, 0.0f};
    }
    /// The chooser's buttons, spread along the bottom so each can be tapped.
    std::vector<engine::Button*> Buttons() const {
        // Rows are 40 wide at a pitch of 50: row 0 covers x 5 to 45 and row 1 x 55 to 95. Four fit
        // on the 200 wide screen.
        std::vector<engine::Button*> buttons;
        engine::Transform* panel = chooser->TeleportUIPanel->gameObject()->transform();
        for (int i = 0; i < panel->childCount(); ++i) {
            auto* rect = engine::RectTransform::Of(panel->GetChild(i)->gameObject());
            rect->SetOffsetMin({5.0f + 50.0f * static_cast<float>(i), 5.0f});
            rect->SetOffsetMax({45.0f + 50.0f * static_cast<float>(i), 15.0f});
            buttons.push_back(rect->gameObject()->GetComponent<engine::Button>());
        }
        return buttons;
    }
};

// Walks through one full use: a miss, a double open, a change of geometry and a click on the
// second character.
TEST_F(DevMenusTest, TeleportChooserListsEachCharacterOnceMarksTheFaceAndMovesTheChosenOne) {
    TeleportScene s;
    EXPECT_EQ(DevTeleportUIService::Instance(), s.chooser);
    NavFace* face = s.nav.Flat({1, 0, 2});
    // Relink follows every change to the faces in these tests, before the next lookup by screen
    // point.
    s.nav.Relink();
    const engine::Vector3 point = s.ScreenOf(face);

    // Nothing under the point: the chooser stays closed.
    s.chooser->CloseTeleportUI();
    // The panel starts active, so the close just above is what makes this check show that a miss
    // does not open it.
    s.chooser->OpenTeleportUI({2, 2, 0});
    EXPECT_FALSE(s.chooser->TeleportUIPanel->gameObject()->activeSelf());

    // Opened twice on purpose: leftover rows from the first open would appear as Walker, Totem,
    // Walker, Totem.
    s.chooser->OpenTeleportUI(point);
    s.chooser->OpenTeleportUI(point);
    EXPECT_TRUE(s.chooser->TeleportUIPanel->gameObject()->activeSelf());
    EXPECT_TRUE(s.chooser->TeleportPosIndicator->gameObject()->activeSelf());
    EXPECT_EQ(Rows(s.chooser->TeleportUIPanel->gameObject()->transform()), (Strings{"Walker", "Totem"}));
    // The canvas's local space has its origin at the screen's centre.
    const engine::Vector2 marked = s.chooser->TeleportPosIndicator->anchoredPosition();
    // Half of the 200 x 100 screen is subtracted, so a point at (110, 70) would be marked at (10,
    // 20).
    EXPECT_NEAR(marked.x, point.x - 100.0f, 1e-3f);
    EXPECT_NEAR(marked.y, point.y - 50.0f, 1e-3f);

    // The geometry moves before the click: the character goes to the face under the point now.
    NavScene::Move(face, {-3, 0, -3});
    // The new face takes the old one's place, so the stored point stays valid but resolves to a
    // different face. A handler that had kept the original face would fail the next check.
    NavFace* now = s.nav.Flat({1, 0, 2});
    s.nav.Relink();
    // Button 1 belongs to Totem, the second character spawned, which is why only second may record
    // a teleport.
    TapOn(s.nav.world, s.Buttons()[1]);
    EXPECT_EQ(s.second->teleportedTo, std::vector<NavFace*>{now});
    EXPECT_TRUE(s.first->teleportedTo.empty());
    EXPECT_FALSE(s.chooser->TeleportUIPanel->gameObject()->activeSelf());
    EXPECT_FALSE(s.chooser->TeleportPosIndicator->gameObject()->activeSelf());
}

// The face is moved away and not replaced, so the lookup on the click finds nothing; the chooser
// must still close.
TEST_F(DevMenusTest, TeleportClickWithNoFaceUnderThePointAnyMoreMovesNobodyAndCloses) {
    TeleportScene s;
    NavFace* face = s.nav.Flat({1, 0, 2});
    s.nav.Relink();
    s.chooser->OpenTeleportUI(s.ScreenOf(face));
    NavScene::Move(face, {-3, 0, -3});
    s.nav.Relink();
    TapOn(s.nav.world, s.Buttons()[0]);
    EXPECT_TRUE(s.first->teleportedTo.empty());
    EXPECT_TRUE(s.second->teleportedTo.empty());
    EXPECT_FALSE(s.chooser->TeleportUIPanel->gameObject()->activeSelf());
}

// Two choosers are started in turn to show that the later Start overwrites the shared reference.
TEST_F(DevMenusTest, TeleportInstanceIsTheLastStartedAndOutlivesIt) {
    TeleportScene s;
    auto* later = s.nav.world.Spawn<DevTeleportUIService>("Later");
    s.nav.world.Step();
    EXPECT_EQ(DevTeleportUIService::Instance(), later);
    // The first chooser is still alive here, but its Start does not run again, so nothing restores
    // it as the instance.
    engine::Object::DestroyImmediate(later->gameObject());
    EXPECT_EQ(DevTeleportUIService::Instance(),
              nullptr);  // the stored reference reads null, not the older one
}

}  // namespace
