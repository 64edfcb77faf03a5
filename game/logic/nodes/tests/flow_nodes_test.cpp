// The flow, scene, input, interface and sound nodes: waiting, branching, ending the scene, the
// once-and-finish kinds in play and in replay, the one rule for a missing service or target, the sound
// nodes' replay posts, and every kind's display text.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/devtools/aids/trailer_controller.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/sound/ormel_event_link.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "game/front-end/host/ui_service.h"
#include "game/logic/logic_node.h"
#include "game/logic/nodes/audio_nodes.h"
#include "game/logic/nodes/clean_player_progress_node.h"
#include "game/logic/nodes/conditional_stop.h"
#include "game/logic/nodes/debug_log.h"
#include "game/logic/nodes/delay.h"
#include "game/logic/nodes/end_scene_node.h"
#include "game/logic/nodes/input_switch_nodes.h"
#include "game/logic/nodes/interface_nodes.h"
#include "game/logic/nodes/platform_nodes.h"
#include "game/logic/nodes/scene_object_nodes.h"
#include "game/world/nav/nav_indicator.h"
#include "game/world/nav/nav_input.h"
#include "game/world/nav/nav_service.h"
#include "platform/audio/sound_engine.h"
#include "qn-common/Achievements/achievements_service.h"
#include "qn-common/tests/cursor_scene.h"
#include "testkit/game/recording_achievements.h"
#include "testkit/game/tween_node_scene.h"

namespace {

using namespace GameLogic;
using logictest::ProbeNode;
using logictest::TweenNodeScene;
using Status = TaskNode::Status;

/// Quarter-second frames, and the sound engine's log fresh.
struct FlowScene : TweenNodeScene {
    // The base scene is built before this body runs, so whatever its setup logged is dropped too,
    // and each scene starts with an empty call log.
    FlowScene() { platform::audio::SoundEngine::Reset(); }
    ~FlowScene() {
        // Time scale is process-wide. The Delay test sets it to 0 for one case, and without this
        // line the next scene would start with its clock standing still.
        engine::Time::SetTimeScale(1.0f);
        platform::audio::SoundEngine::Reset();
    }
    /// "event@object" for every posted event, in order.
    static std::vector<std::string> Posts() {
        // Reads the one shared engine, which is why it can be static. Other kinds of call in the
        // log are skipped, so a test can compare the whole list and catch an extra post as well as
        // a missing one.
        std::vector<std::string> out;
        for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
            if (call.kind == platform::audio::CallKind::PostEvent)
                out.push_back(call.name + "@" + call.objectName);
        return out;
    }
};

}  // namespace

// Counts the world steps until the node leaves Running. With quarter-second frames, 1 second takes
// 4 steps. A delay counted in frames ends one step after its count: 1 frame ends on step 2, and 0
// frames on step 1, not inside the play call itself.
TEST(Delay, FramesAndSecondsFinishOnTheirFrameAndNeverWhileTimeStands) {
    struct Case {
        const char* name;
        Delay::TimeUnit unit;
        float time;
        float timeScale;
        // Zero can stand for "never" because no case here finishes inside PlayFromNode; the
        // quickest one needs a step.
        int framesToFinish;  ///< 0: never within ten frames
    };
    const Case cases[] = {
        {"1 frame", Delay::TimeUnit::Frames, 1, 1, 2},
        {"0 frames", Delay::TimeUnit::Frames, 0, 1, 1},
        {"1 second", Delay::TimeUnit::Seconds, 1, 1, 4},
        {"1 second at time scale 0", Delay::TimeUnit::Seconds, 1, 0, 0},
    };
    for (const Case& c : cases) {
        FlowScene s;
        auto* delay = s.Add<Delay>("Wait");
        delay->timeUnits = c.unit;
        delay->time = c.time;
        s.Init();
        // Set after Init and before play, so the scale is in force for the whole wait. Each case
        // has its own scene, whose destructor puts it back to 1.
        engine::Time::SetTimeScale(c.timeScale);
        s.service->PlayFromNode(delay);
        int frames = 0;
        // The cap of ten frames ends the loop for the case at time scale 0, where the node stays
        // Running. The slowest finishing case needs 4, so ten leaves room to notice a late finish.
        while (frames < 10 && delay->status == Status::Running) {
            s.world.Step();
            ++frames;
        }
        // A node still Running after ten frames is mapped to 0 to match the table. Otherwise the
        // real step count is compared, so finishing a frame early or late fails.
        EXPECT_EQ(delay->status == Status::Running ? 0 : frames, c.framesToFinish) << c.name;
    }
    // The replay form: the node keeps its default time, yet its status is Finish as soon as
    // PlayFromNode returns, with no world step in between.
    FlowScene s;
    auto* delay = s.Add<Delay>("Wait");
    s.Init();
    GameStart::FASTFORWARD = true;
    s.service->PlayFromNode(delay);
    EXPECT_EQ(delay->status, Status::Finish);
}

