/*
 * Builds a complete level select screen in memory and gives tests short calls to drive and inspect
 * it. The constructor sets up the global services first, then the scroll view, the buttons and the
 * resume panel, and leaves the controller's object inactive. A test fills in progress, and
 * cutscenes if it needs them, calls Open to start the controller, lets time pass with Seconds, and
 * then reads the play logs, the content position or the scene paths. The destructor puts back the
 * static state that would otherwise reach the next test.
 */
#pragma once
// The scrolling level select's test screen: a 1080 x 1920 screen whose scroll view holds four level
// buttons (L1 to L4, their centres at content-local y -300, -700, -1100 and -1500, clicked through the
// event system), a canvas scaler of reference resolution 1080 x 1920, two icon cameras with render
// targets, a diorama far from the UI for each button, the resume panel with its three buttons, and
// the level road's services. Every button bookmark records into the scene's play log; `live` lists
// the ones that played outside the replay flag. Frames are 1/16 s.

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/io/file_system.h"
#include "engine/render/render_texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_line_renderer.h"
#include "game/boot/game_types.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/persistent_data.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "game/foundation/services/do_not_destroy.h"
#include "game/front-end/scroll-select/level_select_controller_neu.h"
#include "game/front-end/scroll-select/menu_button_neu.h"
#include "testkit/game/front_end_scene.h"
#include "testkit/game/level_progress_fixture.h"

namespace scrolltest {

// 1/16 is exact in binary floating point, so adding up frames gives exact times and no rounding
// drift.
inline constexpr float kFrame = 1.0f / 16.0f;
inline constexpr int kLevels = 4;

// The raw pointers are shortcuts to objects held elsewhere: the world holds the spawned ones, and
// _assets tracks those made through Keep. `fe` is the first member, so it exists before the
// constructor body uses it and is still alive while the destructor body runs.
struct ScrollScene {
    frontendtest::FrontEndScene fe{kFrame};
    LevelMap* map = nullptr;
    SceneList* levels[kLevels] = {};
    GameFlowService* flow = nullptr;
    PlayerProgressService* progress = nullptr;
    InputService* input = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    engine::Camera* cameraA = nullptr;
    engine::Camera* cameraB = nullptr;
    engine::RenderTexture* targetA = nullptr;
    engine::RenderTexture* targetB = nullptr;
    engine::Texture* placeholder = nullptr;
    MenuButtonNeu* buttons[kLevels] = {};
    engine::Button* clicks[kLevels] = {};
    engine::GameObject* panel = nullptr;
    engine::CanvasGroup* panelGroup = nullptr;
    engine::Button* resume = nullptr;
    engine::Button* startOver = nullptr;
    engine::Button* cancel = nullptr;
    engine::GameObject* controllerObject = nullptr;
    LevelSelectControllerNeu* controller = nullptr;
    // Filled by the callback that Mark hands to each bookmark, in the order of play; one name can
    // appear several times.
    std::vector<std::string> live;
    // Paths for which the scene source was asked to build a scene, in order. Nothing is really
    // built, so a load shows up here as a path alone.
    std::vector<std::string> built;

