/*
 * Exercises the navigation graph's queries on small hand-built scenes: the nearest face to a
 * point, links and reach, doors, characters, and one face hiding another. Apart from the occlusion
 * test, which fills in bare faces by hand, each test builds a NavScene, lays out flats, stairs or
 * a ladder, and compares the returned face pointers with the ones it made. Tests that depend on
 * links call Relink after placing the faces, since placement alone only sets up edges that
 * coincide. Link type masks and the order in which faces are added decide several expected
 * results, so moving a Flat or Add call can change an answer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/doortem.h"
#include "game/characters/totem_character.h"
#include "game/mechanisms/objects/door.h"
#include "game/world/nav/nav_blocker_volume.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_graph_queries.h"
#include "testkit/game/nav_test_scene.h"
#include "testkit/game/test_locomotion.h"

using namespace navtest;
using Q = NavGraphQueries;

namespace {

using Faces = std::vector<NavFace*>;

/// Flats along +x at height 0 from x = 0, each linked to the next through edges 1 and 0.
Faces Row(NavScene& scene, int count) {
    // Spacing of one unit makes neighbouring edges coincide: edge 1 of the face at x 0 and edge 0
    // of the face at x 1 both lie at x 0.5. The callers that need the links relink afterwards.
    Faces row;
    for (int x = 0; x < count; ++x) row.push_back(scene.Flat({static_cast<float>(x), 0.0f, 0.0f}));
    return row;
}

/// Stairs climbing +x whose foot meets the flat at x - 1.
NavFace* StairsAt(NavScene& scene, float x) {
    // The centre sits half a unit up so that the foot, edge 0, is level with the flats. With x = 2
    // it meets edge 1 of the flat at x 1, which gives a link of type 4 rather than a flat link.
    return scene.Add(FaceType::Stairs, {x, 0.5f, 0}, FacingLeft());
}

}  // namespace

// ---- Faces near points ------------------------------------------------------------------------------

TEST(NavQueries, ClosestToWorldPointIsNoneOnAnEmptyGraphAndTheFirstRegisteredOnATie) {
    // The service has no face yet, so the query must answer null instead of assuming a first
    // candidate.
    NavScene scene;
    EXPECT_EQ(Q::GetNavClosestToWorldPoint(*scene.service, {0, 0, 0}), nullptr);

    // Both faces are exactly one unit from the origin, so only the registration order separates
    // them. The third face, five units away, must not matter.
    NavFace* first = scene.Flat({-1, 0, 0});
    NavFace* second = scene.Flat({1, 0, 0});
    scene.Flat({0, 0, 5});
    EXPECT_EQ(Q::GetNavClosestToWorldPoint(*scene.service, {0, 0, 0}), first);
    // From x 0.1 the distances are 1.1 and 0.9, so a small shift is enough to override the
    // registration order.
    EXPECT_EQ(Q::GetNavClosestToWorldPoint(*scene.service, {0.1f, 0, 0}), second);
    // Disabled faces still count.
    second->enable = false;
    EXPECT_EQ(Q::GetNavClosestToWorldPoint(*scene.service, {0.9f, 0, 0}), second);
}

TEST(NavQueries, ClosestToScreenPointPrefersTheHighestFaceThenTheNearestOnScreen) {
    NavScene scene(TopView());  // screen x and y show world x and z
    NavFace* low = scene.Flat({0, 0, 0});
    // Seen from above, this face lies two units over the low one and 0.3 to its side, so the two
    // overlap on screen.
    NavFace* high = scene.Flat({0.3f, 2, 0});
    scene.Flat({2.7f, 0, 0});  // registered first, but farther from the point
    NavFace* levelNear = scene.Flat({3.2f, 0, 0});
    // It is the highest face and lies right under its query point, but it is turned upside down.
    // The query must pass over it, which is why the point at x 6 is expected to find nothing.
    NavFace* hidden = scene.Flat({6, 5, 0}, UpsideDown());
    scene.Relink();
    ASSERT_NE(scene.service->mainCamera.Get(), nullptr);
    // Depth is dropped, so the queries get a plain screen position and cannot tell from the point
    // which height was meant.
    const auto screenOf = [&](Vector3 world) {
        Vector3 s = scene.service->mainCamera->WorldToScreenPoint(world);
        return Vector3(s.x, s.y, 0.0f);
    };

    // The point is the centre of the low face, at screen distance zero from it, and the high face
    // still wins: height is compared before distance.
    EXPECT_EQ(Q::GetNavClosestToScreenPoint(*scene.service, screenOf(low->worldPosition)), high);
    // Both candidates are at height 0, so distance decides: 3.2 is 0.15 away from 3.05 and 2.7 is
    // 0.35 away.
    EXPECT_EQ(Q::GetNavClosestToScreenPoint(*scene.service, screenOf({3.05f, 0, 0})), levelNear);
    EXPECT_EQ(Q::GetNavClosestToScreenPoint(*scene.service, screenOf({6, 5, 0})), nullptr);
    // No face is near this point on screen. The query has a limited reach and answers null instead
    // of the least distant face.
    EXPECT_EQ(Q::GetNavClosestToScreenPoint(*scene.service, screenOf({20, 0, 20})), nullptr);
    (void)hidden;
}

// ---- Links and reach --------------------------------------------------------------------------------

TEST(NavQueries, GetLinkFindsTheLinkOfTwoFacesOrNone) {
    NavScene scene;
    const Faces row = Row(scene, 3);
    scene.Relink();
    // The face-level lookup must return the very link that joins the two touching edges, edge 1 on
    // the left face and edge 0 on the right one.
    EXPECT_EQ(Q::GetLink(*scene.service, row[0], row[1]),
              scene.service->GetLink(row[0]->Edge(1), row[1]->Edge(0)));
    // The order of the arguments does not matter. Faces 0 and 2 are joined only by way of face 1,
    // and that does not count as a link.
    EXPECT_NE(Q::GetLink(*scene.service, row[1], row[0]), nullptr);
    EXPECT_EQ(Q::GetLink(*scene.service, row[0], row[2]), nullptr);
}

TEST(NavQueries, ReachableFacesAreListedDepthFirstUnderTheMask) {
    NavScene scene;
    const Faces row = Row(scene, 2);
    NavFace* stairs = StairsAt(scene, 2);
    scene.Relink();
    // The masks below rest on this type: 4 is not in mask 1, so the first walk stops before the
    // stairs, while mask 15 (1 + 2 + 4 + 8) lets it through.
    ASSERT_EQ(LinkTypeOf(*scene.service, row[1]->Edge(1), stairs->Edge(0)), 4);

    Faces faces, visited;
    // The results come back through the two lists, and the start face itself is listed first.
    Q::GetAllFacesConnectedTo(*scene.service, row[0], 1, faces, visited);
    EXPECT_EQ(faces, (Faces{row[0], row[1]}));

    // Both lists are emptied so that the second walk does not start from the faces the first one
    // left in them.
    faces.clear();
    visited.clear();
    Q::GetAllFacesConnectedTo(*scene.service, row[0], 15, faces, visited);
    EXPECT_EQ(faces, (Faces{row[0], row[1], stairs}));
    EXPECT_EQ(visited, faces);
}

TEST(NavQueries, ConnectedFaceInDirectionFollowsTheMatchingEdgesFirstLink) {
    NavScene scene;
    const Faces row = Row(scene, 3);
    // The ladder stands over the right edge of the last flat, at x 2.5, shifted 0.1 against
    // IsoForward(). The assertion below pins the type of the resulting link to 8, and the two last
    // checks depend on it.
    NavFace* ladder =
        scene.Add(FaceType::Ladder, Vector3(2.5f, 0.5f, 0) + IsoForward() * -0.1f, FacingLeft());
    scene.Relink();
    ASSERT_EQ(LinkTypeOf(*scene.service, row[2]->Edge(1), ladder->Edge(1)), 8);

    EXPECT_EQ(Q::GetConnectedFaceInDirection(*scene.service, row[1], {1, 0, 0}, 1), row[2]);
    EXPECT_EQ(Q::GetConnectedFaceInDirection(*scene.service, row[1], {-1, 0, 0}, 1), row[0]);
    // The mask admits four link types here, so the null result comes from the missing link and not
    // from the filter.
    EXPECT_EQ(Q::GetConnectedFaceInDirection(*scene.service, row[1], {0, 0, 1}, 15),
              nullptr);  // unlinked edge
    EXPECT_EQ(Q::GetConnectedFaceInDirection(*scene.service, row[1], {0.5f, 0, 0}, 1),
              nullptr);  // not a unit vector
    // Mask 7 is 1 + 2 + 4 and lacks the ladder's 8, so the edge matches but its link is refused.
    // Adding 8 to make 15 is the whole difference in the next check.
    EXPECT_EQ(Q::GetConnectedFaceInDirection(*scene.service, row[2], {1, 0, 0}, 7), nullptr);
    EXPECT_EQ(Q::GetConnectedFaceInDirection(*scene.service, row[2], {1, 0, 0}, 15), ladder);
}

// Each deeper ring runs with the previous mask as its radius and the previous radius less one as its mask.
TEST(NavQueries, FacesInRadiusSwapRadiusAndMaskAtEachRing) {
    NavScene scene;
    const Faces row = Row(scene, 4);  // 0 - 1 - 2 - 3 by flat links
    NavFace* stairs = StairsAt(scene, 4);
    scene.Relink();
    ASSERT_EQ(LinkTypeOf(*scene.service, row[3]->Edge(1), stairs->Edge(0)), 4);
    // The start is an index into the row, so the stairs cannot be a start. The expected lists are
    // in the order found and hold no face twice, but they may contain the start, because a second
    // ring can step back onto it.
    struct Case {
        const char* label;
        int start;
        std::int32_t radius;
        std::int32_t mask;
        Faces expected;
    };
    // Faces are found depth first. With radius 0 from face 2, face 1 is listed and then its
    // neighbours 0 and 2, before face 3 and the stairs behind it.
    const Case cases[] = {
        // The second ring runs under mask 0, which no link fits.
        {"radius 1: direct neighbours only", 1, 1, 15, {row[0], row[2]}},
        // Rings under 15 (2), then 1 (1, and back to the start), then 14 (the stairs, but not 0 by its
        // flat link), then 0.
        {"radius 2, mask 15", 3, 2, 15, {row[2], row[1], row[3], stairs}},
        // Rings under 15, then under every type (mask -1), then none (radius -1).
        {"radius 0, mask 15", 2, 0, 15, {row[1], row[0], row[2], row[3], stairs}},
        {"a negative radius lists nothing", 1, -1, 15, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Q::GetConnectedFacesInRadius(*scene.service, row[static_cast<std::size_t>(c.start)],
                                               c.radius, c.mask, 7),
                  c.expected);
    }
}

TEST(NavQueries, FacesInRadiusLeaveOutNeighboursBehindBlockersOfTheGivenType) {
    // Mask 4 covers the totem volume and 1 | 2 does not, so the same scene must lose its right
    // neighbour in the first run and keep it in the second.
    for (const auto& [blockerType, listed] : {std::pair{4, false}, std::pair{1 | 2, true}}) {
        SCOPED_TRACE(blockerType);
        NavScene scene;
        // A totem blocker: ignored by linking, so only the query can leave the neighbour out.
        auto* volume = scene.world.Spawn<NavBlockerVolume>("Blocker");
        // The volume stands on the face at x 2, leaving the way from face 1 to face 0 clear.
        volume->transform()->SetPosition({2, 0, 0});
        volume->type = static_cast<std::int32_t>(NavBlockerType::Totem);
        const Faces row = Row(scene, 3);
        scene.world.Step();
        scene.Relink();
        // Without this link the neighbour would be missing for the wrong reason, and the first run
        // would prove nothing about blockers.
        ASSERT_TRUE(scene.service->LinkExists(row[1]->Edge(1), row[2]->Edge(0)));

        const Faces faces = Q::GetConnectedFacesInRadius(*scene.service, row[1], 1, 15, blockerType);
        EXPECT_EQ(faces, listed ? (Faces{row[0], row[2]}) : (Faces{row[0]}));
    }
}

// ---- Doors ------------------------------------------------------------------------------------------

TEST(NavQueries, DoorFacesAndTheirLinkedNeighboursAreKnown) {
    NavScene scene;
    engine::GameObject* doorObject = scene.world.Create("Door");
    doorObject->transform()->SetPosition({1, 0, 0});
    auto* door = doorObject->AddComponent<Door>();
    door->doorStartState = Door::DoorStartState::Open;
    scene.world.Create("Frame", doorObject)->AddComponent<NavBlockerVolume>()->size = {1.2f, 1.2f, 1.2f};
    const Faces row = Row(scene, 4);
    // The door can only be given its face once the row exists, and it gets it before the world
    // steps and the graph is linked.
    door->SetNavFace(row[1]);
    scene.world.Step();
    scene.Relink();

    EXPECT_TRUE(Q::IsNavFaceOnDoor(*scene.service, row[1]));
    EXPECT_FALSE(Q::IsNavFaceOnDoor(*scene.service, row[0]));
    EXPECT_EQ(Q::GetDoorFromNavFace(*scene.service, row[1]), door);
    EXPECT_EQ(Q::GetDoorFromNavFace(*scene.service, row[2]), nullptr);
    // The door's own face counts as well as the faces one link away on either side. Face 3 is two
    // links away and must not.
    EXPECT_TRUE(Q::IsNavFaceOnDoorOrNeighbour(*scene.service, row[1]));
    EXPECT_TRUE(Q::IsNavFaceOnDoorOrNeighbour(*scene.service, row[0]));
    EXPECT_TRUE(Q::IsNavFaceOnDoorOrNeighbour(*scene.service, row[2]));
    EXPECT_FALSE(Q::IsNavFaceOnDoorOrNeighbour(*scene.service, row[3]));
}

// ---- Characters -------------------------------------------------------------------------------------

TEST(NavQueries, AMovingCharacterIsAroundTheFaceOfItsHalfOfTheStep) {
    NavScene scene;
    NavFace* start = scene.Flat({0, 0, 0});
    NavFace* end = scene.Flat({1, 0, 0});
    NavFace* stairs = StairsAt(scene, 2);
    auto* character = scene.world.Spawn<testkit::TestLocomotion>("Walker");
    struct Case {
        const char* label;
        NavFace* to;
        float progress;
        bool aroundStart;
        bool aroundEnd;
    };
    // Halfway itself belongs to neither half, so at 0.5 the character is around neither face.
    // Stairs ignore the halving: at 0.1 the character already counts as around them and no longer
    // around the start.
    const Case cases[] = {
        {"before halfway", end, 0.4f, true, false},
        {"exactly halfway", end, 0.5f, false, false},
        {"past halfway", end, 0.6f, false, true},
        {"onto stairs, at any progress", stairs, 0.1f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case places the character afresh, so the cases do not depend on their order.
        character->Place(start, c.to, c.progress, true);
        EXPECT_EQ(Q::IsCharacterOnOrMovingAroundNavFace(character, start), c.aroundStart);
        EXPECT_EQ(Q::IsCharacterOnOrMovingAroundNavFace(character, c.to), c.aroundEnd);
    }
    // Once taken off the graph, the character is not around the face it last started from either.
    character->Unplace();
    EXPECT_FALSE(Q::IsCharacterOnOrMovingAroundNavFace(character, start));
}

TEST(NavQueries, AnyCharacterQueriesSkipTheExcludedOneAndTotemsInDoorMode) {
    NavScene scene;
    // Characters and totem doors are collected when the service initialises, before the first face.
    auto* walker = scene.world.Spawn<BaseCharacterLocomotion>("Walker");
    engine::GameObject* totemObject = scene.world.Create("Totem");
    auto* totem = totemObject->AddComponent<TotemCharacter>();
    auto* doortem = totemObject->AddComponent<Doortem>();
    NavFace* face = scene.Flat({0, 0, 0});
    NavFace* other = scene.Flat({1, 0, 0});
    // The counts below depend on both characters having been picked up; spawning one after the
    // first Flat call would break this.
    ASSERT_EQ(scene.service->allCharacters().size(), 2u);
    // Both get the same step from face to other. The checks below treat them as standing on face
    // and not as around other.
    walker->currentStep()->SetStep(face, nullptr, other, nullptr, 0.0f, 0.5f);
    totem->currentStep()->SetStep(face, nullptr, other, nullptr, 0.0f, 0.5f);

    EXPECT_TRUE(Q::IsCharacterStandingStillOnNavFace(walker, face));
    EXPECT_EQ(Q::IsAnyCharacterOnOrMovingAroundNavFace(*scene.service, face, nullptr), walker);
    // Leaving out the walker uncovers the totem, which shows that the search goes on past the
    // excluded character.
    EXPECT_EQ(Q::IsAnyCharacterOnOrMovingAroundNavFace(*scene.service, face, walker), totem);
    EXPECT_EQ(Q::IsAnyCharacterOnOrMovingAroundNavFace(*scene.service, other, nullptr), nullptr);

    // Outside door mode the totem cannot be entered and counts as an ordinary standing character.
    EXPECT_FALSE(Q::CanEnterDoortem(*scene.service, totem));
    EXPECT_EQ(Q::IsAnyCharacterStandingStillOnNavFace(*scene.service, face, walker), totem);
    // One flag turns both answers round: the totem can now be entered, and the standing query
    // passes over it. The walker is excluded in that query, so null there means that the totem was
    // skipped.
    doortem->inDoorMode = true;
    EXPECT_TRUE(Q::CanEnterDoortem(*scene.service, totem));
    // A character without a Doortem is refused, and so is null, without a crash.
    EXPECT_FALSE(Q::CanEnterDoortem(*scene.service, walker));
    EXPECT_FALSE(Q::CanEnterDoortem(*scene.service, nullptr));
    EXPECT_EQ(Q::IsAnyCharacterStandingStillOnNavFace(*scene.service, face, walker), nullptr);
}

TEST(NavQueries, AreOperationsOfTheServiceAndThoseDataCanCallAreNamed) {
    NavScene scene;
    engine::GameObject* totemObject = scene.world.Create("Totem");
    auto* totem = totemObject->AddComponent<TotemCharacter>();
    // Door mode is on from the start, so CanEnterDoortem must be true both directly and through
    // the type registry. The totem is made before the row because characters are collected before
    // the first face.
    totemObject->AddComponent<Doortem>()->inDoorMode = true;
    Faces row = Row(scene, 2);
    scene.Relink();

    // The service answers as the queries do.
    EXPECT_EQ(scene.service->GetNavClosestToWorldPoint({0.9f, 0, 0}), row[1]);
    EXPECT_EQ(scene.service->GetLink(row[0], row[1]), Q::GetLink(*scene.service, row[0], row[1]));
    EXPECT_NE(scene.service->GetLink(row[0], row[1]), nullptr);
    EXPECT_TRUE(scene.service->CanEnterDoortem(totem));

    // Looks the service up by name, the way data would reach it, so renaming the type or a
    // registered method fails here.
    const engine::TypeInfo* type = engine::TypeRegistry::Find("NavService");
    ASSERT_NE(type, nullptr);
    const engine::Value character[] = {engine::Value(totem)};
    const engine::InvokeResult entered = type->Invoke("CanEnterDoortem", scene.service, character);
    // Whether the call went through is checked apart from what it returned; the error text is
    // printed when the name or the arguments do not fit.
    ASSERT_TRUE(entered) << entered.error;
    EXPECT_EQ(*entered.value.TryGet<bool>(), true);
    for (const char* query : {"GetNavClosestToWorldPoint", "GetNavClosestToScreenPoint"}) {
        SCOPED_TRACE(query);
        const engine::Value point[] = {engine::Value(Vector3(0, 0, 0))};
        const engine::InvokeResult found = type->Invoke(query, scene.service, point);
        ASSERT_TRUE(found) << found.error;
        EXPECT_TRUE(found.value.IsNone()) << "a face is no engine object: it comes back as none";
    }
}

// ---- Occlusion --------------------------------------------------------------------------------------

TEST(NavQueries, FaceOcclusionByDepthNormalsAndScreenDistance) {
    const Vector3 towards{0, 0, 1};
    const Vector3 away{0, 0, -1};
    const Vector3 up{0, 1, 0};
    // The lean of 0.02 gives a dot product of about 0.02 with the towards normal, which is already
    // too much to count as perpendicular.
    const Vector3 tilted = Vector3(0.0f, 1.0f, 0.02f).normalized();
    struct Case {
        const char* label;
        float faceDepth;
        Vector3 faceNormal;
        Vector3 occluderNormal;
        float screenOffset;
        bool occluded;
    };
    // The occluder is fixed at depth 2 and screen position 0, so depth 1 is in front of it and
    // depth 3 behind. Opposed normals hide the face even 5 units off, perpendicular ones at 0.5
    // but not at 0.7, and parallel ones not even at 0.1.
    const Case cases[] = {
        {"a nearer face is never hidden", 1.0f, towards, away, 0.0f, false},
        {"a floor under a ceiling facing it", 3.0f, towards, away, 5.0f, true},
        {"perpendicular normals, close on screen", 3.0f, towards, up, 0.5f, true},
        {"perpendicular normals, far on screen", 3.0f, towards, up, 0.7f, false},
        {"parallel normals, close on screen", 3.0f, up, up, 0.1f, false},
        {"normals slightly off perpendicular", 3.0f, towards, tilted, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Bare faces without a service are enough, because the test sets the camera-space position
        // and the normal of both directly.
        NavFace face, occluder;
        face.cameraSpacePosition = {c.screenOffset, 0.0f, c.faceDepth};
        face.worldNormal = c.faceNormal;
        occluder.cameraSpacePosition = {0.0f, 0.0f, 2.0f};
        occluder.worldNormal = c.occluderNormal;
        EXPECT_EQ(Q::IsFaceOccluded(face, occluder), c.occluded);
    }
}