// The branch goes on when the condition's value matches the behaviour: true for Continue, false
// for Stop. Otherwise the node's status is Stop and its child is not begun. All four pairs are
// tried in play and in replay, with the same result expected.
TEST(ConditionalStop, EndsTheBranchUnlessTheConditionAgreesWithTheBehaviour) {
    struct Case {
        ConditionalStop::Behaviour behaviour;
        bool condition;
        bool childrenStart;
    };
    const Case cases[] = {{ConditionalStop::Behaviour::Continue, false, false},
                          {ConditionalStop::Behaviour::Stop, true, false},
                          {ConditionalStop::Behaviour::Continue, true, true},
                          {ConditionalStop::Behaviour::Stop, false, true}};
    for (bool replay : {false, true}) {
        for (const Case& c : cases) {
            const std::string name =
                std::string(c.behaviour == ConditionalStop::Behaviour::Stop ? "Stop" : "Continue") +
                (c.condition ? " true" : " false") + (replay ? " replayed" : "");
            FlowScene s;
            // And over no condition holds, Or over none does not.
            auto* logic = s.world.Spawn<LogicNode>("Condition");
            // The operation alone sets the condition's value, as no operands are added. A case
            // with condition true gets And, one with false gets Or.
            logic->operation =
                c.condition ? LogicNode::LogicalOperation::And : LogicNode::LogicalOperation::Or;
            auto* stop = s.Add<ConditionalStop>("Branch");
            stop->condition = engine::Ref<LogicNode>(logic);
            stop->behaviour = c.behaviour;
            // The probe counts how often it is begun, which shows whether the branch really went
            // on, separately from the status the stop node reports about itself.
            ProbeNode* after = s.Probe("After");
            logictest::Connect(stop, after);
            s.Init();
            GameStart::FASTFORWARD = replay;
            // There is no world step after this, so the decision and the start of the child must
            // both happen within this call.
            s.service->PlayFromNode(stop);
            EXPECT_EQ(stop->status, c.childrenStart ? Status::Finish : Status::Stop) << name;
            EXPECT_EQ(after->begins, c.childrenStart ? 1 : 0) << name;
        }
    }
}

// All three levels finish, but the node's text reaches the log only at Error. Normal and Warning
// are checked for its absence.
TEST(DebugLog, OnlyTheErrorLevelWritesItsTextAsOneItem) {
    for (DebugLog::LogType type :
         {DebugLog::LogType::Normal, DebugLog::LogType::Warning, DebugLog::LogType::Error}) {
        FlowScene s;
        auto* node = s.Add<DebugLog>("Log");
        node->log = "the bridge is down";
        node->logType = type;
        s.Init();
        // The error has to be announced before the node plays. The expected line carries the
        // "DebugLog: " prefix, while the later check looks for the bare text so that it would also
        // catch it written in another form.
        if (type == DebugLog::LogType::Error) s.world.log().ExpectError("DebugLog: the bridge is down");
        s.service->PlayFromNode(node);
        EXPECT_EQ(node->status, Status::Finish);
        EXPECT_EQ(s.world.log().Contains("the bridge is down"), type == DebugLog::LogType::Error);
    }
}

// In play the node finishes at once and the level ends later, so the wait outlives the node's own
// Running state. In a replay it stays Running and does not end the level.
TEST(EndSceneNode, EndsTheLevelOnceAfterNineTenthsOfASecondAndNotInAReplay) {
    // LoadSceneNode is held through an EndSceneNode pointer and must behave the same way, so both
    // kinds run through the same checks.
    for (bool legacy : {false, true}) {
        FlowScene s;
        auto* flow = s.world.Spawn<GameFlowService>("Flow");
        flow->enableStartSequence = false;
        flow->levelMap = engine::Ref<LevelMap>(engine::Object::Create<LevelMap>());  // holds no level
        EndSceneNode* node = legacy ? s.Add<LoadSceneNode>("End") : s.Add<EndSceneNode>("End");
        s.Init();
        s.service->PlayFromNode(node);
        EXPECT_EQ(node->status, Status::Finish);
        // Three quarter-second steps reach 0.75 s, short of 0.9 s, so no call is due yet. The
        // fourth reaches 1.0 s and must bring exactly one.
        s.world.Step(3);  // 0.75 s
        EXPECT_EQ(flow->endLevelCalls(), 0);
        s.world.Step(1);
        EXPECT_EQ(flow->endLevelCalls(), 1);
        // Two more seconds, more than twice the wait, to show that the call does not repeat.
        s.world.Step(8);
        EXPECT_EQ(flow->endLevelCalls(), 1);
    }
    FlowScene s;
    auto* flow = s.world.Spawn<GameFlowService>("Flow");
    flow->enableStartSequence = false;
    auto* node = s.Add<EndSceneNode>("End");
    s.Init();
    GameStart::FASTFORWARD = true;
    s.service->PlayFromNode(node);
    // Cleared before the steps, so they run as normal play. A call that had been scheduled during
    // the replayed start would then show up in the count.
    GameStart::FASTFORWARD = false;
    s.world.Step(8);
    EXPECT_EQ(node->status, Status::Running);
    EXPECT_EQ(flow->endLevelCalls(), 0);
}