    ScrollScene() {
        engine::Screen::SetSize(1080, 1920);
        RegisterGameTypes();
        ApplyGameExecutionOrder();
        GameFlowService::ForceStartSequenceOff();
        engine::File::CreateDirectory(PersistentData::GetSaveFolder());  // the play-time file's folder
        map = Keep(engine::Object::Create<LevelMap>(), "Map");
        for (int i = 0; i < kLevels; ++i) {
            const std::string name = "L" + std::to_string(i + 1);
            levels[i] = Keep(engine::Object::Create<SceneList>(), name);
            // Each level has two scenes, so L2 holds s/L2a.json and s/L2b.json; a level started
            // from its beginning loads the "a" path.
            levels[i]->scenes = {"s/" + name + "a.json", "s/" + name + "b.json"};
            map->sceneLists.emplace_back(levels[i]);
        }
        map->frontEnd = "s/FrontEnd.json";
        flow = world().Spawn<GameFlowService>("Flow");
        flow->enableStartSequence = false;
        flow->levelMap = map;
        progress = world().Spawn<PlayerProgressService>("GlobalComponents");
        progress->DisableSaving = true;
        auto* tracker = world().Spawn<TimeTracker>("Tracker");
        // The progress service and the tracker get the DoNotDestroy marker; the flow service gets
        // none here.
        for (engine::Behaviour* global : std::initializer_list<engine::Behaviour*>{progress, tracker})
            global->gameObject()->AddComponent<DoNotDestroy>();
        input = fe.AddInput();
        // The first callback answers yes for any path, so no scene files are needed on disk. The
        // second captures `this`, which is why the destructor has to replace the source before the
        // scene goes away.
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  built.push_back(path);
                                                  return true;
                                              }});

        scaler = fe.ui.canvas->gameObject()->AddComponent<engine::CanvasScaler>();
        // The reference resolution equals the screen size set at the top, so the layout numbers
        // below can be read as screen pixels.
        scaler->referenceResolution = {1080.0f, 1920.0f};
        engine::RectTransform* view = fe.ui.Rect("View", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        content = fe.ui.Rect("Content", {0, 1}, {1, 1}, {0, -3000}, {0, 0}, view->gameObject());
        // With the pivot on the top edge, content y 0 means that the top of the content meets the
        // top of the view. The offsets are set again after the pivot, so the content ends up 3000
        // high and hangs down from that edge whatever the pivot change did to it.
        content->SetPivot({0.5f, 1.0f});
        content->SetOffsetMin({0, -3000});
        content->SetOffsetMax({0, 0});
        scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->viewport = view;
        scroll->horizontal = false;
        // Centring L1 needs a content y of -960 + 300 = -660, which pulls the content's top below
        // the top of the view. A restricted movement type would fight that position, and inertia
        // would let the content drift on after a drag.
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;

        targetA = Keep(engine::RenderTexture::Create(64, 64), "IconA");
        targetB = Keep(engine::RenderTexture::Create(64, 64), "IconB");
        placeholder = Keep(engine::RenderTexture::Create(8, 8), "Placeholder");
        cameraA = world().Spawn<engine::Camera>("IconCameraA");
        cameraA->targetTexture = targetA;
        cameraB = world().Spawn<engine::Camera>("IconCameraB");
        cameraB->targetTexture = targetB;

        // Button reads the levels, the content and the placeholder texture, so all of them must
        // exist by now.
        for (int i = 0; i < kLevels; ++i) buttons[i] = Button(i);

        panel = fe.ui.Box("ResumePanel", 0, 0, 1080, 400)->gameObject();
        panelGroup = panel->AddComponent<engine::CanvasGroup>();
        controllerObject = world().Create("LevelSelect");
        // Deactivated before the controller is added, so its start step waits for Open. By then
        // the references assigned below are in place, and the test has had its chance to set the
        // progress and the cutscenes.
        controllerObject->SetActive(false);
        controller = controllerObject->AddComponent<LevelSelectControllerNeu>();
        // These three name controller methods as strings, so renaming a method there means
        // changing it here as well; the compiler will not notice.
        resume = fe.BoundButton("Resume", controller, "ResumeLevel", panel);
        startOver = fe.BoundButton("StartOver", controller, "StartOverLevel", panel);
        cancel = fe.BoundButton("Cancel", controller, "CancelResume", panel);
        panel->SetActive(false);

        controller->buttons.levelButtonsContainer = content->transform();
        controller->scrollSettings.scrollRect = scroll;
        controller->scrollSettings.contentRectTransform = content;
        controller->scrollSettings.canvasScaler = scaler;
        controller->resumeLevelPanel = panel->transform();
        controller->iconCameraA = cameraA;
        controller->iconCameraB = cameraB;
    }
    // The scene source, the loading scene's state and the start sequence switch are static and
    // outlive this object, so they are reset here. The body runs before the members are destroyed,
    // so the assets go while the world still exists.
    ~ScrollScene() {
        engine::SceneManager::SetSceneSource({});
        LoadingScene::ResetState();
        LoadingScene::nextSceneToLoad.clear();
        GameFlowService::ForceStartSequence();
        // An asset may already have been destroyed during the test; Get then gives null and the
        // entry is skipped.
        for (const engine::Ref<engine::Object>& asset : _assets)
            if (engine::Object* alive = asset.Get()) engine::Object::DestroyImmediate(alive);
    }

    testkit::TestWorld& world() { return fe.world(); }

    /// The progress: unlocked, completed, current, last completed, last unlocked.
    void Progress(std::vector<std::string> unlocked, std::vector<std::string> completed, std::string current,
                  std::string lastCompleted, std::string lastUnlocked) {
        frontendtest::SetProgress(*progress, std::move(unlocked), std::move(completed), std::move(current),
                                  std::move(lastCompleted), std::move(lastUnlocked));
    }
    /// Saved progress of the level at its second scene.
    void Saved(int level) { frontendtest::AddSavedProgress(*progress, *levels[level]); }
    /// An unlock cutscene for the level; returns its bookmark.
    GameLogic::Bookmark* Cutscene(int level) {
        // `level` is an index from 0, so Cutscene(1) makes the bookmark "L2-cutscene" and ties it
        // to L2's scene list.
        GameLogic::Bookmark* bookmark = Mark(levels[level]->name + "-cutscene");
        controller->cutscenes.cutscenes.push_back(
            {engine::Ref<GameLogic::Bookmark>(bookmark), engine::Ref<SceneList>(levels[level])});
        return bookmark;
    }

    /// The screen's first frame: the controller's start step runs.
    void Open() {
        // Activation comes first, so that the single step that follows already includes the
        // controller. A second call would only advance one more frame.
        controllerObject->SetActive(true);
        world().Step();
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame: 0.1 s is 1.6 frames and runs
    // 2, while anything under half a frame runs none. The rounding is meant for times of 0 or
    // more.
    void Seconds(float seconds) { world().Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    float ContentY() const { return content->anchoredPosition().y; }
    /// The content position that centres the button of the level.
    static float CentredY(int level) { return -960.0f + 300.0f + 400.0f * static_cast<float>(level); }
    float OverlayAlpha() const { return fe.overlay->color.a; }
    // Looks through the bookmark log of the front-end scene, which is separate from `live`; use
    // PlayedLive when a play under the replay flag must not count. The whole name has to match.
    bool Played(const std::string& entry) {
        for (const std::string& seen : fe.log.Plays())
            if (seen == entry) return true;
        return false;
    }
    bool PlayedLive(const std::string& entry) const {
        for (const std::string& seen : live)
            if (seen == entry) return true;
        return false;
    }
    // Static because the posts are read from a static log, not from this scene's members. The
    // whole text has to match.
    static bool Posted(const std::string& post) {
        for (const std::string& seen : frontendtest::FrontEndScene::Posts())
            if (seen == post) return true;
        return false;
    }

  private:
    // Names an asset and records it for the destructor to destroy. Assets made with Object::Create
    // or RenderTexture::Create are not spawned into the world, so one that skips Keep is missed by
    // that cleanup.
    template <class T>
    T* Keep(T* asset, const std::string& name) {
        asset->name = name;
        _assets.emplace_back(asset);
        return asset;
    }
    // The callback runs long after this function has returned, so it takes its own copy of the
    // name. It also holds `this`, so the bookmark must not play once the scene is gone.
    GameLogic::Bookmark* Mark(const std::string& name) {
        return fe.Bookmark(name, [this, name] { live.push_back(name); });
    }
    // Builds the button for index i, with its clickable image, bookmarks, border, icon, diorama
    // and label, and stores the click component in `clicks`. The controller is not touched, so
    // this can run before it exists.
    MenuButtonNeu* Button(int i) {
        const std::string name = "L" + std::to_string(i + 1);
        // For i = 2 this gives -300 - 800 = -1100. The box reaches 150 to each side of that
        // centre, so it is 300 high, and the 400 spacing leaves a gap of 100 between neighbours.
        const float y = -300.0f - 400.0f * static_cast<float>(i);
        engine::RectTransform* rect = fe.ui.Rect(name + "Button", {0.5f, 1.0f}, {0.5f, 1.0f}, {-150, y - 150},
                                                 {150, y + 150}, content->gameObject());
        rect->gameObject()->AddComponent<engine::Image>();
        auto* button = rect->gameObject()->AddComponent<MenuButtonNeu>();
        auto* click = rect->gameObject()->AddComponent<engine::Button>();
        // A click finds OnTap by its name, through the same kind of stored call that scene data
        // would use, so a click in a test covers that link as well as the method.
        engine::PersistentCall call;
        call.target = engine::Ref<engine::Object>(button);
        call.methodName = "OnTap";
        click->onClick.persistentCalls.push_back(call);
        clicks[i] = click;

        button->sceneList = levels[i];
        button->levelNumber = std::to_string(i + 1);
        // The red part grows with the index: L3 has 0.3 in its border and 0.6 in its background. A
        // test can therefore tell whose colours are being shown.
        button->borderColor = engine::Color(0.1f * static_cast<float>(i + 1), 0.5f, 0.5f, 1.0f);
        button->backgroundColor = engine::Color(0.2f * static_cast<float>(i + 1), 0.3f, 0.4f, 1.0f);
        button->clickIndicatorSequence = Mark(name + "-click");
        button->lockLevelVisSequence = Mark(name + "-lock");
        button->completeLevelVisSequence = Mark(name + "-done");
        button->newLevelVisSequence = Mark(name + "-new");
        button->openIrisSequence = Mark(name + "-open");
        button->closeIrisSequnce = Mark(name + "-close");
        button->borderLine = fe.ui.Box(name + "Border", 0, 0, 300, 300, rect->gameObject())
                                 ->gameObject()
                                 ->AddComponent<engine::UILineRenderer>();
        // The border, the icon and the label lie over the button and ignore raycasts, which leaves
        // the button's own image to receive the click.
        button->borderLine->raycastTarget = false;
        auto* icon = fe.ui.Box(name + "Icon", 50, 50, 200, 200, rect->gameObject())
                         ->gameObject()
                         ->AddComponent<engine::RawImage>();
        icon->raycastTarget = false;
        // The icon starts on a texture that is neither camera target, so a test can see when a
        // live icon takes its place and when it comes back.
        icon->texture = placeholder;
        button->iconImage = icon;
        engine::GameObject* diorama = world().Create(name + "Diorama");
        // The dioramas stand at x 1000, 2000, 3000 and 4000, far enough apart that moving a camera
        // to one of them is clear from its position.
        diorama->transform()->SetPosition({1000.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
        button->iconDioramaContainer = diorama;
        engine::Text* label = fe.ui.LabelAt(name + "Number", 0, 0, 100, 40, "", 14, rect->gameObject());
        label->raycastTarget = false;
        // One label per button, so tests read the text from levelNameText[0].
        button->levelNameText = {engine::Ref<engine::Text>(label)};
        return button;
    }

    // Filled by Keep and emptied of living objects by the destructor; an entry can go null earlier
    // if its asset is destroyed.
    std::vector<engine::Ref<engine::Object>> _assets;
};

}  // namespace scrolltest
