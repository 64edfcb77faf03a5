// The tutorial hints: the idle-timer text hints and the timed picture sequence.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/text_mesh.h"
#include "game/characters/base_character_locomotion.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/services/final_update_service.h"
#include "game/foundation/services/game_execution_order.h"
#include "game/foundation/services/proxy_component_reference.h"
#include "game/front-end/widgets/text_fader.h"
#include "game/logic/hints/register_hints_types.h"
#include "game/logic/hints/show_hints.h"
#include "game/logic/hints/tutorial_hint_controller.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "game/world/nav/nav_input.h"
#include "testkit/test_world.h"

using GameLogic::ShowHints;
using GameLogic::TutorialHintController;

namespace {

/// A locomotion whose moving flag the test sets.
class MovingFlag : public BaseCharacterLocomotion {
  public:
    void SetMoving(bool moving) { _moving = moving; }
};

/// Frames of a quarter second, so every idle time is a whole number of frames.
struct HintScene {
    static constexpr float kFrame = 0.25f;
    testkit::TestWorld world{kFrame};
    NavInput* nav = nullptr;
    Mover* mover = nullptr;
    TutorialHintController* controller = nullptr;

    HintScene() {
        ApplyGameExecutionOrder();
        RegisterMoverTypes();
        RegisterHintsTypes();
        world.Spawn<FinalUpdateService>("Final Pass");
        nav = world.Spawn<NavInput>("Nav Input");
        mover = world.Spawn<Mover>("Mover");
        controller = world.Spawn<TutorialHintController>("Hints");
        controller->mover = mover;
        controller->characterHintObject = Text("Walk Hint");
        controller->moverHintObject = Text("Mover Hint");
        world.Step();
    }

    ProxyComponentReference* Text(const char* name) {
        engine::GameObject* object = world.Create(name);
        object->AddComponent<engine::TextMesh>();
        object->AddComponent<TextFader>()->fadeTime = 1.0f;
        return object->AddComponent<ProxyComponentReference>();
    }
    void Tap() {
        GameTouch touch;
        nav->OnTap(touch);
    }
    /// Steps until the time reached is at least seconds past now.
    void Wait(float seconds) { world.Step(static_cast<int>(seconds / kFrame + 0.5f)); }
};

}  // namespace

TEST(TutorialHintController, IdleTimersShowTheWalkHintThenTheMoverHintOnlyAfterAWalk) {
    HintScene s;
    const GameLogic::TutorialHint& walk = *s.controller->characterHint();
    const GameLogic::TutorialHint& drag = *s.controller->moverHint();
    s.Wait(20.0f);  // nothing until enabled
    EXPECT_FALSE(walk.hintVisible);

    s.controller->EnableHints();
    s.Wait(8.0f);  // exactly 8 s idle: not more than the timer
    EXPECT_FALSE(walk.hintVisible);
    s.Wait(HintScene::kFrame);
    EXPECT_TRUE(walk.hintVisible);
    s.Wait(30.0f);  // the mover hint never shows before the first walk
    EXPECT_FALSE(drag.hintVisible);

    s.Tap();
    s.Wait(1.0f + HintScene::kFrame);  // the walk hint hides once its fade has ended
    EXPECT_FALSE(walk.hintVisible);
    EXPECT_FALSE(drag.hintVisible);
    s.Wait(5.0f);  // more than 5 s without a drag since the first walk, the mover at rest
    EXPECT_TRUE(drag.hintVisible);

    // A drag clears it; once the fade has ended it hides.
    s.mover->StartInteraction();
    s.mover->ForceRestAndLock();
    s.Wait(1.0f + HintScene::kFrame);
    EXPECT_FALSE(drag.hintVisible);
}