namespace {

/// One scene with every service and object the once-and-finish kinds act on.
struct ServicesScene : FlowScene {
    // These pointers stay null when the scene is built without services. A case that reads them
    // must therefore run in the full scene.
    NavInput* nav = nullptr;
    InputService* input = nullptr;
    UIService* host = nullptr;
    PauseMenuController* menu = nullptr;
    engine::GameObject* door = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    // Made in both forms of the scene, since it is a member initialiser and does not depend on the
    // constructor's argument.
    engine::Material* lit = engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
    engine::CanvasGroup* group = nullptr;
    engine::ParticleSystem* pingParticles = nullptr;
    QNCommon::AchievementsService* achievements = nullptr;
    // Kept so that a check can read back which ids reached the provider after the node has played.
    std::shared_ptr<testkit::RecordingAchievementsProvider> reported;

    // Passing false leaves out every service and target, which is how the tests for missing ones
    // get their scene. The nodes themselves are added by each test.
    explicit ServicesScene(bool withServices = true) {
        if (!withServices) return;
        nav = world.Spawn<NavInput>("Nav Input");
        input = world.Spawn<InputService>("Input");
        host = world.Spawn<UIService>("UI Host");
        menu = world.Spawn<PauseMenuController>("Pause Menu");
        door = world.Create("Door");
        renderer = world.Spawn<engine::MeshRenderer>("Tile");
        group = world.Spawn<engine::CanvasGroup>("Menu");
        auto* navService = world.Spawn<NavService>("Navigation");
        auto* indicator = world.Spawn<NavIndicator>("Nav Ping");
        pingParticles = world.Spawn<engine::ParticleSystem>("Ping Particles", indicator->gameObject());
        // The ping is wired in two links, from the navigation service to its indicator and from
        // there to the particles. The nav ping cases read the particles' start colour at the end
        // of that chain.
        indicator->panSpaceParticles = engine::Ref<engine::ParticleSystem>(pingParticles);
        navService->navIndicator = engine::Ref<NavIndicator>(indicator);
        achievements = world.Spawn<QNCommon::AchievementsService>("Achievements");
        // Registers the id "level_1". The achievement case posts that id and expects the provider
        // to receive "ach_level_1", so the two forms must not be mixed up.
        reported = testkit::RecordAchievements(*achievements, {"level_1"});
        world.Spawn<SceneAudio>("Scene Audio");  // hiding the pause menu resets its sound state
    }
};

// make adds the node and puts the scene into the state opposite to the expected one where needed;
// it runs before Init. check runs after play and may be null only in a test that does not call it,
// since calling an empty std::function throws.
struct OnceCase {
    const char* name;
    std::function<TaskNode*(ServicesScene&)> make;
    std::function<void(ServicesScene&)> check;
};

}  // namespace

