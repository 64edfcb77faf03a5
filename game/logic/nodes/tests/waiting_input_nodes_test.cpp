// The nodes that wait for the player (a key, an interface button) and the particle node: listening
// whether or not the graph has reached them, replay forms, a destroyed node, and the particle node's
// play and stop forms in play and in replay.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/input/input_device.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "game/flow/boot/game_start.h"
#include "game/logic/bookmark.h"
#include "game/logic/nodes/key_input_node.h"
#include "game/logic/nodes/play_particle.h"
#include "game/logic/nodes/ui_button_node.h"
#include "testkit/game/tween_node_scene.h"

namespace {

using namespace GameLogic;
using logictest::ProbeNode;
using logictest::TweenNodeScene;
using Status = TaskNode::Status;

/// Presses the key for one frame.
void Tap(TweenNodeScene& s, engine::KeyCode key) {
    // The press precedes the step and the release follows it, so exactly one step runs with the
    // key down and a second tap starts from a released key.
    engine::Input::Device().PressKey(key);
    s.world.Step();
    engine::Input::Device().ReleaseKey(key);
}

}  // namespace

// Each case gets a fresh scene and up to two taps: one while the node is still Idle and, where
// that one is expected to do nothing, one after PlayFromNode has set it Running.
TEST(KeyInputNode, APressFinishesItAndTheSequencerBeginsItsChildren) {
    struct Case {
        const char* name;
        bool waitInRunningState;
        engine::KeyCode key;
        bool reactsBeforeTheGraphArrives;
    };
    // With waitInRunningState off the node hears Space while Idle. With it on, the same tap is
    // ignored until the node runs. The row with KeyCode::None reacts to Space in neither phase.
    const Case cases[] = {{"listening always", false, engine::KeyCode::Space, true},
                          {"only while running", true, engine::KeyCode::Space, false},
                          {"no key", false, engine::KeyCode::None, false}};
    for (const Case& c : cases) {
        TweenNodeScene s;
        auto* node = s.Add<KeyInputNode>("Key");
        node->keyCode = c.key;
        node->waitInRunningState = c.waitInRunningState;
        ProbeNode* after = s.Probe("After");
        logictest::Connect(node, after);
        s.Init();
        Tap(s, engine::KeyCode::Space);  // the graph has not reached the node
        // A further step after the tap's own, so the sequencer has had its turn to begin the child
        // before the begins are counted.
        s.world.Step();
        EXPECT_EQ(after->begins, c.reactsBeforeTheGraphArrives ? 1 : 0) << c.name;
        EXPECT_EQ(node->status, c.reactsBeforeTheGraphArrives ? Status::Finish : Status::Idle) << c.name;
        // A row that reacted has already had its one expected begin. The rows that go on still
        // have a count of 0, so the checks below can expect 1 rather than 2.
        if (c.reactsBeforeTheGraphArrives) continue;
        s.service->PlayFromNode(node);
        EXPECT_EQ(node->status, Status::Running) << c.name;
        Tap(s, engine::KeyCode::Space);
        s.world.Step();
        // Once running, the second row reacts too, so waitInRunningState no longer matters and the
        // key alone decides.
        const bool reacts = c.key != engine::KeyCode::None;
        EXPECT_EQ(node->status, reacts ? Status::Finish : Status::Running) << c.name;
        EXPECT_EQ(after->begins, reacts ? 1 : 0) << c.name;
    }
}

TEST(KeyInputNode, AReplayOnlyFinishesIt) {
    TweenNodeScene s;
    auto* node = s.Add<KeyInputNode>("Key");
    node->keyCode = engine::KeyCode::Return;
    s.Init();
    GameStart::FASTFORWARD = true;
    s.service->PlayFromNode(node);
    // No key is tapped and no step is run, so the finish has to happen inside the PlayFromNode
    // call.
    EXPECT_EQ(node->status, Status::Finish);
    EXPECT_EQ(node->info(), "Key \"Return\"");
    EXPECT_EQ(s.Add<KeyInputNode>("None")->info(), "Key \"\"");
}

namespace {

// Holds two chains: node to after is the graph that waits at the button, and bookmark to played to
// playedNext is what a press plays. Only the node's bookmark reference joins them, so the begins
// on each side tell which route ran.
struct ButtonScene : TweenNodeScene {
    engine::Button* button = nullptr;
    UIButtonNode* node = nullptr;
    ProbeNode* after = nullptr;
    Bookmark* bookmark = nullptr;
    ProbeNode* played = nullptr;
    ProbeNode* playedNext = nullptr;

    ButtonScene() {
        node = Add<UIButtonNode>("Button Node");
        button = node->gameObject()->AddComponent<engine::Button>();  // found at the node's start step
        after = Probe("After");
        logictest::Connect(node, after);
        bookmark = Add<Bookmark>("OnPress");
        played = Probe("Played");
        playedNext = Probe("Played Next");
        logictest::Connect(bookmark, played);
        logictest::Connect(played, playedNext);
        node->bookmark = engine::Ref<Bookmark>(bookmark);
        Init();
        // The node subscribes to onClick in its start step; without this step a click in a test
        // would reach no listener.
        world.Step();  // start steps
    }
};

}  // namespace

TEST(UIButtonNode, APressPlaysTheBookmarkAndTheWaitingGraphGoesOn) {
    ButtonScene s;
    s.service->PlayFromNode(s.node);
    EXPECT_EQ(s.node->status, Status::Running);
    // The listener runs inside Invoke, so the bookmark's whole chain has begun and the node has
    // finished before the world steps again.
    s.button->onClick.Invoke();
    EXPECT_EQ(s.played->begins, 1);
    EXPECT_EQ(s.playedNext->begins, 1);
    EXPECT_EQ(s.node->status, Status::Finish);
    // Gives the sequencer its turn to move on from the finished node to its child.
    s.world.Step();
    EXPECT_EQ(s.after->begins, 1);
}

