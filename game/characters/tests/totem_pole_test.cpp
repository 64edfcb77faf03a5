// The older totem: TotemPole with TotemTouchDriver steps along existing links one face at a time while
// dragged and stops on release; and the designers' travel timer.

#include "game/characters/totem_pole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "game/characters/totem_touch_driver.h"
#include "game/characters/travel_calculator.h"
#include "game/foundation/input/game_touch.h"
#include "testkit/game/test_locomotion.h"
#include "testkit/game/totem_scene.h"

namespace {

using engine::TouchPhase;
using engine::Vector3;
using navtest::ExpectNear;
using totemtest::TotemScene;

// A pole on the first of five faces with its driver registered by hand. The constructor ends with
// one world step, after which the tests expect the pole to have found its standing face.
struct PoleScene : TotemScene {
    TotemPole* pole = nullptr;
    TotemTouchDriver* driver = nullptr;
    std::vector<NavFace*> row;

    PoleScene() {
        engine::GameObject* object = world.Create("Pole");
        object->AddComponent<engine::BoxCollider>()->center = Vector3(0, 0.5f, 0);
        pole = object->AddComponent<TotemPole>();
        pole->navPermissions = 15;
        driver = object->AddComponent<TotemTouchDriver>();
        driver->totem = pole;
        collector->RegisterInterface<ITouchDriver>(driver);
        row = Row(5);
        world.Step();
    }
};

TEST(TotemPole, StepsAlongLinksOneFaceAtATimeWhileDraggedAndStopsOnRelease) {
    PoleScene s;
    ASSERT_EQ(s.pole->currentFace(), s.row[0]);
    // The finger rests over the fourth face, leaving a fifth beyond it, so running past the finger
    // would show up as a wrong current face.
    s.BeginDrag({0, 0.5f, 0}, {3, 0.5f, 0});
    EXPECT_TRUE(s.pole->dragged());
    EXPECT_EQ(s.pole->currentStep()->end.face, s.row[1]) << "one face at a time";

    s.world.Step(5);  // 10 steps a second: 0.1 s a face
    // The pointer is kept and read again after the release, which relies on the pole updating one
    // step record in place.
    const LocoStep* step = s.pole->currentStep();
    EXPECT_EQ(step->start.face, s.row[1]);
    EXPECT_EQ(step->end.face, s.row[2]);
    s.world.Step(20);
    EXPECT_EQ(s.pole->currentFace(), s.row[3]) << "the face under the finger, and no further";

    s.Finger(TouchPhase::Ended, {3, 0.5f, 0});
    EXPECT_FALSE(s.pole->dragged());
    // Letting go clears the end face at once, before another frame runs, so no further step is
    // pending.
    EXPECT_EQ(step->end.face, nullptr);
    s.world.Step();
    ExpectNear(s.row[3]->worldPosition, s.pole->transform()->position());
}

TEST(TotemPole, NeverStepsOntoAFaceACharacterStandsOn) {
    TotemScene scene;
    auto* other = scene.world.Spawn<testkit::TestLocomotion>("Other");
    engine::GameObject* object = scene.world.Create("Pole");
    object->AddComponent<engine::BoxCollider>()->center = Vector3(0, 0.5f, 0);
    auto* pole = object->AddComponent<TotemPole>();
    pole->navPermissions = 15;
    auto* driver = object->AddComponent<TotemTouchDriver>();
    driver->totem = pole;
    scene.collector->RegisterInterface<ITouchDriver>(driver);
    std::vector<NavFace*> row = scene.Row(3);
    // The character stands on the middle face of three without moving. The drag aims past it at
    // the last face, so the pole would have to cross the occupied one to get nearer.
    other->Place(row[1], row[1], 0.0f, false);
    scene.world.Step();
    scene.BeginDrag({0, 0.5f, 0}, {2, 0.5f, 0});
    scene.world.Step(10);
    EXPECT_EQ(pole->currentFace(), row[0]);
}

TEST(TotemTouchDriver, AnswersAsADragOnlyDriverNamedAfterItsObject) {
    PoleScene s;
    // A default touch is enough, since the answers to tap and drag are expected to be fixed for
    // this driver.
    GameTouch touch;
    EXPECT_FALSE(s.driver->CanHandleTap(touch));
    EXPECT_TRUE(s.driver->CanHandleDrag(touch));
    EXPECT_TRUE(s.driver->Enabled());
    EXPECT_EQ(s.driver->GetDriverName(), "Pole");
}

TEST(TravelCalculator, EndTimerLogsTheElapsedRealSecondsAsABareNumberAndIsNamedForSceneLogic) {
    // A frame of 1/64 s is exact in binary, so 32 frames add up to exactly 0.5 and the logged text
    // can be compared as a string.
    testkit::TestWorld world(1.0f / 64.0f);
    RegisterCharactersTypes();
    auto* timer = world.Spawn<travelCalculator>("Timer");
    const engine::TypeInfo* type = engine::TypeRegistry::Find("travelCalculator");
    ASSERT_NE(type, nullptr);
    // The call goes through the registry by method name, which also proves that the name is
    // registered.
    ASSERT_TRUE(type->Invoke("StartTimer", timer, {}));
    world.Step(32);
    // Emptying the log first means the single line counted below can only come from EndTimer.
    world.log().Clear();
    ASSERT_TRUE(type->Invoke("EndTimer", timer, {}));
    const std::vector<std::string> lines = world.log().Messages(engine::LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "0.5");
}

}  // namespace