// Each kind must reach Finish within PlayFromNode and leave its effect on the scene, in both
// forms. No world step is made, so an effect that came a frame later would fail.
TEST(OnceAndFinishNodes, ActAndFinishInPlayAndInReplay) {
    const engine::Color custom{0.1f, 0.2f, 0.3f, 0.4f};
    const OnceCase cases[] = {
        {"nav input off", [](ServicesScene& s) { return s.Add<NavInputNode>("n"); },
         [](ServicesScene& s) { EXPECT_FALSE(s.nav->enableNavInput()); }},
        {"game touch off", [](ServicesScene& s) { return s.Add<TouchInputNode>("n"); },
         [](ServicesScene& s) { EXPECT_FALSE(s.input->GetInputState()); }},
        {"game touch on",
         [](ServicesScene& s) {
             // Input is turned off first, so that finding it on afterwards is the node's doing.
             // The activation, UI-off and canvas group cases prepare the opposite state in the
             // same way.
             s.input->Disable();
             auto* n = s.Add<TouchInputNode>("n");
             n->enable = true;
             return n;
         },
         [](ServicesScene& s) { EXPECT_TRUE(s.input->GetInputState()); }},
        {"UI touch off",
         [](ServicesScene& s) {
             s.host->EnableInput();
             return s.Add<UIInputNode>("n");
         },
         [](ServicesScene& s) { EXPECT_FALSE(s.host->UITouchEnabled()); }},
        {"UI touch on",
         [](ServicesScene& s) {
             auto* n = s.Add<UIInputNode>("n");
             n->enable = true;
             return n;
         },
         [](ServicesScene& s) { EXPECT_TRUE(s.host->UITouchEnabled()); }},
        {"pause menu hidden",
         [](ServicesScene& s) {
             // The menu's main group is the part the check looks at: hiding must leave it not
             // interactable.
             s.menu->mainCanvasGroup = engine::Ref<engine::CanvasGroup>(s.group);
             return s.Add<HidePauseMenuNode>("n");
         },
         [](ServicesScene& s) { EXPECT_FALSE(s.group->interactable()); }},
        {"object deactivated by default",
         [](ServicesScene& s) {
             // The action is left unset here, which pins Deactivate as the default. The next case
             // has to ask for Activate.
             auto* n = s.Add<ObjectActivator>("n");
             n->target = engine::Ref<engine::GameObject>(s.door);
             return n;
         },
         [](ServicesScene& s) { EXPECT_FALSE(s.door->activeSelf()); }},
        {"object activated",
         [](ServicesScene& s) {
             s.door->SetActive(false);
             auto* n = s.Add<ObjectActivator>("n");
             n->target = engine::Ref<engine::GameObject>(s.door);
             n->action = ObjectActivator::Action::Activate;
             return n;
         },
         [](ServicesScene& s) { EXPECT_TRUE(s.door->activeSelf()); }},
        {"material swapped",
         [](ServicesScene& s) {
             auto* n = s.Add<ChangeMaterial>("n");
             n->rendererTarget = engine::Ref<engine::MeshRenderer>(s.renderer);
             n->materialToChangeTo = engine::Ref<engine::Material>(s.lit);
             return n;
         },
         [](ServicesScene& s) { EXPECT_EQ(s.renderer->sharedMaterial(), s.lit); }},
        {"nav ping default white",
         [](ServicesScene& s) {
             // Starts from transparent black, so white at the end can only come from the node,
             // whose preset is left at its default.
             s.pingParticles->main.startColor = {0, 0, 0, 0};
             return s.Add<ChangeNavPingColor>("n");
         },
         [](ServicesScene& s) {
             EXPECT_EQ(s.pingParticles->main.startColor, (engine::Color{1, 1, 1, 1}));
         }},
        {"nav ping custom",
         [custom](ServicesScene& s) {
             auto* n = s.Add<ChangeNavPingColor>("n");
             n->preset = ChangeNavPingColor::Preset::Custom;
             n->customColor = custom;
             return n;
         },
         [custom](ServicesScene& s) { EXPECT_EQ(s.pingParticles->main.startColor, custom); }},
        {"canvas group interactable",
         [](ServicesScene& s) {
             s.group->SetInteractable(false);
             auto* n = s.Add<SetCanvasGroupInteractable>("n");
             n->canvasGroup = engine::Ref<engine::CanvasGroup>(s.group);
             n->interactable = true;
             return n;
         },
         [](ServicesScene& s) { EXPECT_TRUE(s.group->interactable()); }},
        {"social sign-in",
         [](ServicesScene& s) {
             // A static flag that outlives the scene. Without clearing it here, the replayed run
             // would pass on the value left by the played one.
             LoadingScene::attemptSignIn = false;
             return s.Add<SocialSignIn>("n");
         },
         [](ServicesScene&) { EXPECT_TRUE(LoadingScene::attemptSignIn); }},
        {"achievement",
         [](ServicesScene& s) {
             auto* n = s.Add<PostAchievementNode>("n");
             n->achievementId = "level_1";
             return n;
         },
         [](ServicesScene& s) {
             // Compares the whole list, so a second post of the same achievement would fail too.
             EXPECT_EQ(s.reported->reported, (std::vector<std::string>{"ach_level_1"}));
         }},
        {"reverb",
         [](ServicesScene& s) {
             // The check only asks that some send is current after the node ran; it does not
             // compare the bus name.
             auto* n = s.Add<SetGlobalReverb>("n");
             n->busName = "Cave";
             return n;
         },
         [](ServicesScene&) { EXPECT_TRUE(AudioEventManager::CurrentSend().has_value()); }},
    };
    for (bool replay : {false, true}) {
        for (const OnceCase& c : cases) {
            // A new scene for each case and each form, so no effect carries over through the
            // services or objects.
            ServicesScene s;
            TaskNode* node = c.make(s);
            s.Init();
            GameStart::FASTFORWARD = replay;
            s.service->PlayFromNode(node);
            // The flag is static, so it is lowered straight after the play call and the checks run
            // outside replay.
            GameStart::FASTFORWARD = false;
            EXPECT_EQ(node->status, Status::Finish) << c.name << (replay ? " replayed" : "");
            // The checks are lambdas with no message of their own, so the trace is what names the
            // case when one of them fails.
            SCOPED_TRACE(std::string(c.name) + (replay ? " replayed" : ""));
            c.check(s);
        }
    }
}