TEST(TutorialHintController, ASolvedMoverNeedsNoHintAndDisablingMidFadeLeavesTheHint) {
    struct Case {
        float angle;
        bool solved;
    };
    for (const Case& c : {Case{265.5f, true}, Case{-94.0f, true}, Case{275.0f, false}, Case{270.0f, true},
                          Case{630.0f, true}, Case{-450.0f, true}, Case{0.0f, false}, Case{90.0f, false}})
        EXPECT_EQ(c.solved, TutorialHintController::MoverAngleSolved(c.angle)) << c.angle;

    HintScene s;
    s.controller->EnableHints();
    s.Wait(HintScene::kFrame);
    s.Tap();
    s.mover->motionInfo.CurrentAngle = 268.0f;
    s.Wait(10.0f);
    EXPECT_FALSE(s.controller->moverHint()->hintVisible);  // already solved
    s.controller->hintRegardlessOfDisplacement = true;
    s.Wait(HintScene::kFrame);
    EXPECT_TRUE(s.controller->moverHint()->hintVisible);

    // Disabled while the fade in still runs: the hide is skipped and nothing comes after it.
    s.controller->DisableHints();
    s.Wait(5.0f);
    EXPECT_TRUE(s.controller->moverHint()->hintVisible);
    EXPECT_TRUE(s.controller->moverHint()->hintCancelled);
}

TEST(ShowHints, TheTimedSequenceWaitsForWhatEachHintShows) {
    HintScene s;
    engine::GameObject* object = s.world.Create("Show Hints");
    object->SetActive(false);
    auto* hints = object->AddComponent<ShowHints>();
    auto* walker = s.world.Spawn<MovingFlag>("Walker");
    hints->character = walker;
    hints->mover = s.mover;
    auto* tap = s.world.Create("Tap Picture")->AddComponent<engine::MeshRenderer>();
    auto* drag = s.world.Create("Drag Picture")->AddComponent<engine::MeshRenderer>();
    for (engine::MeshRenderer* r : {tap, drag})
        r->SetSharedMaterial(engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName)));
    hints->tapHintRenderer = tap;
    hints->moverHintRenderer = drag;
    object->SetActive(true);
    s.world.Step();
    const auto alpha = [](engine::MeshRenderer* r) { return r->material()->color().a; };
    EXPECT_EQ(0.0f, alpha(tap));

    s.Wait(5.0f);  // exactly the initial wait: still waiting
    EXPECT_EQ(ShowHints::State::InitialWait, hints->_currentState);
    s.Wait(HintScene::kFrame);
    EXPECT_EQ(ShowHints::State::ShowWalkHint, hints->_currentState);
    s.Wait(0.5f);
    EXPECT_NEAR(0.5f, alpha(tap), 1e-5f);
    s.Wait(3.0f);  // fully shown, waiting for the character
    EXPECT_EQ(ShowHints::State::ShowWalkHint, hints->_currentState);
    walker->SetMoving(true);
    s.Wait(HintScene::kFrame);
    EXPECT_EQ(ShowHints::State::HideWalkHint, hints->_currentState);
    s.Wait(1.0f + HintScene::kFrame + 3.0f + HintScene::kFrame);
    EXPECT_EQ(ShowHints::State::ShowMoverHint, hints->_currentState);

    // A translating mover moved by exactly 0.5 has not moved; by more it has.
    s.mover->motionInfo.CurrentDisplacement = 0.5f;
    s.Wait(2.0f);
    EXPECT_EQ(ShowHints::State::ShowMoverHint, hints->_currentState);
    s.mover->motionInfo.CurrentDisplacement = 0.51f;
    s.Wait(HintScene::kFrame);
    EXPECT_EQ(ShowHints::State::HideMoverHint, hints->_currentState);
    s.Wait(1.0f + 2.0f * HintScene::kFrame);
    EXPECT_FALSE(object->activeSelf());
}

TEST(ShowHints, APlayerWhoWalkedAndDraggedEarlySeesNoHint) {
    HintScene s;
    auto* hints = s.world.Spawn<ShowHints>("Show Hints");
    auto* walker = s.world.Spawn<MovingFlag>("Walker");
    hints->character = walker;
    hints->mover = s.mover;
    s.world.Step();
    walker->SetMoving(true);
    s.mover->motionInfo.CurrentDisplacement = 2.0f;
    s.Wait(5.0f + 2.0f * HintScene::kFrame);
    EXPECT_FALSE(hints->gameObject()->activeSelf());
}
