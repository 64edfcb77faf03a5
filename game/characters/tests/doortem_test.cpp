// The door totem: its door and totem modes through real drags, the face that is walkable only while
// the door faces the camera, the touch lock, a walk through the door, the weighted idles and their
// timing, and the tint cycle.

#include "game/characters/doortem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/input/touch_gesture.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/characters/ai_totem_character.h"
#include "game/characters/doortem_animate_tint.h"
#include "game/characters/notify_end_of_anim.h"
#include "game/foundation/input/nav_touch_proxy_driver.h"
#include "game/foundation/services/game_execution_order.h"
#include "game/logic/sensors/ai_walker_character_in_volume.h"
#include "game/mechanisms/objects/doortem_door.h"
#include "game/world/nav/nav_blocker.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/door_scene.h"
#include "testkit/game/totem_scene.h"

namespace {

using doortest::ScriptedWalker;
using engine::Quaternion;
using engine::TouchPhase;
using engine::Vector3;
using Kind = ScriptedWalker::Kind;
using Trigger = Doortem::WeightedTrigger;

constexpr std::uint32_t kSeed = 44;

/// A door totem on the first of a row of faces along +x, seen from above:
///
///   z = 5:   far (0)  farExit (1)          the far door on `far`, connected back to the totem's door
///   z = 0:   row[0] (totem)  row[1]  row[2]  row[3]
///
/// The walker stands on row[3], outside the sensor's box (x from -1.1 to 1.1). The door proxy faces the
/// camera unless told otherwise and has its own small collider beside the totem, at z = -0.8.
struct DoortemScene : totemtest::TotemScene {
    totemtest::TotemParts parts;
    TotemCharacter* totem = nullptr;
    AITotemCharacter* totemFace = nullptr;
    Doortem* doortem = nullptr;
    DoortemDoor* door = nullptr;
    DoortemDoor* farDoor = nullptr;
    NavTouchProxyDriver* proxy = nullptr;
    NavBlocker* blocker = nullptr;
    NavFaceHolder* front = nullptr;
    GameLogic::AIWalkerCharacterInVolume* sensor = nullptr;
    engine::Animator* animator = nullptr;
    ScriptedWalker* walker = nullptr;
    std::vector<NavFace*> row;
    NavFace* far = nullptr;
    NavFace* farExit = nullptr;

    struct Options {
        bool proxyFacesCamera = true;
        bool farExitLinked = true;
        bool forceNoDoor = false;
    };

    explicit DoortemScene(Options options) {
        ApplyGameExecutionOrder();
        engine::Random::InitState(kSeed);
        engine::Animator::SetWriteLogEnabled(true);
        engine::Animator::ClearWriteLog();

        // Characters before the faces, which the navigation service caches them with.
        engine::GameObject* walkerObject = world.Create("Walker");
        auto* locomotion = walkerObject->AddComponent<testkit::TestLocomotion>();
        locomotion->navPermissions = 15;
        walker = walkerObject->AddComponent<ScriptedWalker>();
        walker->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(locomotion);

        parts = MakeTotem("Doortem", {0, 0, 0},
                          [&](engine::GameObject& root) { doortem = root.AddComponent<Doortem>(); });
        totem = parts.totem;
        engine::GameObject* root = totem->gameObject();
        totemFace = root->AddComponent<AITotemCharacter>();
        totemFace->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(totem);

        engine::GameObject* doorObject = world.Create("Totem Door", root);
        doorObject->transform()->SetRotation(Quaternion::LookRotation({1, 0, 0}, Vector3::up));
        door = doorObject->AddComponent<DoortemDoor>();
        door->SetId("Totem Door");
        engine::GameObject* farObject = world.Create("Far Door");
        farObject->transform()->SetPosition({0, 0, 5});
        farObject->transform()->SetRotation(Quaternion::LookRotation({1, 0, 0}, Vector3::up));
        farDoor = farObject->AddComponent<DoortemDoor>();
        farDoor->SetId("Far Door");
        door->connectedDoor = farDoor;
        farDoor->connectedDoor = door;

        engine::GameObject* proxyObject = world.Create("Door Proxy", root);
        proxyObject->transform()->SetPositionAndRotation(
            {0, 0.5f, -0.8f},
            Quaternion::LookRotation(options.proxyFacesCamera ? Vector3::up : Vector3::down, {0, 0, 1}));
        proxyObject->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        proxy = proxyObject->AddComponent<NavTouchProxyDriver>();
        collector->RegisterInterface<ITouchDriver>(proxy);

        blocker = world.Create("Front Blocker", root)->AddComponent<NavBlocker>();
        front = Holder("Front", root, {0, 1, -3}, Vector3::up, {});
        sensor = world.Create("Walker Volume", root)->AddComponent<GameLogic::AIWalkerCharacterInVolume>();
        sensor->size = {2.2f, 2.0f, 1.0f};

        engine::GameObject* body = world.Create("Doortem Body", root);
        animator = body->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(Controller());

        // Fields before the door totem's start step, as a scene file sets them.
        doortem->touchCollider = root->GetComponent<engine::BoxCollider>();
        doortem->door = door;
        doortem->totemCharacter = totem;
        doortem->doortemAnimator = animator;
        doortem->totemNavUpdater = parts.updater;
        doortem->totemFrontNavFaceHolder = front;
        doortem->doorNavTouchProxyDriver = proxy;
        doortem->navBlocker = blocker;
        doortem->volumeSensor = sensor;
        doortem->allIdleAnimTriggers = {{"stretch", 1}, {"jump", 1}, {"spin", 2}};
        doortem->noJumpIdleAnimTriggers = {{"stretch", 1}};
        doortem->charOnTotemIdleAnimTriggers = {{"wobble", 1}};
        doortem->forceNoDoor = options.forceNoDoor;

        row = Row(4);
        far = Flat({0, 0, 5});
        if (options.farExitLinked) farExit = Flat({1, 0, 5});
        farDoor->SetNavFace(far);
        walker->StandOn(row[3]);
        world.Step();  // the totem's set-up
        world.Step();  // set up and at rest: a door, its face walkable
        Relink();
    }
    DoortemScene() : DoortemScene(Options{}) {}
    ~DoortemScene() { engine::Animator::SetWriteLogEnabled(false); }

