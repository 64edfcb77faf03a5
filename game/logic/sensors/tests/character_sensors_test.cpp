// The sensors that watch characters on walkable faces: in a box of faces (any walker or one character),
// on one face (by face or by position, still or not, stopping them when the trigger fires), on the faces
// of chunks and face holders (walking into one counts), and the child's follow state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/ai_child_character.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/register_characters_types.h"
#include "game/logic/sensors/ai_walker_character_in_volume.h"
#include "game/logic/sensors/character_in_volume_sensor.h"
#include "game/logic/sensors/character_on_face_sensor.h"
#include "game/logic/sensors/character_on_nav_sensor.h"
#include "game/logic/sensors/child_ai_state_sensor.h"
#include "game/logic/sensors/register_sensors_types.h"
#include "game/logic/trigger.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face.h"
#include "game/world/geometry/geo_face_nav_pair.h"
#include "game/world/geometry/register_geometry_types.h"
#include "game/world/nav/nav_face_holder.h"
#include "testkit/game/nav_test_scene.h"
#include "testkit/game/test_locomotion.h"
#include "testkit/game/walking_scene.h"

using engine::Vector3;
using GameLogic::AIWalkerCharacterInVolume;
using GameLogic::CharacterInVolumeSensor;
using GameLogic::CharacterOnFaceSensor;
using GameLogic::CharacterOnNavSensor;
using GameLogic::ChildAIStateSensor;
using testkit::TestLocomotion;

namespace {

/// Looking straight down on hand-laid faces; characters are hand-placed locomotions, each with a walker
/// (of the kind asked) on the same object.
struct CharacterSensorScene : navtest::NavScene {
    // The types are registered before a test can add a component. This runs again for each scene,
    // including the ones built inside a loop of cases.
    CharacterSensorScene() : NavScene(navtest::TopView()) {
        RegisterCharactersTypes();
        RegisterGeometryTypes();
        RegisterSensorsTypes();
    }

    template <class W = AIWalkerCharacter>
    W* Walker(const std::string& name, NavFace* standingOn) {
        engine::GameObject* object = world.Create(name);
        auto* locomotion = object->AddComponent<TestLocomotion>();
        W* walker = object->AddComponent<W>();
        // With input off, the character is where the test puts it through Stand or Place.
        walker->useNavInput = false;
        walker->baseCharLocomotion = locomotion;
        Stand(walker, standingOn);
        return walker;
    }
    static TestLocomotion* Loco(const AICharacter* character) {
        // The cast is unchecked. It is valid because Walker gives its characters a TestLocomotion;
        // a character set up another way must not be passed here.
        return static_cast<TestLocomotion*>(character->baseCharLocomotion.Get());
    }
    static void Stand(const AICharacter* character, NavFace* face) {
        // The arguments are the face left, the face entered, the progress between them and whether
        // the character is moving. The same face twice with progress 0 means standing still on it.
        Loco(character)->Place(face, face, 0.0f, false);
        // The object is put on the face as well, for sensors that compare positions instead of
        // faces. The face must not be null.
        Loco(character)->transform()->SetPosition(face->worldPosition);
    }

    template <class S>
    S* Sensor(Vector3 at, const std::string& name = "Sensor") {
        // The start step has not run when this returns, so a test can still set the fields that
        // step reads, up to its first Step().
        S* sensor = world.Spawn<S>(name);
        sensor->transform()->SetPosition(at);
        return sensor;
    }
};

}  // namespace