// One node recolours three lists of the pause menu. Buttons and texts take the colour whole, while
// camera guides take red, green and blue only. A preset outside the known ones changes nothing.
TEST(OnceAndFinishNodes, ThePauseMenuColoursReachItsButtonsTextsAndCameraGuides) {
    struct Case {
        ChangeUIButtonsColor::Preset preset;
        engine::Color expected;
    };
    // Its alpha, 0.7, differs from the alpha of every known preset tried here (1, 1 and 0.5), so a
    // guide that wrongly took the new alpha would be noticed.
    const engine::Color before{0.9f, 0.1f, 0.1f, 0.7f};
    const Case cases[] = {{ChangeUIButtonsColor::Preset::White, {1, 1, 1, 1}},
                          {ChangeUIButtonsColor::Preset::Dark, {0.5882353f, 0.5529412f, 0.53333336f, 1}},
                          {ChangeUIButtonsColor::Preset::Custom, {0.2f, 0.4f, 0.6f, 0.5f}},
                          {static_cast<ChangeUIButtonsColor::Preset>(5), before}};
    for (const Case& c : cases) {
        ServicesScene s;
        auto* button = s.world.Spawn<engine::Image>("Button");
        auto* label = s.world.Spawn<engine::Text>("Label");
        auto* guide = s.world.Spawn<engine::Image>("Guide");
        button->color = label->color = guide->color = before;
        s.menu->coloredButtons.emplace_back(button);
        s.menu->textToChangeColor.emplace_back(label);
        s.menu->cameraGuides.emplace_back(guide);
        auto* node = s.Add<ChangeUIButtonsColor>("Colour");
        node->preset = c.preset;
        // Set for every case, so the White and Dark rows also show that the custom colour is
        // ignored unless its preset is chosen.
        node->customColor = {0.2f, 0.4f, 0.6f, 0.5f};
        s.Init();
        s.service->PlayFromNode(node);
        EXPECT_EQ(node->status, Status::Finish);
        // Printed as a number because the last case, 5, is a value cast into the enum.
        const int preset = static_cast<int>(c.preset);
        EXPECT_EQ(button->color, c.expected) << preset;
        EXPECT_EQ(label->color, c.expected) << preset;
        // For Custom, {0.2, 0.4, 0.6, 0.5} reaches the buttons and texts as it is, but the guide
        // must read {0.2, 0.4, 0.6, 0.7}.
        EXPECT_EQ(guide->color, c.expected.WithAlpha(before.a)) << preset << ": the guides keep their alpha";
    }
}

// The first field of each case is the text expected in the error, naming what is absent. The node
// ends in Error but the sequence goes on, so one missing object does not block what follows.
TEST(OnceAndFinishNodes, AMissingServiceOrTargetIsOneSequencerLineAndError) {
    const OnceCase cases[] = {
        {"NavInput", [](ServicesScene& s) { return s.Add<NavInputNode>("n"); }, nullptr},
        {"InputService", [](ServicesScene& s) { return s.Add<TouchInputNode>("n"); }, nullptr},
        {"UIService", [](ServicesScene& s) { return s.Add<UIInputNode>("n"); }, nullptr},
        {"QNCursor", [](ServicesScene& s) { return s.Add<ToggleCursorNode>("n"); }, nullptr},
        {"PauseMenuController", [](ServicesScene& s) { return s.Add<HidePauseMenuNode>("n"); }, nullptr},
        {"PauseMenuController", [](ServicesScene& s) { return s.Add<ChangeUIButtonsColor>("n"); }, nullptr},
        {"navigation indicator", [](ServicesScene& s) { return s.Add<ChangeNavPingColor>("n"); }, nullptr},
        {"GameFlowService", [](ServicesScene& s) { return s.Add<EndSceneNode>("n"); }, nullptr},
        {"no condition", [](ServicesScene& s) { return s.Add<ConditionalStop>("n"); }, nullptr},
        {"no target", [](ServicesScene& s) { return s.Add<ObjectActivator>("n"); }, nullptr},
        {"no rendererTarget", [](ServicesScene& s) { return s.Add<ChangeMaterial>("n"); }, nullptr},
        {"no canvasGroup", [](ServicesScene& s) { return s.Add<SetCanvasGroupInteractable>("n"); }, nullptr},
    };
    for (const OnceCase& c : cases) {
        ServicesScene s(false);
        TaskNode* node = c.make(s);
        // Linked behind the failing node. Its single begin proves that Error, unlike the Stop
        // status of ConditionalStop, lets the children start.
        ProbeNode* after = s.Probe("After");
        logictest::Connect(node, after);
        s.Init();
        // Must come before the play call, since the error is written while the node runs.
        s.world.log().ExpectError(c.name);
        s.service->PlayFromNode(node);
        EXPECT_EQ(node->status, Status::Error) << c.name;
        EXPECT_EQ(after->begins, 1) << c.name;
        EXPECT_TRUE(s.world.log().Contains("Sequencer")) << c.name;
    }
    // The trailer controller is never set: an error status alone; its replay form only finishes. An
    // achievement without the service finishes normally.
    ServicesScene s(false);
    auto* trailer = s.Add<TrailerCapture>("Trailer");
    auto* achievement = s.Add<PostAchievementNode>("Achievement");
    s.Init();
    s.service->PlayFromNode(trailer);
    s.service->PlayFromNode(achievement);
    EXPECT_EQ(trailer->status, Status::Error);
    EXPECT_EQ(achievement->status, Status::Finish);
    GameStart::FASTFORWARD = true;
    // The same node is played a second time, so Finish here replaces the Error left by the first
    // play.
    s.service->PlayFromNode(trailer);
    EXPECT_EQ(trailer->status, Status::Finish);
}

