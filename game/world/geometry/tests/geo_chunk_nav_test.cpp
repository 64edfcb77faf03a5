/*
 * Checks how a chunk turns the walkable faces of its blocks into navigation faces, poses them,
 * closes their edges and keeps them registered with the navigation service. Each test lays out
 * blocks through a callback while the chunk's object is inactive, then activates it. With a
 * service present, the navigation faces are generated at that moment, so many checks need no
 * frame; world.Step() then runs the frames in which a moved chunk re-poses its faces. Face ids are
 * the block id plus one plus the side's slot: the first block is 20, so its top is 21.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/execution_order.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/engine_types.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face.h"
#include "game/world/geometry/geo_face_nav_pair.h"
#include "game/world/geometry/register_geometry_types.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"
#include "game/world/nav/register_nav_types.h"
#include "testkit/game/nav_test_scene.h"

namespace geonav {

using engine::Quaternion;
using engine::Vector3;
using navtest::ExpectNear;

/// A navigation scene to which the test adds block chunks.
struct ChunkScene : navtest::NavScene {
    // The base scene is complete before this body runs, so its world and service exist already;
    // the types are registered before a test can add a chunk. Tests that loop over cases build
    // several scenes, so the registration runs repeatedly in one process.
    ChunkScene() {
        engine::RegisterEngineTypes();
        RegisterNavTypes();
        RegisterObjectsTypes();
        RegisterGeometryTypes();
    }

    /// A chunk built by `build` while its object is inactive, so the first enabling sees the finished
    /// geometry, as it does when a scene loads.
    GeoChunk* AddChunk(const std::function<void(GeoChunk&)>& build, Vector3 position = {},
                       Quaternion rotation = Quaternion::identity) {
        engine::GameObject* object = world.Create("Chunk");
        object->SetActive(false);
        // Posing comes before activation because the navigation faces take their world pose from
        // the chunk as they are generated; some tests read that pose without running a frame.
        object->transform()->SetPositionAndRotation(position, rotation);
        GeoChunk* chunk = object->AddComponent<GeoChunk>();
        build(*chunk);
        // Which faces are hidden depends on where build left the blocks, so this runs after it,
        // and before activation so that a hidden face gets no navigation face.
        chunk->UpdateInnerFaces();
        object->SetActive(true);
        return chunk;
    }

    bool Registered(const NavFace* face) const {
        const auto& faces = service->navFaces();
        // Exactly one entry counts: a face missing from the list and a face added twice both give
        // false.
        return std::count(faces.begin(), faces.end(), face) == 1;
    }
};

/// One block at the origin whose top face is walkable.
void WalkableTop(GeoChunk& chunk) {
    // Slot 0 is the top. A chunk's first block gets id 20, so the tests look this face up as 21.
    chunk.AddBlock()->FaceAt(0)->hasNav = true;
}

NavFace* NavFaceOf(const GeoChunk& chunk, int faceId) {
    // Null has two causes: the chunk has no face with this id, or the face has no navigation face,
    // as when a neighbouring block hides it.
    const GeoFace* face = chunk.GetFaceWithID(faceId);
    return face != nullptr ? chunk.GetNavFaceFromGeoFace(*face) : nullptr;
}

/// The edge of the face whose forward points along the direction, or null.
NavEdge* EdgeFacing(const NavFace& face, Vector3 direction) {
    // The direction must have unit length. A dot product above 0.99 allows about 8 degrees of
    // deviation, enough for rounding, while the edges of a flat face point 90 degrees apart, so at
    // most one of them matches.
    for (int i = 0; i < face.EdgeCount(); ++i)
        if (Vector3::Dot(face.Edge(i)->worldForward, direction) > 0.99f) return face.Edge(i);
    return nullptr;
}

TEST(GeoChunkNav, WithoutAServiceNothingIsMadeUntilALaterEnabling) {
    ChunkScene scene;
    // A frame runs after Destroy, and the assertion then confirms that the chunk below is enabled
    // with no service in place.
    engine::Object::Destroy(scene.service->gameObject());
    scene.world.Step();
    ASSERT_FALSE(NavService::Instance());

    GeoChunk* chunk = scene.AddChunk(WalkableTop);
    EXPECT_FALSE(chunk->hasCreatedGeoFaceNavPairs());
    EXPECT_TRUE(chunk->geoFaceNavPairs.empty());
    scene.world.Step();
    EXPECT_TRUE(chunk->transform()->hasChanged);  // the re-pose waits for a service

    // The fixture's pointer has to move to the new service, since Registered reads the face list
    // through it and the old service is destroyed.
    scene.service = scene.world.Spawn<NavService>("Navigation");
    // Generation belongs to enabling, so a chunk that is already enabled has to be switched off
    // and on to catch up.
    chunk->SetEnabled(false);
    chunk->SetEnabled(true);
    ASSERT_EQ(1u, chunk->geoFaceNavPairs.size());
    EXPECT_EQ(21, chunk->geoFaceNavPairs[0]->geoFaceId);
    EXPECT_TRUE(scene.Registered(NavFaceOf(*chunk, 21)));
}

TEST(GeoChunkNav, ReEnablingRegistersTheSameFacesAgainAndReposesThem) {
    ChunkScene scene;
    GeoChunk* chunk = scene.AddChunk(WalkableTop);
    scene.world.Step();
    NavFace* face = NavFaceOf(*chunk, 21);
    ASSERT_NE(nullptr, face);
    // The edge ids are noted before the chunk is disabled; finding them unchanged afterwards shows
    // that the edges stay with their face and are not numbered anew.
    std::vector<int> ids;
    for (int i = 0; i < face->EdgeCount(); ++i) ids.push_back(face->Edge(i)->id);

    chunk->SetEnabled(false);
    // Disabling takes the face out of the service but keeps the face and its pair, so the pointer
    // can still be compared after enabling.
    EXPECT_FALSE(scene.Registered(face));
    // The chunk moves while disabled, so the face must pick up the new place afterwards: z 3 comes
    // from the chunk, y 0.5 from half a block's height.
    chunk->transform()->SetPosition({0, 0, 3});
    chunk->SetEnabled(true);
    chunk->RegisterNav();  // a face the service holds is not added twice

    ASSERT_EQ(1u, chunk->geoFaceNavPairs.size());
    EXPECT_EQ(face, NavFaceOf(*chunk, 21));
    EXPECT_TRUE(scene.Registered(face));
    for (int i = 0; i < face->EdgeCount(); ++i)
        EXPECT_EQ(ids[static_cast<std::size_t>(i)], face->Edge(i)->id);
    scene.world.Step();
    ExpectNear({0, 0.5f, 3}, face->worldPosition);
}

TEST(GeoChunkNav, EdgesBorderingTheBlocksVisibleFacesAreClosed) {
    struct Case {
        const char* name;
        int disabledSlot;  // -1: every side enabled
        // Zero means that no edge is expected to be open; otherwise the edge facing this way is,
        // because the side it borders is disabled.
        Vector3 openDirection;
    };
    // The slots are top 0, bottom 1, left 2, right 3, front 4 and back 5. An enabled side closes
    // the edge it shares with the top. The bottom shares none, so disabling it leaves all four
    // edges closed.
    const Case cases[] = {
        {"four enabled sides", -1, Vector3::zero},
        {"left side disabled", 2, Vector3::left},
        {"front side disabled", 4, Vector3::forward},
        {"bottom disabled (no edge borders it)", 1, Vector3::zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChunkScene scene;
        GeoChunk* chunk = scene.AddChunk([&c](GeoChunk& built) {
            GeoBlock* block = built.AddBlock();
            block->FaceAt(0)->hasNav = true;
            if (c.disabledSlot >= 0) block->FaceAt(c.disabledSlot)->enabled = false;
        });
        const NavFace* face = NavFaceOf(*chunk, 21);
        ASSERT_NE(nullptr, face);
        ASSERT_EQ(4, face->EdgeCount());
        for (int i = 0; i < 4; ++i) {
            const NavEdge* edge = face->Edge(i);
            // An edge's forward points out of its face, so with the left side disabled only the
            // edge facing about (-1, 0, 0) may be open.
            const bool open =
                c.openDirection != Vector3::zero && Vector3::Dot(edge->worldForward, c.openDirection) > 0.99f;
            EXPECT_EQ(!open, edge->isClosedEdge) << "edge " << i;
        }
    }
}

TEST(GeoChunkNav, OnlyOuterWalkableFacesGetWalkableFaces) {
    ChunkScene scene;
    GeoChunk* chunk = scene.AddChunk([](GeoChunk& built) {
        GeoBlock* lower = built.AddBlock();
        GeoBlock* upper = built.AddBlock();
        // One unit up makes the blocks touch, which hides the lower block's top; being hidden
        // outweighs its hasNav.
        upper->localPosition = {0, 1, 0};
        lower->FaceAt(0)->hasNav = true;  // hidden under the upper block
        upper->FaceAt(0)->hasNav = true;
        upper->FaceAt(3)->hasNav = true;  // disabled but walkable: the editor keeps the flags apart
        upper->FaceAt(3)->enabled = false;
    });
    // The pairs follow block order, then slot order: 31 is the upper block's top and 34 its right
    // side.
    ASSERT_EQ(2u, chunk->geoFaceNavPairs.size());
    EXPECT_EQ(31, chunk->geoFaceNavPairs[0]->geoFaceId);
    EXPECT_EQ(34, chunk->geoFaceNavPairs[1]->geoFaceId);
    EXPECT_EQ(nullptr, NavFaceOf(*chunk, 21));
}

TEST(GeoChunkNav, WalkableFacesArePosedAndSetUpByTheirNavType) {
    struct Case {
        const char* name;
        GeoFace::NavType navType;
        NavFace::NavFaceType faceType;
        int edges;
        // The front's centre is (0, 0, 0.5) in the block. The turn makes it (0.5, 0, 0), and the
        // chunk's own place brings it to (1.5, 0, 0) for flat and ladder. Stairs are posed at the
        // block's centre, hence (1, 0, 0).
        Vector3 position;   // chunk at (1, 0, 0) turned 90 degrees about up: forward is +x
        // A flat navigation face has its up along the side's normal, here +x. Stairs and ladders
        // on this upright side keep the world's up and point forward along that normal instead.
        Vector3 rotatedUp;  // the walkable face's rotation applied to up
        Vector3 rotatedForward;
    };
    const Case cases[] = {
        {"flat", GeoFace::NavType::Flat, NavFace::NavFaceType::Flat, 4, {1.5f, 0, 0}, {1, 0, 0}, {0, -1, 0}},
        {"stairs",
         GeoFace::NavType::Stairs,
         NavFace::NavFaceType::Stairs,
         2,
         {1, 0, 0},
         {0, 1, 0},
         {1, 0, 0}},
        {"ladder",
         GeoFace::NavType::Ladder,
         NavFace::NavFaceType::Ladder,
         2,
         {1.5f, 0, 0},
         {0, 1, 0},
         {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChunkScene scene;
        GeoChunk* chunk = scene.AddChunk(
            [&c](GeoChunk& built) {
                built.offScreenNav = true;
                GeoFace* front = built.AddBlock()->FaceAt(4);
                front->hasNav = true;
                front->navType = c.navType;
                front->cullUnusedEdges = true;
                // The offset is handed on as a setting and does not shift the pose: the expected
                // positions contain no trace of 0.25.
                front->hasManualDepthOffset = true;
                front->manualDepthOffset = 0.25f;
                front->navAudioType = NavFace::NavAudioType::Snow;
            },
            {1, 0, 0}, Quaternion::AngleAxis(90.0f, Vector3::up));
        const NavFace* face = NavFaceOf(*chunk, 25);
        ASSERT_NE(nullptr, face);
        EXPECT_EQ(c.faceType, face->navFaceType);
        EXPECT_EQ(c.edges, face->EdgeCount());
        ExpectNear(c.position, face->worldPosition);
        ExpectNear(c.rotatedUp, face->worldRotation * Vector3::up);
        ExpectNear(c.rotatedForward, face->worldRotation * Vector3::forward);
        EXPECT_TRUE(face->offScreen);
        EXPECT_TRUE(face->cullUnusedEdges);
        EXPECT_TRUE(face->hasManualDepthOffset);
        EXPECT_EQ(0.25f, face->manualDepthOffset);
        EXPECT_EQ(NavFace::NavAudioType::Snow, face->navAudioType);
        EXPECT_EQ(25, chunk->GetFaceIdForNavFace(face));
    }
    // This face belongs to no chunk, so the reverse lookup must give -1, a value that is no face's
    // id.
    NavFace stranger;
    ChunkScene scene;
    EXPECT_EQ(-1, scene.AddChunk(WalkableTop)->GetFaceIdForNavFace(&stranger));
}

/// Moves the chunk in its per-frame step when armed; the test orders it before or after the chunk.
class ChunkMover : public engine::Behaviour {
  public:
    GeoChunk* chunk = nullptr;
    // Empty means not armed. Update clears the value after use, so one arming gives one move and
    // later frames do not mark the transform as changed again.
    std::optional<Vector3> moveTo;
    void Update() override {
        if (!moveTo) return;
        chunk->transform()->SetPosition(*moveTo);
        moveTo.reset();
    }
};
// The execution order is set per type, so one mover class could not run both before and after the
// chunk; two types share the base's behaviour.
class EarlyChunkMover final : public ChunkMover {
  public:
    void Update() override { ChunkMover::Update(); }
};
class LateChunkMover final : public ChunkMover {
  public:
    void Update() override { ChunkMover::Update(); }
};

TEST(GeoChunkNav, AMoveEarlierInTheFrameIsFollowedInThatFrameALaterOneInTheNext) {
    ChunkScene scene;
    // Either side of the chunk's own order, whatever the game's table gives it.
    const int chunkOrder = engine::ExecutionOrder::Get(typeid(GeoChunk));
    // A lower order runs earlier in the frame, so this mover acts before the chunk's own step.
    engine::ExecutionOrder::Set<EarlyChunkMover>(chunkOrder - 10);
    engine::ExecutionOrder::Set<LateChunkMover>(chunkOrder + 10);
    GeoChunk* chunk = scene.AddChunk(WalkableTop);
    auto* early = scene.world.Spawn<EarlyChunkMover>("Early");
    auto* late = scene.world.Spawn<LateChunkMover>("Late");
    early->chunk = late->chunk = chunk;
    scene.world.Step();
    NavFace* face = NavFaceOf(*chunk, 21);
    ASSERT_NE(nullptr, face);
    ExpectNear({0, 0.5f, 0}, face->worldPosition);

    early->moveTo = Vector3{2, 0, 0};
    scene.world.Step();
    ExpectNear({2, 0.5f, 0}, face->worldPosition);
    // The chunk clears the flag once its faces have followed, so no re-pose is left pending.
    EXPECT_FALSE(chunk->transform()->hasChanged);

    late->moveTo = Vector3{4, 0, 0};
    scene.world.Step();
    // The chunk had already taken its turn when the late mover ran. The face therefore stays at x
    // 2 for this frame, and the flag remains set so that the next frame brings it to 4.
    ExpectNear({2, 0.5f, 0}, face->worldPosition);
    EXPECT_TRUE(chunk->transform()->hasChanged);
    scene.world.Step();
    ExpectNear({4, 0.5f, 0}, face->worldPosition);
}

TEST(GeoChunkNav, AFaceRotationTurnsOnlyLaddersAndThePoseHoldsFromGenerationOn) {
    // Flats and stairs stand in the block's frame, ladders in the face's own; the pose generation gives
    // is the one every later re-pose gives.
    const Quaternion quarterTurn = Quaternion::AngleAxis(90.0f, Vector3::up);
    const struct {
        GeoFace::NavType navType;
        // For the ladder on the top, LookRotation gives forward +y and up +z; the quarter turn
        // about up keeps forward and takes up to +x. A ladder that ignored the face's rotation
        // would still have its up at +z.
        Quaternion expected;  // chunk and block unturned
    } cases[] = {
        {GeoFace::NavType::Flat, Quaternion::identity},
        {GeoFace::NavType::Stairs, Quaternion::identity},
        {GeoFace::NavType::Ladder, quarterTurn * Quaternion::LookRotation(Vector3::up, Vector3::forward)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.navType));
        ChunkScene scene;
        GeoChunk* chunk = scene.AddChunk(
            [&](GeoChunk& built) {
                GeoFace* top = built.AddBlock()->FaceAt(0);
                top->hasNav = true;
                top->navType = c.navType;
                top->rotation = quarterTurn;
            },
            {1, 0, 0});
        NavFace* face = NavFaceOf(*chunk, 21);
        ASSERT_NE(nullptr, face);
        // The first pass reads the pose straight from generation; the step at the end of the loop
        // lets the chunk re-pose, and the second pass reads the result.
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame == 0 ? "generated" : "re-posed");
            // Rotated axes are compared rather than quaternion components, because q and -q are
            // the same rotation. Two axes are enough to fix it.
            ExpectNear(c.expected * Vector3::up, face->worldRotation * Vector3::up);
            ExpectNear(c.expected * Vector3::forward, face->worldRotation * Vector3::forward);
            scene.world.Step();
        }
    }
}

TEST(GeoChunkNav, ANeighboursOwnRotationDoesNotChangeTheSideItCloses) {
    ChunkScene scene;
    GeoChunk* chunk = scene.AddChunk([](GeoChunk& built) {
        GeoBlock* block = built.AddBlock();
        block->FaceAt(0)->hasNav = true;
        block->FaceAt(4)->enabled = false;  // the front side: its edge stays open
        // The left side's mesh turned a quarter about up: its normal turned so would point forward.
        block->FaceAt(2)->rotation = Quaternion::AngleAxis(90.0f, Vector3::up);
    });
    scene.world.Step();
    const NavFace* face = NavFaceOf(*chunk, 21);
    ASSERT_NE(nullptr, face);
    // If closing used the turned normal, the left side would count as the front: the left edge
    // would be open and the front edge closed.
    for (const Vector3 side : {Vector3::left, Vector3::right, Vector3::back}) {
        const NavEdge* edge = EdgeFacing(*face, side);
        ASSERT_NE(nullptr, edge);
        EXPECT_TRUE(edge->isClosedEdge);
    }
    const NavEdge* front = EdgeFacing(*face, Vector3::forward);
    ASSERT_NE(nullptr, front);
    EXPECT_FALSE(front->isClosedEdge);
}

TEST(GeoChunkNav, ClosedEdgesOfATurnedFaceBorderTheSidesAsDrawn) {
    ChunkScene scene;
    GeoChunk* chunk = scene.AddChunk([](GeoChunk& built) {
        GeoBlock* block = built.AddBlock();
        block->FaceAt(0)->hasNav = true;
        block->FaceAt(0)->rotation = Quaternion::AngleAxis(90.0f, Vector3::up);
        block->FaceAt(2)->enabled = false;  // the left side
    });
    scene.world.Step();
    const NavFace* face = NavFaceOf(*chunk, 21);
    ASSERT_NE(nullptr, face);
    // The top's quarter turn affects its mesh, not its flat navigation face. If only the edges or
    // only the sides were turned, the open edge would face forward or back instead of left.
    for (Vector3 side : {Vector3::right, Vector3::forward, Vector3::back}) {
        const NavEdge* edge = EdgeFacing(*face, side);
        ASSERT_NE(nullptr, edge);
        EXPECT_TRUE(edge->isClosedEdge);
    }
    const NavEdge* left = EdgeFacing(*face, Vector3::left);
    ASSERT_NE(nullptr, left);
    EXPECT_FALSE(left->isClosedEdge);
    // The edge's position is its midpoint: half a block left of the centre, at the height of the
    // top.
    ExpectNear({-0.5f, 0.5f, 0}, left->worldPosition);
}

TEST(GeoChunkNav, DestroyingTheChunkTakesItsFacesOutOfTheGraph) {
    ChunkScene scene;
    GeoChunk* chunk = scene.AddChunk(WalkableTop);
    scene.world.Step();
    // Starting from one registered face keeps the check for an empty list from passing without any
    // removal.
    ASSERT_EQ(1u, scene.service->navFaces().size());
    engine::Object::Destroy(chunk->gameObject());
    scene.world.Step();
    EXPECT_TRUE(scene.service->navFaces().empty());
    EXPECT_EQ(0, scene.service->edgeCount());
}

}  // namespace geonav