TEST(UIButtonNode, AReplayPlaysTheBookmarksWholeChainAndADestroyedNodeHearsNothing) {
    {
        ButtonScene s;
        GameStart::FASTFORWARD = true;
        // FastForwardExecute calls OnClick directly, so a replay takes the same path as a press
        // although nobody clicks.
        s.service->PlayFromNode(s.node);
        EXPECT_EQ(s.node->status, Status::Finish);
        EXPECT_EQ(s.played->begins, 1);
        EXPECT_EQ(s.playedNext->begins, 1);
    }
    {
        ButtonScene s;
        // Only the node goes; the button stays and can still be clicked, which shows that the
        // listener was taken off with the node.
        engine::Object::DestroyImmediate(s.node);
        s.button->onClick.Invoke();
        EXPECT_EQ(s.played->begins, 0);
    }
}

namespace {

// child is reached through the object hierarchy, whereas burst and glow have no parent and are
// reached only through the subEmitters lists: root to burst to glow.
struct ParticleScene : TweenNodeScene {
    engine::ParticleSystem* root = nullptr;
    engine::ParticleSystem* child = nullptr;
    engine::ParticleSystem* burst = nullptr;  ///< a one-shot sub-emitter
    engine::ParticleSystem* glow = nullptr;   ///< a looping sub-emitter of the burst
    PlayParticle* node = nullptr;

    ParticleScene() {
        root = world.Spawn<engine::ParticleSystem>("Fountain");
        child = world.Spawn<engine::ParticleSystem>("Spray", root->gameObject());
        burst = world.Spawn<engine::ParticleSystem>("Burst");
        glow = world.Spawn<engine::ParticleSystem>("Glow");
        // All four begin stopped, so a system found playing later was started by the test's own
        // actions.
        for (engine::ParticleSystem* system : {root, child, burst, glow}) system->Stop(false);
        burst->main.loop = false;
        root->subEmitters.systems.emplace_back(burst);
        burst->subEmitters.systems.emplace_back(glow);
        node = Add<PlayParticle>("Particles");
        node->particle = engine::Ref<engine::ParticleSystem>(root);
        Init();
    }
    void Run(bool replay) {
        // The flag is global, so it is raised for this one call and lowered again before anything
        // else runs.
        GameStart::FASTFORWARD = replay;
        service->PlayFromNode(node);
        GameStart::FASTFORWARD = false;
        EXPECT_EQ(node->status, Status::Finish);
    }
    // Particles must exist before a stop form is tried; with none emitted, a count of 0 would not
    // show whether the node cleared them.
    void EmitAndPlay() {
        for (engine::ParticleSystem* system : {root, child}) {
            system->Play(false);
            system->Emit(5);
        }
    }
};

}  // namespace

TEST(PlayParticle, PlaysWithChildrenInPlayAndOnlyTheLoopingSystemsInAReplay) {
    {
        ParticleScene s;
        s.Run(false);
        EXPECT_TRUE(s.root->isPlaying());
        EXPECT_TRUE(s.child->isPlaying());
    }
    {
        ParticleScene s;
        // A replay goes through the sub-emitters and starts the looping ones. The one-shot burst
        // is passed over, yet the search continues through it to glow.
        s.Run(true);
        EXPECT_TRUE(s.root->isPlaying());
        EXPECT_FALSE(s.child->isPlaying()) << "played without its children";
        EXPECT_FALSE(s.burst->isPlaying()) << "a one-shot burst is not replayed";
        EXPECT_TRUE(s.glow->isPlaying()) << "the looping sub-emitter of a sub-emitter is";
    }
}

TEST(PlayParticle, StopsClearOrLetParticlesLiveOutAndNoSystemIsAnError) {
    struct Case {
        const char* name;
        bool stop;
        bool stopEmitting;
        bool replay;
        bool cleared;
    };
    // A full stop clears the particles both ways. With stopEmitting the result depends on the
    // replay flag: in play the emitted particles live on, in a replay they are cleared.
    const Case cases[] = {{"stop", true, false, false, true},
                          {"stop replayed", true, false, true, true},
                          {"stop emitting", false, true, false, false},
                          {"stop emitting replayed", false, true, true, true}};
    for (const Case& c : cases) {
        ParticleScene s;
        s.EmitAndPlay();
        s.node->stop = c.stop;
        s.node->stopEmitting = c.stopEmitting;
        s.Run(c.replay);
        for (engine::ParticleSystem* system : {s.root, s.child}) {
            EXPECT_FALSE(system->isEmitting()) << c.name;
            // No world step runs between emitting and this check, so the 5 particles have had no
            // time to age away and a count of 0 means the node removed them.
            EXPECT_EQ(system->particleCount() == 0, c.cleared) << c.name;
        }
    }
    ParticleScene s;
    EXPECT_EQ(s.node->info(), "Play Particle\nFountain");
    s.node->stop = true;
    EXPECT_EQ(s.node->info(), "Stop Particle\nFountain");
    s.node->particle = {};
    EXPECT_EQ(s.node->info(), "Stop Particle");
    // Called directly rather than through Run, which expects Finish.
    s.service->PlayFromNode(s.node);
    EXPECT_EQ(s.node->status, Status::Error);
}
