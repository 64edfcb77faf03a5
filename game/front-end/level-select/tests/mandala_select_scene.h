/*
 * Builds a playable level select in one constructor and leaves its controller inactive, so that a
 * test can set progress and choose the split variant before Open() starts it. Time then advances
 * through Seconds(), and Take() hands back what began since the previous call. Sequences are made
 * by Mark() as a bookmark, a recording node and an optional method call, all placed in the graph
 * of the front-end fixture and wired together by InitGraph(). The recorders share the scene's
 * `plays` list, so its order is the order in which sequences began. The destructor puts back the
 * global hooks and flags that the constructor changed.
 */
#pragma once
// The mandala level select's test screen: a level map of main levels L1 to L4 and a side level X1,
// four buttons in level order under the controller, standing on a wheel of 5 sides (faces before-split
// x2 for L1 and L2, right x1 for L3, left x1 without a button, after-split x1 for L4, end-blank x2), each
// nextButton the next. Every bookmark's graph records its play into `plays` ("L2-complete", with " (ff)"
// while the replay flag is set); the completion graphs then call the button's
// ScrollToAndUnlockNextLevel(1) and the unlock graphs its NotifyShownUnlock, by name. The intro lasts
// four frames. Frames are 1/16 s; the current camera looks along +z from z = -10 (size 5).

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/io/file_system.h"
#include "engine/io/player_prefs.h"
#include "engine/reflect/type_registry.h"
#include "game/boot/game_types.h"
#include "game/editions/analytics/analytics_provider.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/persistent_data.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "game/foundation/services/do_not_destroy.h"
#include "game/foundation/services/final_update_service.h"
#include "game/front-end/level-select/level_select_mandala_button.h"
#include "game/front-end/level-select/level_select_mandala_controller.h"
#include "game/front-end/level-select/level_select_wheel_face.h"
#include "game/logic/call_method.h"
#include "game/logic/parameter_value.h"
#include "game/mechanisms/drivers/ease_driver.h"
#include "game/mechanisms/drivers/gear_driver.h"
#include "game/mechanisms/mover/mover.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_service.h"
#include "qn-common/Review/app_review.h"
#include "testkit/game/front_end_scene.h"
#include "testkit/game/level_progress_fixture.h"
#include "testkit/game/recording_analytics.h"

namespace mandalatest {

// A sixteenth is exact in binary floating point, so adding up frames gives no rounding drift: 16
// frames make exactly one second.
inline constexpr float kFrame = 1.0f / 16.0f;
// Also the switch between layouts: a scene with exactly this many levels gets the split wheel, any
// other count a plain row.
inline constexpr int kLevels = 4;

/// A task node that records its begin with the replay flag and runs an optional check.
class RecordingNode : public GameLogic::TaskNode {
  public:
    // Borrowed list; when null, the node runs without recording.
    std::vector<std::string>* plays = nullptr;
    // Runs right after the record is added, so a check made here already finds this play in the
    // list.
    std::function<void()> onBegin;
    // Zero finishes within the execute call; a value of 4 finishes on the fourth tick.
    int frames = 0;
    void OnExecute() override {
        Note();
        // Reloaded on every execution, so a node that is played again waits its full length again.
        _left = frames;
        if (_left == 0) Finish();
    }
    // Skips the wait whatever `frames` says, yet still records, so replayed sequences show up in
    // the list.
    void FastForwardExecute() override {
        Note();
        Finish();
    }
    void Tick() override {
        // With 4 frames the counter goes 3, 2, 1, 0 and the node finishes at 0.
        if (--_left <= 0) Finish();
    }