    /// A controller that knows the idle triggers: they stay set, as no state takes them here.
    static engine::AnimatorController* Controller() {
        auto* controller = testkit::MakeAsset<engine::AnimatorController>("Doortem");
        for (const char* name : {"stretch", "jump", "spin", "wobble"})
            testkit::AddParameter(*controller, name, engine::AnimatorControllerParameterType::Trigger);
        testkit::AddState(testkit::AddLayer(*controller, "Base", "Rest"), "Rest", nullptr, false);
        controller->Rebuild();
        return controller;
    }

    /// The idle triggers set on the totem's animator since the last call.
    std::vector<std::string> TakeTriggers() {
        std::vector<std::string> out;
        for (const engine::AnimatorWrite& write : engine::Animator::WriteLog())
            if (write.kind == engine::AnimatorWriteKind::Trigger && write.animator.Get() == animator)
                out.push_back(write.name);
        engine::Animator::ClearWriteLog();
        return out;
    }

    void DragTo(Vector3 point) { BeginDrag({0, 0.5f, 0}, point); }
    void Release(Vector3 point) { Finger(TouchPhase::Ended, point); }
    void Tap(Vector3 point) {
        const engine::TouchGesture tap = engine::TouchGesture::Tap(0, Screen(point));
        for (int frame = 0; frame < tap.frameCount(); ++frame) {
            tap.Apply(frame, engine::Input::Device());
            world.Step();
        }
    }
};

/// What the door mode and the totem mode show, as a row of a table.
struct ModeView {
    bool inDoorMode;
    NavFace* doorFace;
    bool blockerEnabled;
    bool proxyEnabled;
    bool frontActive;
};

void ExpectMode(const DoortemScene& s, const ModeView& expected) {
    EXPECT_EQ(s.doortem->inDoorMode, expected.inDoorMode);
    EXPECT_EQ(s.door->doorNavFace(), expected.doorFace);
    EXPECT_EQ(s.doortem->doorFace(), expected.doorFace);
    EXPECT_EQ(s.blocker->enabled(), expected.blockerEnabled);
    EXPECT_EQ(s.proxy->enabled(), expected.proxyEnabled);
    EXPECT_EQ(s.front->gameObject()->activeSelf(), expected.frontActive);
}

// ---- Modes ----------------------------------------------------------------------------------------

TEST(Doortem, AtRestItIsADoorOnItsFaceAndADragMakesItATotemBeforeItMoves) {
    for (const bool forceNoDoor : {false, true}) {
        SCOPED_TRACE(forceNoDoor ? "forceNoDoor" : "door");
        DoortemScene s({.forceNoDoor = forceNoDoor});
        // Set up, at rest, not dragged: a door on the totem's face, with its front and back edges.
        ExpectMode(s, {true, s.row[0], forceNoDoor, true, false});
        EXPECT_EQ(s.proxy->GetNavFace(), s.row[0]);
        ASSERT_NE(s.door->doorFrontEdge(), nullptr);
        EXPECT_EQ(s.door->doorFrontEdge()->navFace, s.row[0]);
        EXPECT_NE(s.door->doorBackEdge(), nullptr);

        // The frame the drag begins: a totem again, the door face gone, before the totem has moved.
        s.Finger(TouchPhase::Began, {0, 0.5f, 0});
        ExpectMode(s, {true, s.row[0], forceNoDoor, true, false});
        s.Finger(TouchPhase::Moved, {3, 0.5f, 0});
        ASSERT_TRUE(s.totem->dragActive());
        ExpectMode(s, {false, nullptr, true, false, true});
        EXPECT_EQ(s.door->doorFrontEdge(), nullptr);
        EXPECT_EQ(s.totem->interpolator().originFace, s.row[0]) << "the move starts after the switch";

        // Released on the next face: a door there once the totem comes to rest.
        s.Release({3, 0.5f, 0});
        s.world.Step(10);
        ASSERT_TRUE(s.totem->atRest());
        ASSERT_EQ(s.totem->currentFace(), s.row[1]);
        ExpectMode(s, {true, s.row[1], forceNoDoor, true, false});
        EXPECT_EQ(s.proxy->GetNavFace(), s.row[1]);
    }
}

TEST(Doortem, ATeleportCarriesTheDoorFaceAlong) {
    DoortemScene s;
    s.totemFace->TeleportToNav(s.row[2], nullptr);
    EXPECT_EQ(s.door->doorNavFace(), s.row[2]);
    EXPECT_EQ(s.proxy->GetNavFace(), s.row[2]);
    s.world.Step();
    EXPECT_TRUE(s.doortem->inDoorMode);
    EXPECT_TRUE(s.row[2]->enable);
}

TEST(Doortem, TheDoorFaceIsWalkableOnlyWhileTheDoorFacesTheCamera) {
    for (const bool facing : {true, false}) {
        SCOPED_TRACE(facing ? "facing the camera" : "turned away");
        DoortemScene s({.proxyFacesCamera = facing});
        EXPECT_TRUE(s.doortem->inDoorMode);
        EXPECT_EQ(s.row[0]->enable, facing);
        // Moved to another face, it stays a door there, and that face follows the same rule.
        s.DragTo({3, 0.5f, 0});
        s.Release({3, 0.5f, 0});
        s.world.Step(10);
        ASSERT_EQ(s.totem->currentFace(), s.row[1]);
        EXPECT_TRUE(s.doortem->inDoorMode);
        EXPECT_EQ(s.row[1]->enable, facing);
        EXPECT_TRUE(s.row[0]->enable) << "the face the totem left is free";
    }
}

// ---- Lock -----------------------------------------------------------------------------------------

TEST(Doortem, AWalkerNearItOrACharacterLeavingTheFarDoorLocksItAgainstTouches) {
    DoortemScene s;
    engine::BoxCollider* touch = s.doortem->touchCollider.Get();
    EXPECT_EQ(s.doortem->lockState(), Doortem::LockState::Unlocked);
    EXPECT_TRUE(touch->enabled());

    s.walker->StandOn(s.row[1]);  // inside the sensor's box
    s.world.Step();
    EXPECT_EQ(s.doortem->lockState(), Doortem::LockState::Locked);
    EXPECT_FALSE(touch->enabled());
    // The finger's ray no longer finds the totem: no drag starts.
    s.DragTo({3, 0.5f, 0});
    EXPECT_FALSE(s.totem->dragActive());
    s.Release({3, 0.5f, 0});

    s.walker->StandOn(s.row[3]);
    s.world.Step();
    EXPECT_EQ(s.doortem->lockState(), Doortem::LockState::Unlocked);
    EXPECT_TRUE(touch->enabled());

    s.farDoor->characterExitingDoor = true;
    s.world.Step();
    EXPECT_FALSE(touch->enabled());
    s.farDoor->characterExitingDoor = false;
    s.world.Step();
    EXPECT_TRUE(touch->enabled());

    // Without a connected door nobody is exiting, and without a sensor nobody is near.
    s.door->connectedDoor = nullptr;
    s.doortem->volumeSensor = nullptr;
    s.walker->StandOn(s.row[1]);
    s.world.Step();
    EXPECT_TRUE(touch->enabled());
}

// ---- Walking through ------------------------------------------------------------------------------

TEST(Doortem, AWalkerTappedToTheDoorWalksInAndOutOfTheFarDoorOrBackAtACliffEdge) {
    for (const bool cliff : {false, true}) {
        SCOPED_TRACE(cliff ? "cliff edge beyond the far door" : "an exit beyond the far door");
        DoortemScene s({.farExitLinked = !cliff});
        s.Tap({0, 0.5f, -0.8f});
        ASSERT_EQ(s.nav.broadcasts, std::vector<NavFace*>{s.row[0]}) << "the proxy sends walkers to the door";
        s.walker->NavigateTo(s.nav.broadcasts.front());
        // Two frames to walk there, then the door takes it and hands it on. While it walks out of the
        // far door, far from the sensor's box, the totem stays locked.
        int exitingFrames = 0;
        int lockedWhileExiting = 0;
        for (int frame = 0; frame < 10; ++frame) {
            s.world.Step();
            if (!s.farDoor->characterExitingDoor) continue;
            ++exitingFrames;
            if (!s.doortem->touchCollider->enabled()) ++lockedWhileExiting;
        }
        const std::vector<ScriptedWalker::Command> teleports = s.walker->Of(Kind::TeleportToNavEdge);
        ASSERT_GE(teleports.size(), 1u);
        EXPECT_EQ(teleports[0].face, s.far);
        if (!cliff) {
            ASSERT_EQ(s.walker->Of(Kind::NavigateTo).size(), 2u);
            EXPECT_EQ(s.walker->Of(Kind::NavigateTo)[1].face, s.farExit);
            EXPECT_GT(exitingFrames, 0);
            EXPECT_EQ(lockedWhileExiting, exitingFrames);
            s.world.Step(10);
            EXPECT_FALSE(s.farDoor->characterExitingDoor);
            EXPECT_TRUE(s.doortem->touchCollider->enabled()) << "out and away: unlocked";
            continue;
        }
        // The cliff-edge routine turns it, plays its clip and sends it back through the totem's door.
        for (int frame = 0; frame < 60 && s.walker->Of(Kind::TeleportToNavEdge).size() < 2u; ++frame)
            s.world.Step();
        const std::vector<ScriptedWalker::Command> back = s.walker->Of(Kind::TeleportToNavEdge);
        ASSERT_GE(back.size(), 2u);
        EXPECT_EQ(back[1].face, s.row[0]);
        EXPECT_EQ(back[1].edge, s.door->doorBackEdge());
    }
}

// ---- Idles ----------------------------------------------------------------------------------------

TEST(Doortem, ResolveWeightWalksTheWeightingsInOrder) {
    DoortemScene s;
    struct Case {
        float draw;
        const char* trigger;
    };
    for (const Case& c : {Case{0.5f, "stretch"}, Case{1.0f, "stretch"}, Case{2.0f, "jump"},
                          Case{2.5f, "spin"}, Case{4.0f, "spin"}}) {
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(s.doortem->ResolveWeight(c.draw), c.trigger);
    }
    s.world.log().ExpectError("Couldn't find a trigger with rand val ");
    EXPECT_EQ(s.doortem->ResolveWeight(4.5f), "stretch");
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "Couldn't find a trigger with rand val"), 1);

    s.doortem->allIdleAnimTriggers.clear();
    EXPECT_EQ(s.doortem->ResolveWeight(0.5f), "") << "an empty set names no trigger";
}