// Hides and then shows on the same rig, so the second half starts from the state the first half
// left. Both the cursor's own switch and its drawn object have to follow.
TEST(ToggleCursorNode, HidesAndShowsTheLandscapeCursorInPlayAndInReplay) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "play");
        ServicesScene s(false);
        // Called before the rig is built, so the cursor comes up under the forced orientation.
        cursortest::ForceOrientation(true);
        cursortest::CursorRig rig(s.world);
        engine::GameObject* drawn = rig.renderer->gameObject();
        // Asserted, not just expected: if the cursor were already off, the hide checks below would
        // pass without the node doing anything.
        ASSERT_TRUE(rig.cursor->CursorEnabled());
        ASSERT_TRUE(drawn->activeSelf());
        GameStart::FASTFORWARD = replay;

        auto* hide = s.Add<ToggleCursorNode>("Hide");  // the switches' default is off
        // Begun directly, without Init or the sequencer. The replay flag set above is the only
        // difference between the two runs.
        hide->BeginExecute();
        EXPECT_EQ(hide->status, Status::Finish);
        EXPECT_FALSE(rig.cursor->CursorEnabled());
        EXPECT_FALSE(drawn->activeSelf());  // the cursor's image goes with it

        auto* show = s.Add<ToggleCursorNode>("Show");
        show->enable = true;
        show->BeginExecute();
        EXPECT_EQ(show->status, Status::Finish);
        EXPECT_TRUE(rig.cursor->CursorEnabled());
        EXPECT_TRUE(drawn->activeSelf());
    }
}

// Three kinds of node run through the same table: 0 is the plain event, 1 the event on a chosen
// object, 2 the event taken from a link asset. In a replay they are silent unless told to send,
// and then use the replay name if one is given, else the normal one.
TEST(SoundNodes, PostInPlayAndOnlyWhenToldInAReplay) {
    struct Case {
        const char* name;
        bool sendInFastForward;
        const char* fastForwardName;
        std::vector<std::string> played;
        std::vector<std::string> replayed;
    };
    const Case cases[] = {
        {"not sent in replay", false, "", {"door_open@Scene Audio"}, {}},
        {"sent, no replay name", true, "", {"door_open@Scene Audio"}, {"door_open@Scene Audio"}},
        {"sent with a replay name",
         true,
         "door_opened",
         {"door_open@Scene Audio"},
         {"door_opened@Scene Audio"}},
    };
    for (const Case& c : cases) {
        for (int kind = 0; kind < 3; ++kind) {
            for (bool replay : {false, true}) {
                FlowScene s;
                s.world.Spawn<SceneAudio>("Scene Audio");
                engine::GameObject* lever = s.world.Create("Lever");
                // Made for each run though only kind 2 reads it. It is an asset and not an object
                // of the test world, so it is destroyed by hand at the end of the run.
                auto* link = engine::Object::Create<OrmelEventLink>();
                link->eventName = "door_open";
                link->sendInFastForward = c.sendInFastForward;
                link->fastForwardEventName = c.fastForwardName;
                TaskNode* node = nullptr;
                if (kind == 0) {
                    auto* n = s.Add<OrmelEvent>("Sound");
                    n->eventName = "door_open";
                    n->sendInFastForward = c.sendInFastForward;
                    n->fastForwardEventName = c.fastForwardName;
                    node = n;
                } else if (kind == 1) {
                    auto* n = s.Add<OrmelEventWithGameObject>("Sound");
                    n->eventName = "door_open";
                    // This kind posts on the lever, while the other two post on the scene audio
                    // object.
                    n->targetGameObject = engine::Ref<engine::GameObject>(lever);
                    n->sendInFastForward = c.sendInFastForward;
                    n->fastForwardEventName = c.fastForwardName;
                    node = n;
                } else {
                    auto* n = s.Add<OrmelEventLinkNode>("Sound");
                    n->eventLink = engine::Ref<OrmelEventLink>(link);
                    node = n;
                }
                s.Init();
                GameStart::FASTFORWARD = replay;
                s.service->PlayFromNode(node);
                GameStart::FASTFORWARD = false;
                // A copy, because the object part is rewritten below for kind 1 and the table is
                // used again by the other runs.
                std::vector<std::string> expected = replay ? c.replayed : c.played;
                // The table is written for the scene audio object. For kind 1 everything from the
                // "@" on is replaced, so "door_open@Scene Audio" becomes "door_open@Lever". An
                // empty list stays empty.
                if (kind == 1)
                    for (std::string& post : expected)
                        post.replace(post.find('@'), std::string::npos, "@Lever");
                EXPECT_EQ(FlowScene::Posts(), expected)
                    << c.name << " kind " << kind << (replay ? " replayed" : "");
                EXPECT_EQ(node->status, Status::Finish);
                engine::Object::DestroyImmediate(link);
            }
        }
    }
    // A link node with no link finishes quietly and posts nothing, unlike the kinds above that
    // report a missing target as an error.
    FlowScene s;
    s.world.Spawn<SceneAudio>("Scene Audio");
    auto* node = s.Add<OrmelEventLinkNode>("No Link");
    s.Init();
    s.service->PlayFromNode(node);
    EXPECT_EQ(node->status, Status::Finish);
    EXPECT_TRUE(FlowScene::Posts().empty());
}

