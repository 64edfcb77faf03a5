/*
 * Builds a whole playable prelude in its constructor but leaves the screen object inactive, so
 * that a test can still edit progress, start behaviours and materials. The order of use is
 * Progress and Saved, then Open, then Tap, Seconds or single steps. Results are read from the
 * component pointers and from the records the scene gathers: sound posts, bookmark plays, replays
 * and built scene paths. The destructor puts back the static state that the scene touched, so
 * several scenes can follow one another within one test.
 */
#pragma once
// The prelude front end's test scene: the touch-input level scene (1080 x 1920, one world unit is 192
// pixels) with a column of four iris buttons (L1 to L4, L1 the prelude level) at local y 3, 1, -1 and
// -3 on an eased mover along y, two background renderers, the UI host with its fade overlay, the
// resume panel, the level road's services and a logic graph whose bookmarks record what they play
// (and whether the replay flag was set). Frames are 1/16 s.

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/scene_manager.h"
#include "engine/io/file_system.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text_mesh.h"
#include "game/boot/game_types.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/persistent_data.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "game/foundation/services/do_not_destroy.h"
#include "game/foundation/services/final_update_service.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/front-end/host/ui_service.h"
#include "game/front-end/prelude/menu_button.h"
#include "game/front-end/prelude/menu_button_controller.h"
#include "game/front-end/prelude/prelude_logic.h"
#include "game/front-end/prelude/prelude_menu_controller.h"
#include "game/mechanisms/drivers/ease_driver.h"
#include "game/mechanisms/mover/mover.h"
#include "platform/audio/sound_engine.h"
#include "testkit/game/input_scene.h"
#include "testkit/game/level_progress_fixture.h"
#include "testkit/game/logic_scene.h"

namespace preludetest {

// A power of two, so whole frames add up exactly in floating point: 12 of them are 0.75 s with no
// remainder.
inline constexpr float kFrame = 1.0f / 16.0f;
inline constexpr int kLevels = 4;

// The raw pointers own nothing; objects belong to the world and assets are listed in _assets. As
// the first member, scene is destroyed last, so the world still stands while the destructor's body
// runs.
struct PreludeScene {
    inputtest::InputScene scene{kFrame};
    GameLogic::SequencerService* sequencer = nullptr;
    GameLogic::Sequencer* graph = nullptr;
    logictest::PlayLog log;
    /// The bookmarks' probes that began with the replay flag set.
    std::vector<std::string> replayed;
    UIService* host = nullptr;
    engine::Image* overlay = nullptr;
    LevelMap* map = nullptr;
    SceneList* levels[kLevels] = {};
    PlayerProgressService* progress = nullptr;
    Mover* mover = nullptr;
    EaseDriver* ease = nullptr;
    MenuButton* buttons[kLevels] = {};
    engine::MeshRenderer* background[2] = {};
    MenuButtonController* controller = nullptr;
    PreludeMenuController* menu = nullptr;
    PreludeLogic* logic = nullptr;
    engine::GameObject* panel = nullptr;
    engine::CanvasGroup* panelGroup = nullptr;
    engine::GameObject* screen = nullptr;
    GameLogic::Bookmark* startup = nullptr;
    GameLogic::Bookmark* panUp = nullptr;
    // Paths handed to the scene source's build callback, in order.
    std::vector<std::string> built;