TEST(Doortem, TheFirstIdleComesAfterASeededWaitAndTheNextOnlyAfterAnAnimationEnds) {
    engine::Random::InitState(kSeed);
    const float firstWait = engine::Random::Range(2.0f, 4.0f);
    DoortemScene s;
    EXPECT_FLOAT_EQ(s.doortem->timeToNextIdle(), firstWait);
    EXPECT_GE(firstWait, 2.0f);
    EXPECT_LE(firstWait, 4.0f);

    const int framesToIdle = static_cast<int>(firstWait * 60.0f) + 2;
    s.world.Step(framesToIdle);
    const std::vector<std::string> triggers = s.TakeTriggers();
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(s.doortem->timeToNextIdle(), Doortem::kIdlePlayingWait);
    s.world.Step(5 * 60);
    EXPECT_TRUE(s.TakeTriggers().empty()) << "no idle while one plays";

    // Any animator's end-of-animation notice starts a new wait: here a state left on the walker's.
    engine::GameObject* other = s.world.Create("Other Body");
    auto* otherAnimator = other->AddComponent<engine::Animator>();
    testkit::MakeAsset<NotifyEndOfAnim>("End")->OnStateExit(otherAnimator, {}, 0);
    EXPECT_GE(s.doortem->timeToNextIdle(), 2.0f);
    EXPECT_LE(s.doortem->timeToNextIdle(), 4.0f);
    s.world.Step(4 * 60 + 2);
    EXPECT_EQ(s.TakeTriggers().size(), 1u);
}