// The nodes are neither initialised nor played: info and icon must be right from the fields alone.
// Those made inside the table show the texts for default values.
TEST(FlowNodes, DisplayTextsAndIcons) {
    FlowScene s;
    const std::string speaker = "\xEF\x80\xA8";
    // It has to stay a separate string. A hex escape takes in all hex digits that follow, so
    // writing it directly in front of "Event" would swallow the E.
    const std::string nbsp = "\xC2\xA0";
    auto* frames = s.Add<Delay>("d");
    frames->timeUnits = Delay::TimeUnit::Frames;
    frames->time = 3;
    auto* stop = s.Add<ConditionalStop>("c");
    stop->behaviour = ConditionalStop::Behaviour::Stop;
    auto* navOn = s.Add<NavInputNode>("n");
    navOn->enable = true;
    auto* cursor = s.Add<ToggleCursorNode>("t");
    auto* activate = s.Add<ObjectActivator>("a");
    activate->action = ObjectActivator::Action::Activate;
    // The target's name ends the text, giving "Activate Gate". With no target the text is
    // "Deactivate " and keeps its trailing space.
    activate->target = engine::Ref<engine::GameObject>(s.world.Create("Gate"));
    auto* group = s.Add<SetCanvasGroupInteractable>("g");
    group->interactable = true;
    // The named group changes the wording, not just the name: "Title canvas group: False" against
    // "Canvas Group: True" for the node without one.
    auto* groupNamed = s.Add<SetCanvasGroupInteractable>("g2");
    groupNamed->canvasGroup = engine::Ref<engine::CanvasGroup>(s.world.Spawn<engine::CanvasGroup>("Title"));
    auto* achievement = s.Add<PostAchievementNode>("p");
    achievement->achievementId = "tree";
    auto* reverb = s.Add<SetGlobalReverb>("r");
    reverb->busName = "Hall";
    auto* debug = s.Add<DebugLog>("l");
    auto* sound = s.Add<OrmelEvent>("o");
    sound->eventName = "bell";
    // No event name is set, and the text then shows "OrmelEvent".
    auto* soundOn = s.Add<OrmelEventWithGameObject>("o2");
    // Without a link the text has a plain space after the speaker sign. The linked form uses the
    // non-breaking one and ends in the asset's name.
    auto* link = s.Add<OrmelEventLinkNode>("o3");
    auto* linkAsset = engine::Object::Create<OrmelEventLink>();
    linkAsset->name = "Forest Music";
    auto* linked = s.Add<OrmelEventLinkNode>("o4");
    linked->eventLink = engine::Ref<OrmelEventLink>(linkAsset);

    struct Case {
        const TaskNode* node;
        std::string info;
        std::string icon;
    };
    const Case cases[] = {
        {s.Add<Delay>("d1"), "Delay 1 s", "\xEF\x80\x97"},
        {frames, "Delay 3 fr", "\xEF\x80\x97"},
        {s.Add<ConditionalStop>("c1"), "Continue IF", ""},
        {stop, "Stop IF", ""},
        {s.Add<EndSceneNode>("e"), "End Scene", "\xEF\x8A\x92"},
        {s.Add<LoadSceneNode>("e2"), "DEPRECATED__Load Next Scene", "\xEF\x8A\x92"},
        {navOn, "Nav Input \"ON\"", ""},
        {s.Add<TouchInputNode>("t1"), "Game Touch \"OFF\"", "\xEF\x89\x9A"},
        {s.Add<UIInputNode>("u1"), "UI Touch \"OFF\"", "\xEF\x89\x9A"},
        {cursor, "Cursor \"Hide\"", ""},
        {s.Add<HidePauseMenuNode>("h"), "Hide Pause Menu", ""},
        {activate, "Activate Gate", "\xEF\x88\x85"},
        {s.Add<ObjectActivator>("a2"), "Deactivate ", "\xEF\x88\x84"},
        {s.Add<ChangeMaterial>("m"), "Material Swap", "\xEF\x8A\x92"},
        {s.Add<ChangeNavPingColor>("np"), "Nav Ping Color", ""},
        {s.Add<ChangeUIButtonsColor>("ui"), "Change UI Color", ""},
        {achievement, "Post Achievement. ID: tree", ""},
        {s.Add<SocialSignIn>("si"), "Social Sign In", ""},
        {s.Add<TrailerCapture>("Trailer Start"), "Trailer Start", "\xEF\x80\xBD"},
        {group, "Canvas Group: True", ""},
        {groupNamed, "Title canvas group: False", ""},
        {reverb, "Set Reverb: Hall", "\xEF\x80\xA8"},
        {debug, "Hello World", "\xEF\x8A\x92"},
        {sound, speaker + nbsp + "Event:" + nbsp + "bell", ""},
        {soundOn, speaker + nbsp + "Event (w/ GO):" + nbsp + "OrmelEvent", ""},
        {link, speaker + " Ormel Event Link", ""},
        {linked, speaker + nbsp + "Link:" + nbsp + "Forest Music", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->info(), c.info);
        EXPECT_EQ(c.node->icon(), c.icon) << c.info;
    }
    // Destroyed only after the loop, because the linked node reads the asset's name when its text
    // is asked for.
    engine::Object::DestroyImmediate(linkAsset);
}