TEST(BoxSensors, TheBoxIsCentredOnTheSensorWithHalfTheSizeAndItsBoundaryInside) {
    CharacterSensorScene s;
    NavFace* left = s.Flat({-1, 0, 0});
    NavFace* centre = s.Flat({0, 0, 0});
    NavFace* onBoundary = s.Flat({1, 0, 1});
    NavFace* justOutside = s.Flat({1.01f, 0, 0});
    // Straight above the centre at height 1.5 and in neither expected list, so a box test that
    // ignored height would fail.
    s.Flat({0, 1.5f, 0});
    NavFace* wideOnly = s.Flat({1.5f, 0, 0});
    auto* volume = s.Sensor<AIWalkerCharacterInVolume>({0, 0, 0});
    auto* box = s.Sensor<CharacterInVolumeSensor>({0, 0, 0});
    // The start step logs an error for a sensor of this kind without a character, so one is set
    // although this test looks at faces alone.
    box->character = s.Walker("Walker", centre);
    s.world.Step();

    // The faces at x = -1 and at x = 1, z = 1 lie exactly on the boundary of a box reaching 1 each
    // way; the one at 1.01 is just out. Comparing vectors also checks the order, which is that in
    // which the faces were made.
    const std::vector<NavFace*> inside = {left, centre, onBoundary};
    // The answers are dropped: the sensors are asked so that the face lists read next belong to
    // the current position and size.
    volume->AreConditionsMet();
    box->AreConditionsMet();
    EXPECT_EQ(volume->navFacesInsideBox(), inside);
    EXPECT_EQ(box->navFacesInsideBox(), inside);

    // Half of 3 is 1.5, so along x the faces at 1.01 and 1.5 come in, the second again on the
    // boundary. The height stays 2, so the face at y = 1.5 is still out.
    volume->size = {3, 2, 2};
    volume->AreConditionsMet();
    EXPECT_EQ(volume->navFacesInsideBox(),
              (std::vector<NavFace*>{left, centre, onBoundary, justOutside, wideOnly}));
}