TEST(Doortem, TheIdleWaitStartsAgainWhileDraggedMovingOrTakenButNotForTheTotemItself) {
    DoortemScene s;
    s.world.Step(30);
    EXPECT_GT(s.doortem->idleTimer(), 0.4f) << "the totem on its own face does not count";
    EXPECT_FALSE(s.doortem->IsCharacterInTotem());

    s.walker->canUseDoors = false;  // so the door does not take it
    s.walker->StandOn(s.row[0]);
    s.world.Step(30);
    EXPECT_TRUE(s.doortem->IsCharacterInTotem());
    EXPECT_EQ(s.doortem->idleTimer(), 0.0f);

    s.walker->StandOn(s.row[3]);
    s.world.Step(30);
    EXPECT_GT(s.doortem->idleTimer(), 0.4f);
    s.DragTo({3, 0.5f, 0});
    EXPECT_EQ(s.doortem->idleTimer(), 0.0f);
    s.Release({3, 0.5f, 0});
    s.world.Step(2);
    EXPECT_FALSE(s.totem->atRest());
    EXPECT_EQ(s.doortem->idleTimer(), 0.0f);
    s.world.Step(10);
    EXPECT_GT(s.doortem->idleTimer(), 0.0f);
}

TEST(Doortem, TheIdleSetFollowsRidersTheJumpSwitchAndCharacterOnTotem) {
    DoortemScene s;
    const Doortem& d = *s.doortem;
    EXPECT_EQ(&d.currentIdleAnimSet(), &d.allIdleAnimTriggers);

    // Called by name: lasts only until the next late step chooses again.
    s.doortem->CharacterOnTotem();
    EXPECT_EQ(&d.currentIdleAnimSet(), &d.charOnTotemIdleAnimTriggers);
    s.world.Step();
    EXPECT_EQ(&d.currentIdleAnimSet(), &d.allIdleAnimTriggers);

    // Lasts until EnableJumpIdles.
    s.doortem->DisableJumpIdles();
    s.world.Step(3);
    EXPECT_EQ(&d.currentIdleAnimSet(), &d.noJumpIdleAnimTriggers);
    // A character on one of the totem's own faces wins over the switch.
    s.walker->StandOn(s.parts.top->navFace());
    s.world.Step();
    EXPECT_EQ(&d.currentIdleAnimSet(), &d.charOnTotemIdleAnimTriggers);
    s.walker->StandOn(s.row[3]);
    s.world.Step();
    EXPECT_EQ(&d.currentIdleAnimSet(), &d.noJumpIdleAnimTriggers);
    s.doortem->EnableJumpIdles();
    s.world.Step();
    EXPECT_EQ(&d.currentIdleAnimSet(), &d.allIdleAnimTriggers);

    // The idle drawn comes from the set in use: the rider's set has one trigger.
    s.walker->StandOn(s.parts.top->navFace());
    s.world.Step(5 * 60);
    EXPECT_EQ(s.TakeTriggers(), std::vector<std::string>{"wobble"});
}

