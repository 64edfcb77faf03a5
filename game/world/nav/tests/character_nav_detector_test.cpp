/*
 * Checks how a CharacterNavDetector decides whether a character stands on a face that belongs to
 * the area under its transformToSearch. Each test builds a fresh DetectorScene, places a walker by
 * writing a face into its current step, and then asks the detector. The first IsCharacterOnNav
 * call fills the lists of chunks, face holders and characters, so it matters whether an object is
 * made before or after that call.
 */
#include "game/world/nav/character_nav_detector.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/engine_types.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/loco_step.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face.h"
#include "game/world/geometry/register_geometry_types.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/register_nav_types.h"
#include "testkit/game/nav_test_scene.h"

namespace navdetector {

using engine::GameObject;

/// An area with one walkable chunk and one face holder, a detector watching it, and one character.
struct DetectorScene : navtest::NavScene {
    GameObject* area = nullptr;
    GeoChunk* chunk = nullptr;
    NavFaceHolder* holder = nullptr;
    CharacterNavDetector* detector = nullptr;
    BaseCharacterLocomotion* character = nullptr;

    DetectorScene() {
        engine::RegisterEngineTypes();
        RegisterNavTypes();
        RegisterObjectsTypes();
        RegisterGeometryTypes();
        area = world.Create("Area");
        chunk = AddWalkableChunk({0, 0, 0});
        holder = world.Create("Holder", area)->AddComponent<NavFaceHolder>();
        detector = world.Spawn<CharacterNavDetector>("Detector");
        detector->transformToSearch = area->transform();
        character = world.Spawn<BaseCharacterLocomotion>("Walker");
    }

    // The object stays inactive while it is put together, so the chunk first becomes active with
    // its position and its walkable block already in place.
    GeoChunk* AddWalkableChunk(engine::Vector3 position) {
        GameObject* object = world.Create("Chunk", area);
        object->SetActive(false);
        object->transform()->SetPosition(position);
        GeoChunk* made = object->AddComponent<GeoChunk>();
        made->AddBlock()->FaceAt(0)->hasNav = true;
        object->SetActive(true);
        return made;
    }

    // Writes the face straight into the walker's current step, so a test needs no movement or path
    // to put somebody on a face.
    void StandOn(BaseCharacterLocomotion* walker, NavFace* face) {
        walker->currentStep()->SetStep(face, nullptr, nullptr, nullptr, 0.0f, 0.5f);
    }

    // The geo face is dereferenced at once, so this works only for chunks that have a face with ID
    // 21, as those from AddWalkableChunk do.
    static NavFace* TopOf(const GeoChunk& of) { return of.GetNavFaceFromGeoFace(*of.GetFaceWithID(21)); }
};

TEST(CharacterNavDetector, FillsItsListsOnFirstUseAndAnswersFalseWhenNobodyStandsOnItsFaces) {
    DetectorScene scene;
    // A face belonging to neither the chunk nor the holder: the walker does stand on something,
    // and the answer must still be false.
    NavFace elsewhere;
    scene.StandOn(scene.character, &elsewhere);
    EXPECT_FALSE(scene.detector->hasFoundObjects());

    EXPECT_FALSE(scene.detector->IsCharacterOnNav());
    EXPECT_TRUE(scene.detector->hasFoundObjects());
    EXPECT_EQ(1u, scene.detector->geoChunkCount());
    EXPECT_EQ(1u, scene.detector->navFaceHolderCount());
    EXPECT_EQ(1u, scene.detector->characterCount());
}

TEST(CharacterNavDetector, SeesCharactersOnChunkAndHolderFacesOfItsArea) {
    DetectorScene scene;
    scene.StandOn(scene.character, DetectorScene::TopOf(*scene.chunk));
    EXPECT_TRUE(scene.detector->IsCharacterOnNav());
    EXPECT_TRUE(scene.detector->IsCharacterOnNav(scene.character));

    scene.StandOn(scene.character, scene.holder->navFace());
    EXPECT_TRUE(scene.detector->IsCharacterOnNav());

    // A step without a face puts the character on no nav at all.
    scene.character->currentStep()->SetStep(nullptr, nullptr, nullptr, nullptr, 0.0f, 0.5f);
    EXPECT_FALSE(scene.detector->IsCharacterOnNav());
}

TEST(CharacterNavDetector, ObjectsAddedAfterTheFirstUseAreNotSeen) {
    DetectorScene scene;
    // This query fixes the lists; what is created below comes too late for them.
    EXPECT_FALSE(scene.detector->IsCharacterOnNav());

    GeoChunk* later = scene.AddWalkableChunk({3, 0, 0});
    auto* newcomer = scene.world.Spawn<BaseCharacterLocomotion>("Newcomer");
    scene.StandOn(newcomer, DetectorScene::TopOf(*later));
    EXPECT_FALSE(scene.detector->IsCharacterOnNav());
    EXPECT_FALSE(scene.detector->IsCharacterOnNav(newcomer));  // asked directly: the chunk is still unknown
    scene.StandOn(newcomer, DetectorScene::TopOf(*scene.chunk));
    EXPECT_TRUE(scene.detector->IsCharacterOnNav(newcomer));
    EXPECT_FALSE(scene.detector->IsCharacterOnNav());  // ... and the character list is the first one
}

TEST(CharacterNavDetector, WithoutAnAreaItReportsOnceAndWatchesNothing) {
    DetectorScene scene;
    scene.detector->transformToSearch = nullptr;
    // The walker stands on a chunk of the area that was just unset, so a false answer shows that
    // nothing is being watched.
    scene.StandOn(scene.character, DetectorScene::TopOf(*scene.chunk));
    scene.world.log().ExpectError("has no transformToSearch");
    EXPECT_FALSE(scene.detector->IsCharacterOnNav());
    EXPECT_FALSE(scene.detector->IsCharacterOnNav());
    EXPECT_EQ(1, scene.world.log().Count(engine::LogLevel::Error, "has no transformToSearch"));
}

}  // namespace navdetector