    PreludeScene() {
        // Empties the call log, so Posts counts only what this scene causes.
        platform::audio::SoundEngine::Reset();
        RegisterGameTypes();
        ApplyGameExecutionOrder();
        // The switch is static; the destructor turns it back on.
        GameFlowService::ForceStartSequenceOff();
        engine::File::CreateDirectory(PersistentData::GetSaveFolder());
        testkit::TestWorld& w = scene.world;
        sequencer = w.Spawn<GameLogic::SequencerService>("Sequencer Service");
        w.Spawn<GameLogic::SaveService>("Save Service");
        graph = w.Spawn<GameLogic::Sequencer>("Main");
        w.Spawn<SceneAudio>("SceneAudio");
        w.Spawn<FinalUpdateService>("FinalPass");

        map = Keep(engine::Object::Create<LevelMap>(), "Map");
        for (int i = 0; i < kLevels; ++i) {
            const std::string name = "L" + std::to_string(i + 1);
            levels[i] = Keep(engine::Object::Create<SceneList>(), name);
            // Two scenes per level, so that a resumed level (b) can be told from one started over
            // (a).
            levels[i]->scenes = {"s/" + name + "a.json", "s/" + name + "b.json"};
            map->sceneLists.emplace_back(levels[i]);
        }
        auto* flow = w.Spawn<GameFlowService>("Flow");
        flow->enableStartSequence = false;
        flow->levelMap = map;
        progress = w.Spawn<PlayerProgressService>("GlobalComponents");
        progress->DisableSaving = true;
        auto* tracker = w.Spawn<TimeTracker>("Tracker");
        for (engine::Behaviour* global : std::initializer_list<engine::Behaviour*>{progress, tracker})
            global->gameObject()->AddComponent<DoNotDestroy>();
        // The first callback answers true for every path and the second only records the path and
        // reports success, so a level start needs no scene files.
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  built.push_back(path);
                                                  return true;
                                              }});

        w.Spawn<engine::Canvas>("Canvas");
        engine::GameObject* hostObject = w.Create("UI");
        // Inactive while it is put together, so UIService wakes only once its fadeImage is set.
        hostObject->SetActive(false);
        overlay = w.Create("Fade", hostObject)->AddComponent<engine::Image>();
        overlay->color = engine::Color(0, 0, 0, 0);
        overlay->raycastTarget = false;
        // The overlay begins switched off and transparent, so a test that finds it active or black
        // knows that the code under test did it.
        overlay->gameObject()->SetActive(false);
        host = hostObject->AddComponent<UIService>();
        host->fadeImage = overlay;
        hostObject->SetActive(true);

        scene.StartInput();
        // One material is set on all six renderers, the four irises and the two backgrounds.
        engine::Material* iris =
            Keep(engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName)), "Iris");
        // The column: an eased mover along y; its buttons are its children.
        screen = w.Create("Prelude");
        // Stays inactive until Open: the components added below it must not wake before their
        // references are filled in.
        screen->SetActive(false);
        engine::GameObject* column = w.Create("Column", screen);
        mover = column->AddComponent<Mover>();
        mover->limits.translateAxis = {0.0f, 1.0f, 0.0f};
        mover->limits.minDisplacement = -10.0f;
        mover->limits.maxDisplacement = 10.0f;
        // With notches 0.5 apart, an offset of 2 notches moves the column's stop by 1 unit. The
        // limits of 10 either way lie well beyond any button's place.
        mover->limits.notchSeparation = 0.5f;
        ease = column->AddComponent<EaseDriver>();
        for (int i = 0; i < kLevels; ++i) {
            const std::string name = "L" + std::to_string(i + 1);
            engine::GameObject* object = w.Create(name + "Button", column);
            object->transform()->SetLocalPosition({0.0f, 3.0f - 2.0f * static_cast<float>(i), 0.0f});
            auto* button = object->AddComponent<MenuButton>();
            button->sceneList = levels[i];
            // Red is 0.25, 0.5, 0.75 and 1 from L1 to L4, so a background colour tells which
            // button it came from.
            button->backgroundColor = engine::Color(0.25f * static_cast<float>(i + 1), 0.5f, 0.0f, 1.0f);
            button->maskMeshRenderer = object->AddComponent<engine::MeshRenderer>();
            button->maskMeshRenderer->SetSharedMaterial(iris);
            button->touchCollider = object->AddComponent<engine::SphereCollider>();
            // The buttons stand 2 units apart, so a tap at the centre of one cannot reach the
            // collider of the next.
            button->touchCollider->radius = 0.5f;
            button->lockedSprite = w.Create(name + "Lock", object)->transform();
            button->completedSprite = w.Create(name + "Done", object)->transform();
            button->newSprite = w.Create(name + "New", object)->transform();
            button->levelNameText = w.Create(name + "Number", object)->AddComponent<engine::TextMesh>();
            scene.collector->RegisterInterface<ITouchDriver>(button);
            buttons[i] = button;
        }
        for (int i = 0; i < 2; ++i) {
            background[i] =
                w.Create("Background" + std::to_string(i), screen)->AddComponent<engine::MeshRenderer>();
            background[i]->SetSharedMaterial(iris);
        }
        // The panel is not a child of the screen, so opening the screen leaves it hidden until the
        // menu activates it.
        panel = w.Create("ResumePanel");
        panelGroup = panel->AddComponent<engine::CanvasGroup>();
        panel->SetActive(false);
        menu = screen->AddComponent<PreludeMenuController>();
        menu->resumeLevelPanel = panel->transform();
        controller = column->AddComponent<MenuButtonController>();
        controller->preludeMenuController = menu;
        controller->backgroundRenderers = {engine::Ref<engine::MeshRenderer>(background[0]),
                                           engine::Ref<engine::MeshRenderer>(background[1])};
        // The graph's nodes are made before PreludeLogic, which receives finished bookmarks. Their
        // names are what the play log and the replayed list report.
        startup = Bookmark("intro");
        panUp = Bookmark("pan-up");
        logic = screen->AddComponent<PreludeLogic>();
        logic->startupBookmark = startup;
        logic->panUpBookmark = panUp;
        logic->easeDriver = ease;
        logic->buttonHolder = column->transform();
        // L1 is the prelude level, the one whose completion decides between the intro and the
        // pan-up.
        logic->preludeSceneList = levels[0];
    }
    ~PreludeScene() {
        // Cleared by hand, so that a test that fails in the middle of a replay does not hand the
        // flag to the next one.
        GameStart::FASTFORWARD = false;
        engine::SceneManager::SetSceneSource({});
        LoadingScene::ResetState();
        LoadingScene::nextSceneToLoad.clear();
        GameFlowService::ForceStartSequence();
        platform::audio::SoundEngine::Reset();
        for (const engine::Ref<engine::Object>& asset : _assets)
            if (engine::Object* alive = asset.Get()) engine::Object::DestroyImmediate(alive);
    }

    // Call before Open, as the prelude picks its entry path from this when it starts. Levels go by
    // name, L1 to L4, and an empty string stands for none.
    void Progress(std::vector<std::string> unlocked, std::vector<std::string> completed, std::string current,
                  std::string lastCompleted, std::string lastUnlocked) {
        frontendtest::SetProgress(*progress, std::move(unlocked), std::move(completed), std::move(current),
                                  std::move(lastCompleted), std::move(lastUnlocked));
    }
    // Takes the index from 0, so Saved(1) gives progress to L2.
    void Saved(int level) { frontendtest::AddSavedProgress(*progress, *levels[level]); }
    /// The scene's first frame.
    void Open() {
        screen->SetActive(true);
        scene.world.Step();
    }
    // Adding 0.5 rounds to the nearest whole frame: 0.75 s is 12 frames, and anything under half a
    // frame comes to 0.
    void Seconds(float seconds) { scene.world.Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    /// A finger down on the button in one frame and up in the next.
    void Tap(int level) {
        // The position is read at the moment of the tap, so it follows the column wherever it has
        // moved. Both touches use the same pixel.
        const engine::Vector3 at = buttons[level]->transform()->position();
        const engine::Vector2 pixel = inputtest::Pixel(at.x, at.y);
        scene.Touch(engine::TouchPhase::Began, pixel);
        scene.Touch(engine::TouchPhase::Ended, pixel);
    }
    // Reads what the renderer's material holds, not the button's own field, so a test can check
    // that the two agree.
    static float Radius(const MenuButton* button) {
        return button->maskMeshRenderer->sharedMaterial()->GetFloat(MenuButton::kMaskValue);
    }
    // Looks at the marker's own switch, not at its parents. The marker has to be set, since it is
    // used without a check.
    static bool Active(const engine::Ref<engine::Transform>& marker) {
        return marker->gameObject()->activeSelf();
    }
    // With no input service there is nothing to block input, so that counts as on.
    bool InputOn() const { return scene.input == nullptr || scene.input->GetInputState(); }
    // Returns each post as event@object, for example ui_frontend_level_select@L3Button, in the
    // order of the calls. Other kinds of sound call are left out.
    static std::vector<std::string> Posts() {
        std::vector<std::string> out;
        for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
            if (call.kind == platform::audio::CallKind::PostEvent)
                out.push_back(call.name + "@" + call.objectName);
        return out;
    }
    // Counts exact matches only, so the object after the @ has to be right too.
    static int Count(const std::vector<std::string>& list, const std::string& entry) {
        int n = 0;
        for (const std::string& seen : list) n += seen == entry ? 1 : 0;
        return n;
    }

  private:
    /// A probe node that notes whether the replay flag is set when it begins.
    class FlagProbe : public logictest::ProbeNode {
      public:
        std::vector<std::string>* replayed = nullptr;
        // The name is noted before the base class runs the node, so it records the flag as it
        // stood when the node began.
        void OnExecute() override {
            if (GameStart::FASTFORWARD && replayed != nullptr) replayed->push_back(name);
            ProbeNode::OnExecute();
        }
        // Noted without a look at the flag: reaching this method is itself taken as a replay.
        void FastForwardExecute() override {
            if (replayed != nullptr) replayed->push_back(name);
            ProbeNode::FastForwardExecute();
        }
    };

    // Makes a bookmark wired to one probe, both under the same name, so that a play of the
    // bookmark shows in the log as that name.
    GameLogic::Bookmark* Bookmark(const std::string& name) {
        auto* bookmark = AddNode<GameLogic::Bookmark>(name);
        bookmark->name = name;
        auto* probe = AddNode<FlagProbe>(name + "-probe");
        probe->name = name;
        probe->log = &log;
        probe->replayed = &replayed;
        logictest::Connect(bookmark, probe);
        for (engine::GameObject* object : {bookmark->gameObject(), probe->gameObject()}) {
            std::vector<GameLogic::Socket*> sockets;
            object->GetComponents(sockets);
            // The sockets at both ends resolve their links only after Connect has made them, and
            // InitNodes follows once that is done. It runs once for each bookmark, so the second
            // call goes over the first one's nodes again.
            for (GameLogic::Socket* socket : sockets) socket->SetConnectedNodes();
        }
        graph->InitNodes();
        return bookmark;
    }
    // Spawns the node below the graph's object and lists it in the graph. The id comes from the
    // name, so names must differ within the graph; hence the probe's suffix, as in node-intro and
    // node-intro-probe.
    template <class T>
    T* AddNode(const std::string& name) {
        T* node = scene.world.Spawn<T>(name, graph->gameObject());
        node->sequencer = graph;
        node->SetId("node-" + name);
        graph->nodes.emplace_back(node);
        return node;
    }
    // For assets, which are not spawned into the world: lists them for the destructor to destroy,
    // and returns the pointer so that creating and keeping fit in one expression.
    template <class T>
    T* Keep(T* asset, const std::string& name) {
        asset->name = name;
        _assets.emplace_back(asset);
        return asset;
    }

    std::vector<engine::Ref<engine::Object>> _assets;
};

}  // namespace preludetest