TEST(Doortem, AnEmptyIdleSetPlaysNothingAndWaitsAgain) {
    DoortemScene s;
    s.doortem->allIdleAnimTriggers.clear();
    s.world.Step(5 * 60);
    EXPECT_TRUE(s.TakeTriggers().empty());
    EXPECT_LT(s.doortem->timeToNextIdle(), Doortem::kIdlePlayingWait);
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error), 0);
}

TEST(Doortem, ScenesCallItsIdleSwitchesByNameAndDestructionEndsTheNotice) {
    const std::size_t before = NotifyEndOfAnim::subscriberCount();
    {
        DoortemScene s;
        EXPECT_EQ(NotifyEndOfAnim::subscriberCount(), before + 1);
        const engine::TypeInfo* type = engine::TypeRegistry::Find("Doortem");
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->Invoke("DisableJumpIdles", s.doortem, {}).ok);
        EXPECT_TRUE(s.doortem->totemBetweenGeo);
        EXPECT_TRUE(type->Invoke("EnableJumpIdles", s.doortem, {}).ok);
        EXPECT_FALSE(s.doortem->totemBetweenGeo);
        EXPECT_TRUE(type->Invoke("CharacterOnTotem", s.doortem, {}).ok);
        EXPECT_EQ(&s.doortem->currentIdleAnimSet(), &s.doortem->charOnTotemIdleAnimTriggers);

        engine::Object::Destroy(s.doortem);
        s.world.Step();
        EXPECT_EQ(NotifyEndOfAnim::subscriberCount(), before);
    }
    EXPECT_EQ(NotifyEndOfAnim::subscriberCount(), before);
}