// The node deletes the files directly in the data folder, leaves subfolders alone, and goes to the
// splash by way of the loading scene. Play and replay must do the same.
TEST(CleanPlayerProgressNode, DeletesTheDataAndLoadsTheSplashInBothForms) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay);
        FlowScene s;
        std::vector<std::string> built;
        // Stands in for real scene files: the first function says that any path exists, the second
        // records the path and reports success without building anything.
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [&built](engine::Scene&, const std::string& path) {
                                                  built.push_back(path);
                                                  return true;
                                              }});
        auto* map = engine::Object::Create<LevelMap>();
        map->splashScreen = "s/Splash.json";
        // Has to come before the service is spawned on the next line.
        GameFlowService::ForceStartSequenceOff();  // a scene without the title card
        s.world.Spawn<GameFlowService>("Game Flow")->levelMap = engine::Ref<LevelMap>(map);
        const std::string folder = engine::Application::GetPersistentDataPath();
        engine::File::WriteAllText(engine::Path::Combine(folder, "progress.json"), "{}");
        const std::string inner = engine::Path::Combine(folder, "Account");
        engine::File::CreateDirectory(inner);
        // One file directly in the folder and one a level down, so the checks can tell a flat
        // delete from a recursive one.
        engine::File::WriteAllText(engine::Path::Combine(inner, "kept.json"), "{}");

        GameStart::FASTFORWARD = replay;
        auto* node = s.Add<CleanPlayerProgressNode>("Clean");
        node->BeginExecute();
        GameStart::FASTFORWARD = false;
        EXPECT_EQ(node->status, Node::Status::Finish);
        EXPECT_TRUE(engine::File::ListFiles(folder).empty());
        EXPECT_TRUE(engine::File::FileExists(engine::Path::Combine(inner, "kept.json")));
        // The splash is only noted as the next scene to load. What is built after the step below
        // is the loading scene itself, so the splash path must not appear in the list.
        EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/Splash.json");
        s.world.Step();
        EXPECT_EQ(built, (std::vector<std::string>{std::string(LoadingScene::SceneName)}));

        // The scene source is global and holds a reference to the list of built paths, which dies
        // at the end of this pass. It must be dropped before then.
        engine::SceneManager::SetSceneSource({});
        LoadingScene::ResetState();
        // Static state too: a path left here would let the replayed pass find the splash already
        // set.
        LoadingScene::nextSceneToLoad.clear();
        engine::Object::DestroyImmediate(map);
    }
}