TEST(BoxSensors, HoldWhileTheCharactersCurrentFaceIsInTheBoxWhereverTheSensorIsNow) {
    CharacterSensorScene s;
    NavFace* here = s.Flat({0, 0, 0});
    NavFace* boundary = s.Flat({1, 0, 0});
    NavFace* away = s.Flat({4, 0, 0});
    AIWalkerCharacter* walker = s.Walker("Walker", here);
    auto* volume = s.Sensor<AIWalkerCharacterInVolume>({0, 0, 0});
    auto* box = s.Sensor<CharacterInVolumeSensor>({0, 0, 0});
    box->character = walker;
    s.world.Step();

    // The cases run in order on one scene, with no Step() between them. Both sensors therefore
    // have to use the character's face and their own position as they are when asked, not as they
    // were at the start step.
    const struct {
        const char* label;
        NavFace* standingOn;
        Vector3 sensorAt;
        bool holds;
    } cases[] = {
        {"on the centre face", here, {0, 0, 0}, true},
        {"on the face on the boundary", boundary, {0, 0, 0}, true},
        {"on a face outside", away, {0, 0, 0}, false},
        {"the sensor moved onto that face", away, {4, 0, 0}, true},
        {"and the character left it", here, {4, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CharacterSensorScene::Stand(walker, c.standingOn);
        volume->transform()->SetPosition(c.sensorAt);
        box->transform()->SetPosition(c.sensorAt);
        EXPECT_EQ(volume->AreConditionsMet(), c.holds);
        EXPECT_EQ(box->AreConditionsMet(), c.holds);
    }
    // Mid-step the character stands on the face of the half it is in.
    CharacterSensorScene::Loco(walker)->Place(here, away, 0.6f, true);
    // At 0.6 the character is past half-way and its current face is `away` at x = 4, where the
    // last case left the box. The face it came from, at x = 0, would be outside.
    EXPECT_TRUE(box->AreConditionsMet());
}

TEST(BoxSensors, ACharacterSensorWithoutItsCharacterNeverHoldsAndSaysSoOnce) {
    CharacterSensorScene s;
    // Announced before the step that runs the sensor's start, since the line is logged there.
    s.world.log().ExpectError("CharacterInVolumeSensor has no character");
    NavFace* face = s.Flat({0, 0, 0});
    s.Walker("Walker", face);
    auto* box = s.Sensor<CharacterInVolumeSensor>({0, 0, 0});
    // The second frame gives a repeated error the chance to show.
    s.world.Step(2);
    EXPECT_FALSE(box->AreConditionsMet());
    // The face is still gathered without a character, so the false above comes from the missing
    // character and not from an empty box.
    EXPECT_EQ(box->navFacesInsideBox().size(), 1u);
}

TEST(BoxSensors, TheEditorDrawsTheBoxInThePresentColourWhileTheSensorHolds) {
    CharacterSensorScene s;
    NavFace* inside = s.Flat({3, 0, 0});
    NavFace* outside = s.Flat({0, 0, 0});
    AIWalkerCharacter* walker = s.Walker("Walker", outside);
    auto* volume = s.Sensor<AIWalkerCharacterInVolume>({3, 0, 0});
    auto* box = s.Sensor<CharacterInVolumeSensor>({3, 0, 0});
    box->character = walker;
    box->size = volume->size = {2, 4, 2};
    s.world.Step();
    // The box spans x = 2 to 4, so the face at 0 is outside and the one at 3 inside. No frame or
    // ask comes between moving the walker and drawing, so the drawing has to find the current
    // answer itself.
    for (NavFace* standing : {outside, inside}) {
        CharacterSensorScene::Stand(walker, standing);
        // The recorder is shared static state; without clearing it, the second pass would also
        // count the boxes of the first.
        engine::GizmoRecorder::Clear();
        volume->OnDrawGizmos();
        box->OnDrawGizmos();
        ASSERT_EQ(engine::GizmoRecorder::boxes().size(), 2u);
        for (const engine::GizmoBox& drawn : engine::GizmoRecorder::boxes()) {
            EXPECT_EQ(drawn.centre, (Vector3{3, 0, 0}));
            EXPECT_EQ(drawn.size, (Vector3{2, 4, 2}));
            EXPECT_FALSE(drawn.wire);
            // The colours of `box` are expected for the drawing of `volume` too, so the two
            // sensors must keep the same pair of default colours.
            EXPECT_EQ(drawn.colour, standing == inside ? box->_presentColor : box->_notPresentColor);
        }
    }
}

TEST(AIWalkerCharacterInVolume, WatchesItsOwnWalkerOrAnyWalkerGatheredAtItsStartStep) {
    // The other walker stands inside throughout and the sensor's own stands outside. The first
    // case is false because the other is ignored; the second ignores the walker that is set, as
    // the flag is off; the third falls back to watching any walker.
    const struct {
        const char* label;
        bool useSpecific;
        bool setWalker;
        bool holds;
    } cases[] = {
        {"its walker, outside", true, true, false},
        {"any walker", false, true, true},
        {"told to watch one but given none", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CharacterSensorScene s;
        NavFace* inside = s.Flat({0, 0, 0});
        NavFace* outside = s.Flat({3, 0, 0});
        AIWalkerCharacter* own = s.Walker("Own", outside);
        s.Walker("Other", inside);
        auto* volume = s.Sensor<AIWalkerCharacterInVolume>({0, 0, 0});
        volume->useSpecificCharacter = c.useSpecific;
        if (c.setWalker) volume->walkerCharacter = own;
        s.world.Step();
        // Both walkers are gathered even when one is named, which is what makes the fallback of
        // the third case possible.
        EXPECT_EQ(volume->aiWalkerCharacters.size(), 2u);
        EXPECT_EQ(volume->AreConditionsMet(), c.holds);
    }
}

TEST(AIWalkerCharacterInVolume, AWalkerMadeAfterTheStartStepIsNotWatched) {
    CharacterSensorScene s;
    NavFace* inside = s.Flat({0, 0, 0});
    auto* volume = s.Sensor<AIWalkerCharacterInVolume>({0, 0, 0});
    s.world.Step();
    // Made after the step in which the sensor gathered its walkers. The next Step() gives the
    // newcomer its own start, so that cannot be why it is missed.
    AIWalkerCharacter* late = s.Walker("Late", inside);
    s.world.Step();
    EXPECT_FALSE(volume->AreConditionsMet());
    // Asked directly about the same walker the sensor says yes: the face is in the box, and the
    // answer above is false just because the walker is not in the gathered list.
    EXPECT_TRUE(volume->IsAIWalkerCharacterOnContainedFace(late));
}

TEST(CharacterOnFaceSensor, TakesTheFaceOfItsHolderElseTheNearestFaceAndEveryLocomotion) {
    CharacterSensorScene s;
    NavFace* nearest = s.Flat({0, 0, 0});
    s.Flat({5, 0, 0});
    AIWalkerCharacter* first = s.Walker("First", nearest);
    AIWalkerCharacter* second = s.Walker("Second", nearest);
    // Off centre by 0.4, so the face has to be found as the nearest and not by an exact match of
    // positions; the other face is 4.6 away.
    auto* plain = s.Sensor<CharacterOnFaceSensor>({0.4f, 0, 0}, "Plain");
    auto* held = s.Sensor<CharacterOnFaceSensor>({0, 0, 0}, "Held");
    // The holder is a child of the sensor's object and is not assigned to it, so the sensor has to
    // find it. The sensor itself sits right on `nearest`, which shows that a holder wins over a
    // closer face.
    engine::GameObject* holderObject = s.world.Create("Holder", held->gameObject());
    holderObject->transform()->SetPosition({2, 0, 0});
    auto* holder = holderObject->AddComponent<NavFaceHolder>();
    s.world.Step();

    EXPECT_EQ(plain->face(), nearest);
    EXPECT_EQ(held->overrideNavFaceHolder.Get(), holder);
    ASSERT_NE(holder->navFace(), nullptr);
    EXPECT_EQ(held->face(), holder->navFace());
    // No character is named, so both are collected, in the order they were made.
    ASSERT_EQ(plain->_characters.size(), 2u);
    EXPECT_EQ(plain->_characters[0].Get(), first->baseCharLocomotion.Get());
    EXPECT_EQ(plain->_characters[1].Get(), second->baseCharLocomotion.Get());
    // Both characters stand on the nearest face, so the two sensors differ in their face alone.
    // Moving one character to the holder's face then turns the second sensor on.
    EXPECT_TRUE(plain->AreConditionsMet());
    EXPECT_FALSE(held->AreConditionsMet());
    CharacterSensorScene::Stand(second, holder->navFace());
    EXPECT_TRUE(held->AreConditionsMet());
}

TEST(CharacterOnFaceSensor, WithoutAFaceOrWhenToldItComparesSquaredDistanceWithTheTolerance) {
    // Squared, 0.03 gives 0.0009 and 0.04 gives 0.0016, so the default tolerance has to lie
    // between those two. Taken as a plain distance, a tolerance that small would fail the 0.03
    // cases.
    const struct {
        const char* label;
        bool withFace;
        float offset;
        bool holds;
    } cases[] = {
        {"no face, 0.03 away", false, 0.03f, true},
        {"no face, 0.04 away", false, 0.04f, false},
        {"a face and checkWithPosition, 0.03 away", true, 0.03f, true},
        {"a face and checkWithPosition, 0.04 away", true, 0.04f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CharacterSensorScene s;
        // The character stands on a face far away (it is not the sensor's face either way).
        NavFace* far =
            s.Add(navtest::FaceType::Flat, {9, 0, 0}, engine::Quaternion::identity, false, c.withFace);
        AIWalkerCharacter* walker = s.Walker("Walker", far);
        auto* sensor = s.Sensor<CharacterOnFaceSensor>({0, 0, 0});
        // Left off in the cases without a face, which shows that the position is then used without
        // being asked for.
        sensor->checkWithPosition = c.withFace;
        s.world.Step();
        // Makes sure the case reaches the branch it is meant for, since both branches expect the
        // same answers.
        ASSERT_EQ(sensor->face() != nullptr, c.withFace);
        // Just the object moves; the locomotion stays on its distant face, so a test by face could
        // not give these results.
        CharacterSensorScene::Loco(walker)->transform()->SetPosition({0, c.offset, 0});
        EXPECT_EQ(sensor->AreConditionsMet(), c.holds);
    }
}

TEST(CharacterOnFaceSensor, AWalkingCharacterCountsOnlyWhenMovingIsAllowedAndOnlyTheOneNamed) {
    CharacterSensorScene s;
    NavFace* face = s.Flat({0, 0, 0});
    NavFace* next = s.Flat({1, 0, 0});
    AIWalkerCharacter* walker = s.Walker("Walker", face);
    AIWalkerCharacter* other = s.Walker("Other", next);
    auto* sensor = s.Sensor<CharacterOnFaceSensor>({0, 0, 0});
    s.world.Step();
    ASSERT_EQ(sensor->face(), face);

    // Crossing the face: entering it from `next` past the half-way point.
    CharacterSensorScene::Loco(walker)->Place(next, face, 0.7f, true);
    // At 0.7 the walker's current face is already the sensor's, and by default its moving does not
    // matter.
    EXPECT_TRUE(sensor->AreConditionsMet());
    sensor->requireCharacterNotMoving = true;
    EXPECT_FALSE(sensor->AreConditionsMet());
    // The place and progress stay as they were; the moving flag alone turns the answer back to
    // true.
    CharacterSensorScene::Loco(walker)->SetMoving(false);
    EXPECT_TRUE(sensor->AreConditionsMet());

    // The walker still stands on the face, but the character now named is on the next one, so the
    // sensor must not hold.
    sensor->onlyForCharacter = other->baseCharLocomotion;
    EXPECT_FALSE(sensor->AreConditionsMet());
    // The two swap places, so the answer now has to come from the named character.
    CharacterSensorScene::Stand(other, face);
    CharacterSensorScene::Stand(walker, next);
    EXPECT_TRUE(sensor->AreConditionsMet());
}

TEST(CharacterOnFaceSensor, ItsTriggerFiringStopsAWalkerCrossingTheFaceOnItUnlessToldNotTo) {
    for (const bool autoStop : {true, false}) {
        SCOPED_TRACE(autoStop ? "autoStopCharacter" : "not stopping");
        walktest::WalkScene s;
        RegisterSensorsTypes();
        SubtractedCharacterLocomotion* walker = s.MakeWalker("Walker", {0, 0, 0});
        walker->moveSpeed = 4.0f;
        const std::vector<NavFace*> row = s.Row(5);
        s.Relink();
        auto* trigger = s.world.Spawn<GameLogic::Trigger>("Trigger");
        auto* sensor = s.world.Spawn<CharacterOnFaceSensor>("On Face");
        // The sensor takes the third face of five, leaving the walker two more faces to cross if
        // it is not stopped.
        sensor->transform()->SetPosition(row[2]->worldPosition);
        sensor->autoStopCharacter = autoStop;
        // The stop belongs to the trigger's firing, so the sensor has to be listed by a trigger;
        // asking it directly would not test this.
        trigger->sensors.emplace_back(sensor);
        s.world.Step();
        ASSERT_EQ(walker->currentFace(), row[0]);

        walker->QueuePath(walktest::WalkScene::Along(row));
        // The limit of 120 frames ends the loop if the trigger never fires, and the assertion
        // after it then reports the failure.
        int frames = 0;
        while (!trigger->triggered && frames++ < 120) s.world.Step();
        ASSERT_TRUE(trigger->triggered);
        EXPECT_EQ(walker->currentFace(), row[2]);
        // Still moving when the trigger fires: the stop is not instant, and the walker is given
        // 120 more frames to come to rest.
        EXPECT_TRUE(walker->isMoving());
        s.world.Step(120);
        EXPECT_FALSE(walker->isMoving());
        // When stopped it rests on the sensor's face; otherwise it finishes the queued path on the
        // last face.
        EXPECT_EQ(walker->currentFace(), autoStop ? row[2] : row[4]);
    }
}

namespace {

/// A chunk whose blocks stand in a row along +x with walkable tops, made as a scene load makes it.
GeoChunk* AddChunk(CharacterSensorScene& s, engine::GameObject* parent, int blocks, Vector3 at) {
    engine::GameObject* object = s.world.Create("Chunk", parent);
    // Kept inactive while it is built, so the chunk does not come to life before its blocks and
    // faces are in place.
    object->SetActive(false);
    object->transform()->SetPosition(at);
    auto* chunk = object->AddComponent<GeoChunk>();
    for (int i = 0; i < blocks; ++i) {
        GeoBlock* block = chunk->AddBlock();
        // Blocks stand one unit apart: two blocks are at x = 0 and x = 1 relative to the chunk.
        block->localPosition = {static_cast<float>(i), 0, 0};
        block->FaceAt(0)->hasNav = true;
    }
    // Comes after the last block, since the result depends on which blocks are neighbours, and
    // before the chunk is activated.
    chunk->UpdateInnerFaces();
    object->SetActive(true);
    return chunk;
}

}  // namespace

TEST(CharacterOnNavSensor, HoldsForACharacterOnOrWalkingIntoAWatchedFace) {
    CharacterSensorScene s;
    engine::GameObject* watched = s.world.Create("Watched");
    GeoChunk* chunk = AddChunk(s, watched, 2, {0, 0, 0});
    engine::GameObject* holderObject = s.world.Create("Holder", watched);
    holderObject->transform()->SetPosition({0, 0, 3});
    auto* holder = holderObject->AddComponent<NavFaceHolder>();
    NavFace* outside = s.Flat({-1, 0.5f, 0});
    AIWalkerCharacter* walker = s.Walker("Walker", outside);
    auto* sensor = s.Sensor<CharacterOnNavSensor>({0, 0, 0});
    // The chunk and the holder are both below this object; the face called `outside` is not, so
    // the sensor does not watch it.
    sensor->transformToSearch = watched->transform();
    s.world.Step();
    // One walkable top for each of the two blocks. The assertion also guards the index 1 used
    // next.
    ASSERT_EQ(chunk->geoFaceNavPairs.size(), 2u);
    NavFace* chunkFace = chunk->geoFaceNavPairs[1]->navFace.get();
    NavFace* holderFace = holder->navFace();

    // A face counts when the character is on it or is moving towards it. At 0.2 the character is
    // still on the face before, so the moving flag decides; at 0.8 on the way out, both its
    // current face and its target are unwatched.
    const struct {
        const char* label;
        NavFace* from;
        NavFace* to;
        float progress;
        bool moving;
        bool holds;
    } cases[] = {
        {"outside", outside, outside, 0.0f, false, false},
        {"standing on a chunk face", chunkFace, chunkFace, 0.0f, false, true},
        {"walking into a chunk face, still on the face before", outside, chunkFace, 0.2f, true, true},
        {"a step into it but not moving", outside, chunkFace, 0.2f, false, false},
        {"walking out of it, past half-way", chunkFace, outside, 0.8f, true, false},
        {"walking into the holder's face", outside, holderFace, 0.1f, true, true},
        {"standing on the holder's face", holderFace, holderFace, 0.0f, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CharacterSensorScene::Loco(walker)->Place(c.from, c.to, c.progress, c.moving);
        EXPECT_EQ(sensor->AreConditionsMet(), c.holds);
    }
    // The gathered lists hold one entry of each kind, so no chunk, holder or character was taken
    // twice.
    EXPECT_EQ(sensor->_geoChunks.size(), 1u);
    EXPECT_EQ(sensor->_navFaceHolders.size(), 1u);
    EXPECT_EQ(sensor->_characters.size(), 1u);
}

TEST(CharacterOnNavSensor, SkipsInactiveOrDisabledChunksAndHolders) {
    const struct {
        const char* label;
        bool onChunk;  // else on the holder's face
        bool disable;  // else deactivate the object
    } cases[] = {
        {"a disabled chunk", true, true},
        {"an inactive chunk", true, false},
        {"a disabled holder", false, true},
        {"an inactive holder", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CharacterSensorScene s;
        engine::GameObject* watched = s.world.Create("Watched");
        GeoChunk* chunk = AddChunk(s, watched, 1, {0, 0, 0});
        engine::GameObject* holderObject = s.world.Create("Holder", watched);
        holderObject->transform()->SetPosition({0, 0, 3});
        auto* holder = holderObject->AddComponent<NavFaceHolder>();
        // The two component types have no common pointer type of their own, so one is cast to the
        // shared base for the conditional to compile.
        engine::Behaviour* host = c.onChunk ? static_cast<engine::Behaviour*>(chunk) : holder;
        // The faces are read before the first Step(), so the chunk's pairs and the holder's face
        // have to exist as soon as their objects are active.
        AIWalkerCharacter* walker =
            s.Walker("Walker", c.onChunk ? chunk->geoFaceNavPairs[0]->navFace.get() : holder->navFace());
        auto* sensor = s.Sensor<CharacterOnNavSensor>({0, 0, 0});
        sensor->transformToSearch = watched->transform();
        s.world.Step();
        // Has to hold first, or the false after switching off would prove nothing.
        ASSERT_TRUE(sensor->AreConditionsMet());

        if (c.disable)
            host->SetEnabled(false);
        else
            host->gameObject()->SetActive(false);
        // No frame runs between the switch and the ask, so the change has to count at once.
        EXPECT_FALSE(sensor->AreConditionsMet());
        // Gathered while inactive too: watched again once back.
        if (c.disable)
            host->SetEnabled(true);
        else
            host->gameObject()->SetActive(true);
        EXPECT_TRUE(sensor->AreConditionsMet()) << CharacterSensorScene::Loco(walker)->currentFace();
    }
}

TEST(CharacterOnNavSensor, WithoutATransformToSearchItNeverHoldsAndSaysSoOnce) {
    CharacterSensorScene s;
    s.world.log().ExpectError("CharacterOnNavSensor has no transformToSearch");
    // A walker on a face is present, so the missing transform is what keeps the sensor from
    // holding.
    s.Walker("Walker", s.Flat({0, 0, 0}));
    auto* sensor = s.Sensor<CharacterOnNavSensor>({0, 0, 0});
    s.world.Step(2);
    EXPECT_FALSE(sensor->AreConditionsMet());
}

TEST(ChildAIStateSensor, HoldsWhileTheChildsOlderFollowStatusIsTheOneNamed) {
    using Status = AIChildFollowParentBehaviour::FollowStatus;
    CharacterSensorScene s;
    auto* child = s.Walker<AIChildCharacter>("Child", s.Flat({0, 0, 0}));
    auto* sensor = s.Sensor<ChildAIStateSensor>({0, 0, 0});
    sensor->childCharacter = child;
    // Set to a status the child does not start in, so the first ask is false and the change below
    // is visible.
    sensor->followStatus = Status::Separated;
    s.world.Step();
    EXPECT_FALSE(sensor->AreConditionsMet());
    child->followParentBehaviour()->SetFollowStatus(Status::Separated);
    // Asked without a Step() after the change: the status is read when the sensor is asked.
    EXPECT_TRUE(sensor->AreConditionsMet());
    // The newer behaviour's status is not the one read.
    child->followParentBehaviourNew()->SetFollowStatus(
        AIChildFollowParentBehaviourNew::FollowStatus::Reuniting);
    EXPECT_TRUE(sensor->AreConditionsMet());

    // Expected just for the second sensor, whose start runs in the next Step(); the first one has
    // its child and logs nothing.
    s.world.log().ExpectError("ChildAIStateSensor has no childCharacter");
    auto* unset = s.Sensor<ChildAIStateSensor>({0, 0, 0}, "Unset");
    s.world.Step();
    EXPECT_FALSE(unset->AreConditionsMet());
}