  private:
    void Note() {
        // The suffix comes from the global flag at the moment of the play, not from which of the
        // two execute methods was called.
        if (plays != nullptr) plays->push_back(name + (GameStart::FASTFORWARD ? " (ff)" : ""));
        if (onBegin) onBegin();
    }
    int _left = 0;
};

// Owns the test world and keeps raw pointers to the objects in it. The usual order is construct,
// Split() if wanted, Progress() and Saved(), then Open(); the controller's object is inactive
// until that last call.
struct MandalaScene {
    frontendtest::FrontEndScene fe{kFrame};
    // Shared with the analytics hook, so a test can read the recorded events here while the game
    // reports to the same object.
    std::shared_ptr<testkit::RecordingAnalytics> analytics = std::make_shared<testkit::RecordingAnalytics>();
    LevelMap* map = nullptr;
    std::vector<SceneList*> levels;
    SceneList* side = nullptr;
    GameFlowService* flow = nullptr;
    PlayerProgressService* progress = nullptr;
    engine::Camera* camera = nullptr;
    engine::Camera* reference = nullptr;
    Mover* scroll = nullptr;
    Mover* drum = nullptr;
    EaseDriver* ease = nullptr;
    engine::GameObject* controllerObject = nullptr;
    LevelSelectMandalaController* controller = nullptr;
    std::vector<LevelSelectMandalaButton*> buttons;
    /// Four levels: before x2, right, left, after. Any other count: one before-split face a level.
    std::vector<LevelSelectWheelFace*> levelFaces;
    LevelSelectWheelFace* blanks[2] = {};
    std::vector<std::string> plays;
    std::vector<std::string> built;

