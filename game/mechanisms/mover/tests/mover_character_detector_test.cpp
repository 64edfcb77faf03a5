// The mover's character detector: the face rule (standing on, walking onto, stepping off), the faces of
// chunks and face holders below the mover, disabled chunks, characters that arrive late or that keep
// the handles out, the lock it gives the mover, and the handles that retract under a character.

#include "game/mechanisms/mover/mover_character_detector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/register_animation_types.h"
#include "game/characters/base_character_locomotion.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/register_logic_types.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "game/mechanisms/mover/mover_handle_controller.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face_nav_pair.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "platform/audio/sound_engine.h"
#include "testkit/game/mover_scene.h"
#include "testkit/game/test_locomotion.h"

namespace {

/// A character that rides along without folding the handles away.
class Passenger : public testkit::TestLocomotion {
  public:
    // The detector passes over characters that answer false, so one of these can stand on the
    // mover without locking it.
    bool shouldRetractHandles() const override { return false; }
};

/// A step from one face to another; a face standing still is a step to nowhere at progress 0.
struct StepOf {
    NavFace* from = nullptr;
    NavFace* to = nullptr;
    // Runs from 0 at the first face towards 1 at the second; 0.5 still counts as being on the
    // first.
    float progress = 0.0f;
};
StepOf Step(NavFace* from, NavFace* to, float progress = 0.0f) {
    return {from, to, progress};
}

// Moving is given apart from the step, because the face a character is heading for counts only
// while it moves.
void Place(testkit::TestLocomotion& character, const StepOf& step, bool moving) {
    character.Place(step.from, step.to, step.progress, moving);
}

struct DetectorScene : MoverScene {
    /// A face of the fixed ground beside the mover.
    std::shared_ptr<NavFace> ground = std::make_shared<NavFace>();

    DetectorScene() {
        engine::RegisterAnimationTypes();
        RegisterServicesTypes();
        RegisterLogicTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        RegisterMaterialsTypes();
    }

    /// A chunk under the parent with one walkable face, made as the chunk's navigation would.
    GeoChunk* Chunk(engine::GameObject* parent, const char* name = "Deck") {
        // With a null parent the chunk stands outside every mover's hierarchy, which the search
        // root test needs.
        auto* chunk = world.Spawn<GeoChunk>(name, parent);
        auto* pair = engine::Object::Create<GeoFaceNavPair>();
        pair->geoFaceId = 11;
        // The pair shares ownership of the face, so the bare pointer from FaceOf is good only as
        // long as the chunk keeps its pair.
        pair->navFace = std::make_shared<NavFace>();
        chunk->geoFaceNavPairs.emplace_back(pair);
        return chunk;
    }
    static NavFace* FaceOf(const GeoChunk& chunk) { return chunk.geoFaceNavPairs.at(0)->navFace.get(); }

    /// A bridge that locks under a character, with a chunk deck; started, with one final pass run.
    Mover* Bridge(GeoChunk** deck, const std::function<void(Mover&)>& configure = {}) {
        return AddMover("Bridge", [&](Mover& m) {
            m.limits.lockIfCharacterPresent = true;
            *deck = Chunk(m.gameObject());
            if (configure) configure(m);
        });
    }
};

}  // namespace