// ---- Tint -----------------------------------------------------------------------------------------

struct TintScene {
    static constexpr float kFrame = 0.125f;  // exact in binary, so the turn ends on a known frame
    testkit::TestWorld world{kFrame};
    engine::Material* material = nullptr;
    DoortemAnimateTint* tint = nullptr;
    engine::MeshRenderer* other = nullptr;
    const engine::Color untouched{0.5f, 0.5f, 0.5f, 1};
    const engine::Color c1{1, 0, 0, 1};
    const engine::Color c2{0, 1, 0, 1};
    const engine::Color c3{0, 0, 1, 1};

    explicit TintScene(bool colours = true) {
        material = engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
        testkit::DestroyAtReset(material);
        material->SetColor(DoortemAnimateTint::TINT_COLOR, untouched);
        auto* renderer = world.Spawn<engine::MeshRenderer>("Doortem Body");
        renderer->SetSharedMaterials({material});
        other = world.Spawn<engine::MeshRenderer>("Doortem Base");
        other->SetSharedMaterials({material});
        tint = world.Spawn<DoortemAnimateTint>("Tint");
        if (colours) tint->tintCycle = {c1, c2, c3};
        tint->destRenderer = renderer;
    }

    engine::Color Tint() const { return material->GetColor(DoortemAnimateTint::TINT_COLOR); }
};

void ExpectColor(engine::Color actual, engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

TEST(DoortemAnimateTint, BlendsEachColourIntoTheNextOverHalfASecondHoldsAndWrapsToTheFirst) {
    TintScene s;
    s.world.Step(5);
    ExpectColor(s.Tint(), s.untouched);  // nothing before Activate
    s.tint->Activate();

    s.world.Step(2);  // 0.25 s: half way from colour 1 to colour 2
    ExpectColor(s.Tint(), engine::Color::LerpUnclamped(s.c1, s.c2, 0.5f));
    s.world.Step(2);  // 0.5 s: colour 2, held until the turn's 1.5 s are over
    ExpectColor(s.Tint(), s.c2);
    s.world.Step(8);  // 1.5 s
    EXPECT_EQ(s.tint->currentCycleCount, 0);
    ExpectColor(s.Tint(), s.c2);
    s.world.Step();  // past 1.5 s: colour 2's turn
    EXPECT_EQ(s.tint->currentCycleCount, 1);
    ExpectColor(s.Tint(), s.c2);
    s.world.Step(2);
    ExpectColor(s.Tint(), engine::Color::LerpUnclamped(s.c2, s.c3, 0.5f));
    s.world.Step(2 + 9);  // colour 3, then colour 3's turn
    EXPECT_EQ(s.tint->currentCycleCount, 2);
    ExpectColor(s.Tint(), s.c3);
    s.world.Step(4);  // after the last colour, back to the first
    ExpectColor(s.Tint(), s.c1);
    ExpectColor(s.other->sharedMaterial()->GetColor(DoortemAnimateTint::TINT_COLOR), s.c1);
    s.world.Step(9);
    EXPECT_EQ(s.tint->currentCycleCount, 0);
}

TEST(DoortemAnimateTint, WithoutColoursOrARendererItWritesNothingAndACountOffTheListStartsAgain) {
    for (const bool colours : {false, true}) {
        SCOPED_TRACE(colours ? "no renderer" : "no colours");
        TintScene s(colours);
        if (colours) s.tint->destRenderer = nullptr;
        s.tint->Activate();
        s.world.Step(20);
        ExpectColor(s.Tint(), s.untouched);
        EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error), 0);
    }

    TintScene s;
    s.tint->currentCycleCount = 3;
    s.tint->Activate();
    s.world.log().ExpectError("is outside the");
    s.world.Step(4);
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "currentCycleCount"), 1);
    EXPECT_EQ(s.tint->currentCycleCount, 0);
    ExpectColor(s.Tint(), s.c2);
}

}  // namespace