    explicit MandalaScene(int levelCount = kLevels) {
        // Sized up front because the loops below fill both lists by level index rather than by
        // appending.
        levels.resize(static_cast<std::size_t>(levelCount));
        buttons.resize(static_cast<std::size_t>(levelCount));
        RegisterGameTypes();
        ApplyGameExecutionOrder();
        GameAnalytics::SetAnalyticsProvider(analytics);
        GameFlowService::ForceStartSequenceOff();
        engine::File::CreateDirectory(PersistentData::GetSaveFolder());
        // Points the preferences at a file in this world's own data folder, so they stay with the
        // test's other data.
        engine::PlayerPrefs::Configure((world().dataFolder() / "prefs.json").string());
        map = Keep(engine::Object::Create<LevelMap>(), "Map");
        for (int i = 0; i < levelCount; ++i) {
            const std::string name = "L" + std::to_string(i + 1);
            levels[i] = Keep(engine::Object::Create<SceneList>(), name);
            // Two scenes a level, for example "s/L1a.json" and "s/L1b.json" for L1, so that a
            // level can have saved progress at its second scene.
            levels[i]->scenes = {"s/" + name + "a.json", "s/" + name + "b.json"};
            map->sceneLists.emplace_back(levels[i]);
        }
        side = Keep(engine::Object::Create<SceneList>(), "X1");
        side->scenes = {"s/X1.json"};
        // The side level goes in as an additional list, so it does not shift the indices of the
        // main levels.
        map->SetAdditionalSceneLists({engine::Ref<SceneList>(side)});
        map->frontEnd = "s/FrontEnd.json";
        flow = world().Spawn<GameFlowService>("Flow");
        flow->enableStartSequence = false;
        flow->levelMap = map;
        progress = world().Spawn<PlayerProgressService>("GlobalComponents");
        progress->DisableSaving = true;
        auto* tracker = world().Spawn<TimeTracker>("Tracker");
        for (engine::Behaviour* global : std::initializer_list<engine::Behaviour*>{progress, tracker})
            global->gameObject()->AddComponent<DoNotDestroy>();
        fe.AddInput();
        // Accepts every path and records it in `built` without creating any content. The callback
        // holds `this`, so the scene must not be moved, and the destructor removes it.
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  built.push_back(path);
                                                  return true;
                                              }});

        world().Spawn<FinalUpdateService>("FinalPass");  // the movers' last step
        auto* rig = world().Spawn<CameraController>("Camera Rig");
        rig->cameraMovementTarget = world().Create("Movement Target", rig->gameObject())->transform();
        camera = world()
                     .Create("Main Camera", rig->cameraMovementTarget->gameObject())
                     ->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        reference = world().Spawn<engine::Camera>("Reference Camera");
        reference->orthographic = true;
        reference->orthographicSize = 5.0f;
        // Has the same projection and size as the main camera but is disabled; the wheel gets it
        // as its reference while the camera service uses the other one.
        reference->SetEnabled(false);
        engine::GameObject* serviceObject = world().Create("Camera Service");
        // The service is activated only after its camera is set, so it does not start without one.
        serviceObject->SetActive(false);
        auto* service = serviceObject->AddComponent<CameraService>();
        service->usingCustomCameraSize = true;
        service->SetCurrentCamera(camera);
        serviceObject->SetActive(true);

        controllerObject = world().Create("LevelSelect");
        // Stays inactive until Open(), which gives tests room to change progress and buttons
        // before the controller's first frame.
        controllerObject->SetActive(false);
        controller = controllerObject->AddComponent<LevelSelectMandalaController>();
        engine::GameObject* wheelRoot = world().Create("Wheel");
        scroll = world().Spawn<Mover>("Scroll", wheelRoot);
        // The wide range keeps the scroll from being clamped at any face the tests visit.
        scroll->limits.maxDisplacement = 1000.0f;
        scroll->limits.minDisplacement = -1000.0f;  // the first level's face stands at index -2
        ease = scroll->gameObject()->AddComponent<EaseDriver>();
        ease->mover = scroll;
        drum = world().Spawn<Mover>("Drum", wheelRoot);
        drum->limits.motionType = MoverLimits::MotionType::Rotate;
        auto* gear = drum->gameObject()->AddComponent<GearDriver>();
        // The scroll is the input and the drum the output: sliding the scroll turns the drum, so
        // tests need to read only the scroll to know the position.
        gear->moverInput = scroll;
        gear->moverOutput = drum;
        gear->gearType = GearType::TranslateToRotate;
        LevelSelectWheelController& wheel = controller->wheelController;
        wheel.scrollMover = scroll;
        wheel.rotatorGearDriver = gear;
        wheel.hiddenFacesContainer = world().Create("Hidden", wheelRoot)->transform();
        wheel.actualSceneCamera = reference;
        // The four-level layout has seven faces, five for levels and two blank, so they cannot
        // each have a side of their own on a wheel of five.
        wheel.numFacesOnWheel = 5;
        auto ref = [](LevelSelectWheelFace* face) { return engine::Ref<LevelSelectWheelFace>(face); };
        const bool split = levelCount == kLevels;
        // The split layout needs one face more than it has levels, for the left branch that no
        // button uses. Otherwise there is one face a level, so 3 levels give 3 faces.
        const int faceCount = split ? 5 : levelCount;
        for (int i = 0; i < faceCount; ++i)
            levelFaces.push_back(
                world().Spawn<LevelSelectWheelFace>("Face" + std::to_string(i), drum->gameObject()));
        for (int i = 0; i < 2; ++i)
            blanks[i] = world().Spawn<LevelSelectWheelFace>("Blank" + std::to_string(i), drum->gameObject());
        if (split) {
            wheel.beforeSplitFaces = {ref(levelFaces[0]), ref(levelFaces[1])};
            wheel.rightSplitFaces = {ref(levelFaces[2])};
            wheel.leftSplitFaces = {ref(levelFaces[3])};
            wheel.afterSplitFaces = {ref(levelFaces[4])};
        } else {
            // Without a split the faces form a single run, and the right, left and after lists
            // stay as they were.
            for (LevelSelectWheelFace* face : levelFaces) wheel.beforeSplitFaces.push_back(ref(face));
        }
        wheel.endBlankFaces = {ref(blanks[0]), ref(blanks[1])};

        // Skips face 3, the left branch: L3 (index 2) takes face 2 and L4 (index 3) takes face 4.
        // The table has only kLevels entries, so it is read only in the split layout; other counts
        // use the level's index itself.
        const int faceOf[kLevels] = {0, 1, 2, 4};
        for (int i = 0; i < levelCount; ++i) {
            const std::string name = "L" + std::to_string(i + 1);
            // A child of the inactive controller object, so the button wakes together with the
            // controller in Open().
            auto* button = world().Spawn<LevelSelectMandalaButton>(name + "Button", controllerObject);
            button->level = levels[i];
            button->face = levelFaces[static_cast<std::size_t>(split ? faceOf[i] : i)];
            button->initSequence = Mark(name + "-init");
            button->unlockSequence = Mark(name + "-unlock", button, "NotifyShownUnlock");
            button->prepareForCompleteSequence = Mark(name + "-prepare");
            // The 1 is the scroll time passed on to the button, so a completion leads from this
            // record to the scroll and the unlocking of the next level.
            button->completeSequence = Mark(name + "-complete", button, "ScrollToAndUnlockNextLevel", 1.0f);
            button->loadLevelSequence = Mark(name + "-load");
            button->showResumeMenuSequence = Mark(name + "-resume");
            buttons[i] = button;
        }
        // Stops one short of the end, so the index stays in range and the last button is given no
        // successor.
        for (int i = 0; i + 1 < levelCount; ++i) buttons[i]->nextButton = buttons[i + 1];
        controller->setUnsplitSequence = Mark("unsplit");
        // The one sequence here that takes time: 4 frames of 1/16 s, a quarter of a second.
        controller->introSequence = Mark("intro", nullptr, "", 0.0f, 4);
        if (split) {
            // The split graph notifies L3's button and the reunion graph L4's, the same two that
            // Split() assigns to those roles. Both are made only for the four-level layout, since
            // a smaller scene might not have these indices.
            controller->splitSequence = Mark("split", buttons[2], "NotifyShownUnlock");
            controller->reunionSequence = Mark("reunion", buttons[3], "NotifyShownUnlock");
        }
        controller->showResumeMenu = Mark("showResumeMenu");
        // Has to follow the last Mark() call, because it wires the nodes that exist at that
        // moment. A test that adds a sequence later must call it again.
        InitGraph();
    }
    ~MandalaScene() {
        // The source's callback holds `this` and must be removed before the object goes. The lines
        // after it reset static state that would otherwise reach the next test.
        engine::SceneManager::SetSceneSource({});
        LoadingScene::ResetState();
        LoadingScene::nextSceneToLoad.clear();
        GameFlowService::ForceStartSequence();
        GameAnalytics::SetAnalyticsProvider(nullptr);
        QNCommon::AppReview::limitOnceADayForDebug = false;
        for (const engine::Ref<engine::Object>& asset : _assets)
            if (engine::Object* alive = asset.Get()) engine::Object::DestroyImmediate(alive);
    }

    testkit::TestWorld& world() { return fe.world(); }

    /// The split variant: L2 before the split, L3 after it, L4 the reunion.
    void Split() {
        // Needs the four-level scene: the indices reach 3, and the split faces and sequences exist
        // only there.
        controller->beforeSplitButton = buttons[1];
        controller->afterSplitButton = buttons[2];
        controller->reunionButton = buttons[3];
    }

    /// Progress by level numbers (1-based) and names: unlocked, completed, current, last completed,
    /// last unlocked.
    void Progress(std::vector<std::string> unlocked, std::vector<std::string> completed, std::string current,
                  std::string lastCompleted, std::string lastUnlocked) {
        frontendtest::SetProgress(*progress, std::move(unlocked), std::move(completed), std::move(current),
                                  std::move(lastCompleted), std::move(lastUnlocked));
    }
    /// Saved progress of the level (0-based) at its second scene.
    void Saved(int level) { frontendtest::AddSavedProgress(*progress, *levels[level]); }

    /// The screen's first frame: the controller's start step runs.
    void Open() {
        // Activation and one step belong together: tests continue from a controller that has
        // already had its first frame.
        controllerObject->SetActive(true);
        world().Step();
    }
    // Rounds to the nearest whole frame: 1 s gives 16 frames, 0.1 s is 1.6 frames and gives 2, and
    // less than half a frame gives none.
    void Seconds(float seconds) { world().Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    /// The centred face's index, from the scroll.
    float Centred() const { return scroll->motionInfo.CurrentDisplacement / scroll->limits.notchSeparation; }
    // The level counts from 0 while the names count from 1, so FaceIndexOf(2) belongs to L3. The
    // result is comparable with Centred().
    int FaceIndexOf(int level) const { return buttons[level]->face->faceIndex; }

    /// Records that began since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // Swapping leaves `plays` empty but at the same address, so the recorders' pointers to it
        // remain valid.
        out.swap(plays);
        return out;
    }

    // Builds one sequence and returns its bookmark for assignment to a controller or button field.
    // With no target the chain ends at the recorder, and `argument` is used only for the scrolling
    // method.
    GameLogic::Bookmark* Mark(const std::string& name, engine::Behaviour* target = nullptr,
                              const std::string& method = "", float argument = 0.0f, int frames = 0,
                              std::function<void()> onBegin = {}) {
        auto* bookmark = Add<GameLogic::Bookmark>(name);
        bookmark->name = name;
        auto* probe = Add<RecordingNode>(name + "-record");
        probe->name = name;
        probe->plays = &plays;
        probe->frames = frames;
        probe->onBegin = std::move(onBegin);
        logictest::Connect(bookmark, probe);
        if (target != nullptr) {
            auto* call = Add<GameLogic::CallMethod>(name + "-call");
            call->targetObject = target->gameObject();
            call->methodSerializer.component = target;
            call->methodSerializer.methodName = method;
            // This is the one method given a parameter; the others are called with an empty list.
            if (method == "ScrollToAndUnlockNextLevel") {
                GameLogic::ParameterValue value(engine::TypeRegistry::Find("float"), "scrollTime");
                value.SetValue(engine::Value(argument));
                call->methodSerializer.methodParams = {value};
            }
            // The call hangs behind the recorder, so the record comes before anything the call
            // sets off, and a recorder with frames delays the call until it finishes.
            logictest::Connect(probe, call);
        }
        return bookmark;
    }
    void InitGraph() {
        // Sockets sit on the node objects, which are direct children of the graph. They are
        // resolved to nodes first, so that InitNodes() finds the connections in place.
        engine::Transform* root = fe.graph->gameObject()->transform();
        for (int i = 0; i < root->childCount(); ++i) {
            std::vector<GameLogic::Socket*> sockets;
            root->GetChild(i)->gameObject()->GetComponents(sockets);
            for (GameLogic::Socket* socket : sockets) socket->SetConnectedNodes();
        }
        fe.graph->InitNodes();
    }

  private:
    // Names an asset and notes it for destruction, since assets do not belong to the world as
    // spawned objects do.
    template <class T>
    T* Keep(T* asset, const std::string& name) {
        asset->name = name;
        _assets.emplace_back(asset);
        return asset;
    }
    // Spawns a node under the graph and enters it in the graph's node list. The id is derived from
    // the name, so names must differ within a scene; Mark() keeps them apart with "-record" and
    // "-call".
    template <class T>
    T* Add(const std::string& name) {
        T* node = world().Spawn<T>(name, fe.graph->gameObject());
        node->sequencer = fe.graph;
        node->SetId("node-" + name);
        fe.graph->nodes.emplace_back(node);
        return node;
    }

    std::vector<engine::Ref<engine::Object>> _assets;
};

}  // namespace mandalatest