TEST(MoverCharacterDetector, TheFaceRule) {
    // Faces are told apart by address alone, so two plain local objects are enough.
    NavFace mover;
    NavFace ground;
    // The face being left holds the character up to and including progress 0.5, and 0.51 is
    // already off. The face being entered holds it from progress 0, but only while it moves. At
    // the start of a step onto the mover, then, both faces count.
    const struct {
        const char* name;
        StepOf step;
        bool hasStep;
        bool moving;
        bool onMover;
    } cases[] = {
        {"standing on it", Step(&mover, nullptr), true, false, true},
        {"walking onto it, first frame of the step", Step(&ground, &mover, 0.0f), true, true, true},
        {"its end face, but not moving", Step(&ground, &mover, 0.0f), true, false, false},
        {"stepping off, up to halfway", Step(&mover, &ground, 0.5f), true, true, true},
        {"stepping off, past halfway", Step(&mover, &ground, 0.51f), true, true, false},
        {"elsewhere", Step(&ground, nullptr), true, false, false},
        {"no step at all", {}, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TestWorld world;
        auto* character = world.Spawn<testkit::TestLocomotion>("Walker");
        if (c.hasStep) Place(*character, c.step, c.moving);
        // Set outside Place as well, because the case without a step skips Place and still needs
        // its moving flag.
        character->SetMoving(c.moving);
        EXPECT_EQ(MoverCharacterDetector::CheckFaceForCharacter(*character, &mover), c.onMover);
        // Some steps have a null end and one case has no step at all; neither may be taken for a
        // match with a null face.
        EXPECT_FALSE(MoverCharacterDetector::CheckFaceForCharacter(*character, nullptr))
            << "a face not yet made holds no one";
    }
}

TEST(MoverCharacterDetector, ACharacterWalkingOntoTheMoverLocksItFromThatFinalPass) {
    DetectorScene scene;
    // Spawned before the bridge, because the detector never sees characters made after its first
    // check.
    auto* walker = scene.world.Spawn<testkit::TestLocomotion>("Walker");
    Place(*walker, Step(scene.ground.get(), nullptr), false);
    GeoChunk* deck = nullptr;
    Mover* bridge = scene.Bridge(&deck);
    EXPECT_FALSE(bridge->characterDetector.IsCharacterOnMover());
    EXPECT_FALSE(bridge->Locked());

    // Progress is still 0 here, so the lock takes hold in the first frame of the step and not once
    // the character has arrived.
    Place(*walker, Step(scene.ground.get(), DetectorScene::FaceOf(*deck)), true);
    scene.world.Step();
    EXPECT_TRUE(bridge->characterDetector.IsCharacterOnMover());
    EXPECT_TRUE(bridge->Locked());

    // At 0.9 the character is past halfway, so one pass is enough to free the mover.
    Place(*walker, Step(DetectorScene::FaceOf(*deck), scene.ground.get(), 0.9f), true);
    scene.world.Step();
    EXPECT_FALSE(bridge->Locked());
}

TEST(MoverCharacterDetector, WithoutLockIfCharacterPresentACharacterOnItDoesNotLockIt) {
    DetectorScene scene;
    auto* walker = scene.world.Spawn<testkit::TestLocomotion>("Walker");
    GeoChunk* deck = nullptr;
    Mover* bridge = scene.Bridge(&deck, [](Mover& m) { m.limits.lockIfCharacterPresent = false; });
    Place(*walker, Step(DetectorScene::FaceOf(*deck), nullptr), false);
    scene.world.Step();
    // The flag governs only the lock; the detector goes on reporting the character.
    EXPECT_TRUE(bridge->characterDetector.IsCharacterOnMover());
    EXPECT_FALSE(bridge->Locked());
}

TEST(MoverCharacterDetector, FacesOfHoldersCountAndADisabledChunkIsSkippedUntilReEnabled) {
    DetectorScene scene;
    auto* walker = scene.world.Spawn<testkit::TestLocomotion>("Walker");
    GeoChunk* deck = nullptr;
    NavFaceHolder* plank = nullptr;
    Mover* bridge = scene.Bridge(&deck, [&](Mover& m) {
        // The plank hangs below the rail and not directly below the mover, so the search has to
        // reach deeper than its children.
        engine::GameObject* rail = scene.world.Create("Rail", m.gameObject());
        plank = scene.world.Spawn<NavFaceHolder>("Plank", rail);
    });

    Place(*walker, Step(plank->navFace(), nullptr), false);
    scene.world.Step();
    EXPECT_TRUE(bridge->Locked()) << "a hand-placed face below the mover";

    Place(*walker, Step(DetectorScene::FaceOf(*deck), nullptr), false);
    // The character stays on the deck from here to the end. Each change of the lock comes from the
    // chunk being switched, first by its component and then by its whole object.
    deck->SetEnabled(false);
    scene.world.Step();
    EXPECT_FALSE(bridge->Locked());
    deck->SetEnabled(true);
    scene.world.Step();
    EXPECT_TRUE(bridge->Locked());
    deck->gameObject()->SetActive(false);
    scene.world.Step();
    EXPECT_FALSE(bridge->Locked());
}

TEST(MoverCharacterDetector, ACharacterMadeAfterTheFirstCheckIsNeverSeen) {
    DetectorScene scene;
    GeoChunk* deck = nullptr;
    Mover* bridge = scene.Bridge(&deck);
    // The bridge has already run its first check, with no character in the world.
    auto* late = scene.world.Spawn<testkit::TestLocomotion>("Latecomer");
    Place(*late, Step(DetectorScene::FaceOf(*deck), nullptr), false);
    // Several steps, to show that the character is missed for good and not just picked up a pass
    // late.
    scene.world.Step(3);
    EXPECT_FALSE(bridge->characterDetector.IsCharacterOnMover());
}

TEST(MoverCharacterDetector, CharactersThatKeepTheHandlesOutAndDestroyedOnesAreIgnored) {
    DetectorScene scene;
    auto* rider = scene.world.Spawn<Passenger>("Rider");
    auto* walker = scene.world.Spawn<testkit::TestLocomotion>("Walker");
    GeoChunk* deck = nullptr;
    Mover* bridge = scene.Bridge(&deck);
    // The rider stays on the deck for the rest of the test, so the lock further down can only be
    // due to the walker.
    Place(*rider, Step(DetectorScene::FaceOf(*deck), nullptr), false);
    scene.world.Step();
    EXPECT_FALSE(bridge->Locked());

    Place(*walker, Step(DetectorScene::FaceOf(*deck), nullptr), false);
    scene.world.Step();
    ASSERT_TRUE(bridge->Locked());
    // Destroyed while still standing on the deck, so the lock must end because the character is
    // gone and not because it left.
    engine::Object::Destroy(walker->gameObject());
    scene.world.Step(2);
    EXPECT_FALSE(bridge->Locked());
}

TEST(MoverCharacterDetector, AMoverWithoutChunksOrHoldersNeverReportsACharacter) {
    DetectorScene scene;
    auto* walker = scene.world.Spawn<testkit::TestLocomotion>("Walker");
    // With no faces below the mover and none under the character, a comparison of null with null
    // must not pass as standing on it.
    Place(*walker, Step(nullptr, nullptr), true);  // on no face at all
    Mover* bare = scene.AddMover("Bare", [](Mover& m) { m.limits.lockIfCharacterPresent = true; });
    scene.world.Step(2);
    EXPECT_FALSE(bare->characterDetector.IsCharacterOnMover());
}

TEST(MoverCharacterDetector, ASceneSetRootIsSearchedInsteadOfTheMoversObject) {
    DetectorScene scene;
    auto* walker = scene.world.Spawn<testkit::TestLocomotion>("Walker");
    GeoChunk* far = scene.Chunk(nullptr, "FarDeck");
    GeoChunk* own = nullptr;
    Mover* bridge =
        scene.Bridge(&own, [&](Mover& m) { m.characterDetector.hierarchyToSearch = far->transform(); });
    // The scene-set root replaces the mover's own object and is not added to it, so the deck right
    // below the bridge no longer counts.
    Place(*walker, Step(DetectorScene::FaceOf(*own), nullptr), false);
    scene.world.Step();
    EXPECT_FALSE(bridge->Locked());
    Place(*walker, Step(DetectorScene::FaceOf(*far), nullptr), false);
    scene.world.Step();
    EXPECT_TRUE(bridge->Locked());
}

TEST(MoverCharacterDetector, ACharacterOnTheMoverRetractsItsHandlesAndLeavingExpandsThem) {
    DetectorScene scene;
    // The detector scene does not reset the sound engine itself, so this test does it before and
    // after.
    platform::audio::SoundEngine::Reset();
    auto* walker = scene.world.Spawn<testkit::TestLocomotion>("Walker");
    GeoChunk* deck = nullptr;
    MoverHandleController* handle = nullptr;
    scene.Bridge(&deck, [&](Mover& m) {
        handle = scene.world.Spawn<MoverHandleController>("Handle", m.gameObject());
        auto* player = handle->gameObject()->AddComponent<engine::Animation>();
        handle->handleAnimation = player;
    });
    // Lets the handle start and settle first, so that nothing from its start-up ends up in the
    // list of posts.
    scene.world.Step(2);
    std::vector<std::string> posts;
    // Adds one frame's events to the list and clears the log first, so no event is counted twice.
    auto frame = [&] {
        platform::audio::SoundEngine::Get().ClearLog();
        scene.world.Step();
        for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
            if (call.kind == platform::audio::CallKind::PostEvent) posts.push_back(call.name);
    };

    scene.world.log().ExpectError("cannot move its handles");  // this handle has no clips
    Place(*walker, Step(DetectorScene::FaceOf(*deck), nullptr), false);
    frame();  // the final pass sees the character
    frame();  // the handles follow the lock
    EXPECT_FALSE(handle->handlesOpen());
    Place(*walker, Step(scene.ground.get(), nullptr), false);
    frame();
    frame();
    EXPECT_TRUE(handle->handlesOpen());
    // Four frames give two events, so the handles sound when the lock changes and not in every
    // frame it lasts.
    EXPECT_EQ(posts, (std::vector<std::string>{"handle_default_retract", "handle_default_expand"}));
    platform::audio::SoundEngine::Reset();
}
