// Depth offsets towards the camera for faces and steps, and the link check that breaks a walk.

#include "game/characters/character_locomotion_util.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/characters/ai_character.h"
#include "game/characters/ai_child_character.h"
#include "game/characters/doortem.h"
#include "game/characters/loco_step.h"
#include "game/characters/register_characters_types.h"
#include "game/characters/totem_character.h"
#include "game/logic/register_logic_types.h"
#include "game/world/geometry/geo_face.h"
#include "game/world/nav/nav_input.h"
#include "testkit/game/nav_test_scene.h"
#include "testkit/game/test_locomotion.h"

using namespace navtest;
using Util = CharacterLocomotionUtil;

namespace {

/// Seen from straight above (camera forward is -y): face a at the origin, its +x side meeting on
/// screen the -x side of face b, which lies 0.3 higher, nearer the camera.
struct DepthScene {
    // Members initialise in the order they are declared, so scene must stay ahead of a and b,
    // whose initialisers already call scene.Flat.
    NavScene scene{TopView()};
    NavFace* a = scene.Flat({0, 0, 0});
    NavFace* b = scene.Flat({1, 0.3f, 0});
    NavEdge* aSide = nullptr;
    NavEdge* bSide = nullptr;
    NavEdgeLink* link = nullptr;

    // The link exists only once Relink has run with both faces in place, so it is fetched last. A
    // test that relinks again must fetch it again, as the stacked-face test does.
    DepthScene() {
        scene.Relink();
        aSide = a->GetEdgeClosestToDirection(Vector3::right);
        bSide = b->GetEdgeClosestToDirection(Vector3::left);
        link = scene.service->GetLink(aSide, bSide);
    }
};

}  // namespace

// Offsets are measured along the camera's forward, so a negative value means nearer. The camera
// looks along -y and b is 0.3 higher than a, hence -0.3 for a; seen from b, a is farther and adds
// nothing.
TEST(CharacterDepthOffset, ANearerLinkedNeighbourPullsTheFaceTowardsTheCamera) {
    DepthScene s;
    ASSERT_NE(s.link, nullptr);
    ASSERT_EQ(s.scene.LinkCount(), 1);
    EXPECT_NEAR(Util::GetMaxEdgeDepthOffsetForFace(s.a, nullptr), -0.3f, 1e-5f);
    EXPECT_NEAR(Util::CalculateDepthOffsetOfFace(s.a, true, nullptr), -0.3f, 1e-5f);
    // With the second argument false the neighbours are left out, so a face without a manual
    // offset gets 0.
    EXPECT_FLOAT_EQ(Util::CalculateDepthOffsetOfFace(s.a, false, nullptr), 0.0f);
    // The farther face is not pulled back: offsets from edges are never positive.
    EXPECT_FLOAT_EQ(Util::GetMaxEdgeDepthOffsetForFace(s.b, nullptr), 0.0f);
    EXPECT_FLOAT_EQ(Util::CalculateDepthOffsetOfFace(nullptr, true, nullptr), 0.0f);
    // The depth offset is multiplied by the camera's forward: -0.3 times (0, -1, 0) is 0.3
    // upwards.
    ExpectNear({0, 0.3f, 0}, Util::CalculatePositionOffsetFromDepthOffset(-0.3f));
}

// The link type is a set of flags, and a flat link counts only when Flat is the sole flag: Flat
// together with Stairs gives 0. A ladder link needs ladders at both ends.
TEST(CharacterDepthOffset, OnlyFlatLinksLaddersBetweenLaddersAndMissingLinksCount) {
    using L = NavEdgeLink::NavLinkType;
    const struct {
        const char* label;
        L type;
        FaceType aType;
        FaceType bType;
        float expected;
    } cases[] = {
        {"flat", L::Flat, FaceType::Flat, FaceType::Flat, -0.3f},
        {"stairs", L::Stairs, FaceType::Flat, FaceType::Flat, 0.0f},
        {"orientation change", L::OrientationChange, FaceType::Flat, FaceType::Flat, 0.0f},
        {"flat and stairs together", L::Flat | L::Stairs, FaceType::Flat, FaceType::Flat, 0.0f},
        {"ladder between two ladders", L::Ladder, FaceType::Ladder, FaceType::Ladder, -0.3f},
        {"ladder to a flat", L::Ladder, FaceType::Ladder, FaceType::Flat, 0.0f},
    };
    // One scene serves all rows. This works because each row sets the link type and both face
    // types, so nothing carries over from the row before.
    DepthScene s;
    ASSERT_NE(s.link, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        s.link->navLinkType = c.type;
        s.a->navFaceType = c.aType;
        s.b->navFaceType = c.bType;
        EXPECT_NEAR(Util::GetMaxEdgeDepthOffsetForFace(s.a, nullptr), c.expected, 1e-5f);
    }

    // A partner listed without a link counts.
    s.link->navLinkType = L::Stairs;
    // The last row leaves a as a ladder, so both faces go back to flat. With the link now of type
    // Stairs, b contributes nothing and only c can pull a.
    s.a->navFaceType = s.b->navFaceType = FaceType::Flat;
    // This face is added after the links were built and without another Relink, so its back edge
    // meets a's front edge on screen yet has no link. It lies 0.5 above a, hence the -0.5 below.
    NavFace* c = s.scene.Flat({0, 0.5f, 1});
    NavEdge* cSide = c->GetEdgeClosestToDirection(Vector3::back);
    NavEdge* aFront = s.a->GetEdgeClosestToDirection(Vector3::forward);
    ASSERT_EQ(s.scene.service->GetLink(aFront, cSide), nullptr);
    aFront->connectedEdges.push_back(cSide);
    EXPECT_NEAR(Util::GetMaxEdgeDepthOffsetForFace(s.a, nullptr), -0.5f, 1e-5f);
    // Takes the hand-added partner out again, leaving the edge's list as it was before.
    aFront->connectedEdges.pop_back();
}

// The ignored face rules out neighbours that cover the same place on screen, not itself. Here
// under shares x and z with b, so ignoring under drops b's -0.3, while ignoring b keeps it.
TEST(CharacterDepthOffset, AFaceStackedOnTheIgnoredFaceOnScreenDoesNotPull) {
    DepthScene s;
    // Straight below b: the same place on screen.
    NavFace* under = s.scene.Flat({1, -2, 0});
    // The new face takes part in linking only after another Relink, and the link pointer from the
    // fixture is then looked up afresh.
    s.scene.Relink();
    s.link = s.scene.service->GetLink(s.aSide, s.bSide);
    ASSERT_NE(s.link, nullptr);
    EXPECT_FLOAT_EQ(Util::GetMaxEdgeDepthOffsetForFace(s.a, under), 0.0f);
    EXPECT_FLOAT_EQ(Util::CalculateDepthOffsetOfFace(s.a, true, under), 0.0f);
    // The ignored face itself still pulls.
    EXPECT_NEAR(Util::GetMaxEdgeDepthOffsetForFace(s.a, s.b), -0.3f, 1e-5f);
}

// The value 0.7 is positive, so a manual offset is not capped at 0 as the offsets from edges are.
// It also replaces b's pull of -0.3 and applies whether or not neighbours are asked for.
TEST(CharacterDepthOffset, TheManualOffsetWins) {
    DepthScene s;
    s.a->hasManualDepthOffset = true;
    s.a->manualDepthOffset = 0.7f;
    EXPECT_FLOAT_EQ(Util::CalculateDepthOffsetOfFace(s.a, true, nullptr), 0.7f);
    EXPECT_FLOAT_EQ(Util::CalculateDepthOffsetOfFace(s.a, false, nullptr), 0.7f);

    GeoFace geo;
    EXPECT_FLOAT_EQ(Util::CalculateDepthOffsetOfFace(geo), 0.0f);
    // The number alone changes nothing; it takes effect once hasManualDepthOffset is set.
    geo.manualDepthOffset = -0.4f;
    EXPECT_FLOAT_EQ(Util::CalculateDepthOffsetOfFace(geo), 0.0f);
    geo.hasManualDepthOffset = true;
    EXPECT_FLOAT_EQ(Util::CalculateDepthOffsetOfFace(geo), -0.4f);
}

// At progress 0 the start face's offset applies and at 1 the end face's; anywhere between, the
// smaller of the two. At 0.3 that is min(-0.2, -0.5) = -0.5.
TEST(CharacterDepthOffset, AStepTakesItsEndsOffsetsAtItsEndsAndTheNearerBetween) {
    DepthScene s;
    s.a->hasManualDepthOffset = true;
    s.a->manualDepthOffset = -0.2f;
    s.b->hasManualDepthOffset = true;
    s.b->manualDepthOffset = -0.5f;
    LocoStep step;
    const struct {
        float progress;
        float expected;
    } cases[] = {{0.0f, -0.2f}, {0.3f, -0.5f}, {0.9f, -0.5f}, {1.0f, -0.5f}};
    for (const auto& c : cases) {
        step.SetStep(s.a, s.aSide, s.b, s.bSide, c.progress, 0.5f);
        // The offset runs along the camera's forward, which is -y, so the expected depth changes
        // sign as a height: -0.5 becomes y = 0.5.
        ExpectNear({0, -c.expected, 0}, Util::GetDepthOffsetForStep(step));
    }
    // In the table the end face is also the nearer one, so its rows cannot tell the two rules
    // apart. Here half-way gives min(-0.2, 0.4) = -0.2, and only the very end takes 0.4, which
    // moves the character away from the camera.
    s.b->manualDepthOffset = 0.4f;  // either sign: the smaller wins between the ends
    step.SetStep(s.a, s.aSide, s.b, s.bSide, 0.5f, 0.5f);
    ExpectNear({0, 0.2f, 0}, Util::GetDepthOffsetForStep(step));
    step.SetProgress(1.0f);
    ExpectNear({0, -0.4f, 0}, Util::GetDepthOffsetForStep(step));
    // A missing face counts 0.
    step.SetStep(s.a, s.aSide, nullptr, nullptr, 0.5f, 0.5f);
    // The missing end counts as 0, so the result is min(-0.2, 0) = -0.2, a lift of 0.2.
    ExpectNear({0, 0.2f, 0}, Util::GetDepthOffsetForStep(step));
}

// Unlike the offset taken from a face's edges, this one keeps its sign in both directions: a to b
// is -0.3, b to a is +0.3. Faces whose edges do not meet, or a null face, give 0.
TEST(CharacterDepthOffset, FromFaceToFaceThroughTheFirstEdgesThatMeetOnScreen) {
    DepthScene s;
    EXPECT_NEAR(Util::CalculateDepthOffsetFromFaceAToB(s.a, s.b), -0.3f, 1e-5f);
    EXPECT_NEAR(Util::CalculateDepthOffsetFromFaceAToB(s.b, s.a), 0.3f, 1e-5f);
    NavFace* apart = s.scene.Flat({5, 0, 5});
    s.scene.Relink();
    EXPECT_FLOAT_EQ(Util::CalculateDepthOffsetFromFaceAToB(s.a, apart), 0.0f);
    EXPECT_FLOAT_EQ(Util::CalculateDepthOffsetFromFaceAToB(nullptr, apart), 0.0f);

    float y = 0;
    float depth = 0;
    Util::CalculateDepthOfLocator(*s.b, y, depth);
    EXPECT_FLOAT_EQ(y, 0.3f);
    EXPECT_NEAR(depth, s.scene.camera->transform()->InverseTransformPoint(s.b->worldPosition).z, 1e-5f);
    Util::CalculateDepthOfLocator(*s.a, y, depth);
    // Depth is the z in camera space and grows away from the camera, so a, lying 0.3 below b,
    // reads 0.3 deeper.
    EXPECT_NEAR(depth - s.scene.camera->transform()->InverseTransformPoint(s.b->worldPosition).z, 0.3f,
                1e-5f);
}

// ---- The link check --------------------------------------------------------------------------------

namespace {

/// A walker stepping from a onto e, another character that may hold or claim e, and an idle totem; all
/// made before the service's first use, which caches them. Faces a, e and c lie in a row along x and
/// are linked; d lies beyond, linked to nothing.
struct LinkScene {
    NavScene scene{TopView()};
    NavInput* input = nullptr;
    testkit::TestLocomotion* me = nullptr;
    testkit::TestLocomotion* other = nullptr;
    AICharacter* otherCharacter = nullptr;
    TotemCharacter* totem = nullptr;
    Doortem* doortem = nullptr;
    AICharacter* totemCharacter = nullptr;
    NavFace* a = nullptr;
    NavFace* e = nullptr;
    NavFace* c = nullptr;
    NavFace* d = nullptr;

    LinkScene() {
        RegisterLogicTypes();
        RegisterCharactersTypes();
        input = scene.world.Spawn<NavInput>("Nav Input");
        me = scene.world.Spawn<testkit::TestLocomotion>("Me");
        engine::GameObject* otherObject = scene.world.Create("Other");
        other = otherObject->AddComponent<testkit::TestLocomotion>();
        otherCharacter = otherObject->AddComponent<AICharacter>();
        // The character and its locomotion are separate components, so the reference between them
        // is set by hand.
        otherCharacter->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(other);
        engine::GameObject* totemObject = scene.world.Create("Totem");
        totem = totemObject->AddComponent<TotemCharacter>();
        doortem = totemObject->AddComponent<Doortem>();
        totemCharacter = totemObject->AddComponent<AICharacter>();
        // The totem is its own locomotion, so its character refers to the TotemCharacter itself.
        totemCharacter->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(totem);
        a = scene.Flat({0, 0, 0});
        e = scene.Flat({1, 0, 0});
        c = scene.Flat({2, 0, 0});
        d = scene.Flat({9, 0, 9});
        scene.Relink();
    }

    // Registering is what makes a character count as a player character in the check; the tests
    // treat an unregistered one as a companion.
    void GiveInput(AICharacter* character) { input->RegisterCharacterForInput(character); }
};

}  // namespace

TEST(CharacterLinkBroken, ALinkLostMattersOnlyInTheFirstHalf) {
    LinkScene s;
    // Me has no AICharacter and is counted all the same, along with Other and Totem.
    ASSERT_EQ(s.scene.service->allCharacters().size(), 3u);
    s.me->Place(s.a, s.e, 0.3f, true);
    EXPECT_FALSE(Util::IsCharacterLinkBroken(s.me));
    s.me->Place(s.a, s.d, 0.3f, true);
    EXPECT_TRUE(Util::IsCharacterLinkBroken(s.me));
    s.me->Place(s.a, s.d, 0.5f, true);
    EXPECT_TRUE(Util::IsCharacterLinkBroken(s.me));
    s.me->Place(s.a, s.d, 0.6f, true);
    EXPECT_FALSE(Util::IsCharacterLinkBroken(s.me));
    EXPECT_FALSE(Util::IsCharacterLinkBroken(nullptr));
}

// Each row changes who is on e, how far both walkers are and where they are heading. A player
// character standing on e breaks the step even when bound for c, while a companion standing there
// does so only when e is its destination.
TEST(CharacterLinkBroken, OtherCharactersOnTheEndFace) {
    enum class Other { StandingOnE, ComingFromC };
    struct Case {
        const char* label;
        bool otherInput;
        Other where;
        float myProgress;
        float otherProgress;
        bool otherHeadsForE;  // else for c
        bool myDestinationIsE;
        bool otherIsChild;
        bool broken;
    };
    // Between player walkers bound for the same face, the one behind gives way, and only past
    // half-way. At 0.6 against 0.5951 the other trails by 0.0049 and still counts as ahead; at 0.7
    // against 0.6 it does not.
    const Case cases[] = {
        {"a player character standing on it", true, Other::StandingOnE, 0.3f, 0.0f, false, true, false, true},
        {"a companion standing there going nowhere", false, Other::StandingOnE, 0.3f, 0.0f, false, true,
         false, false},
        {"a companion standing there, heading for it", false, Other::StandingOnE, 0.3f, 0.0f, true, true,
         false, true},
        {"a companion coming onto it", false, Other::ComingFromC, 0.3f, 0.7f, true, true, false, true},
        {"the child coming onto it", false, Other::ComingFromC, 0.3f, 0.7f, true, true, true, false},
        {"player walkers, same destination, mine up to half-way", true, Other::ComingFromC, 0.5f, 0.7f, true,
         true, false, false},
        {"player walkers, same destination, the other ahead", true, Other::ComingFromC, 0.6f, 0.7f, true,
         true, false, true},
        {"player walkers, the other just within tolerance", true, Other::ComingFromC, 0.6f, 0.5951f, true,
         true, false, true},
        {"player walkers, the other behind", true, Other::ComingFromC, 0.7f, 0.6f, true, true, false, false},
        {"player walkers, different destinations", true, Other::ComingFromC, 0.6f, 0.7f, true, false, false,
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        // Every row needs a fresh scene, since a registered input or an added child component
        // would otherwise carry over into the next row.
        LinkScene s;
        if (k.otherInput) s.GiveInput(s.otherCharacter);
        if (k.otherIsChild) s.other->gameObject()->AddComponent<AIChildCharacter>();
        s.me->Place(s.a, s.e, k.myProgress, true);
        s.me->destination = k.myDestinationIsE ? s.e : s.c;
        // Standing is expressed as a step from e to e at progress 0, whereas the comer steps from
        // c to e.
        if (k.where == Other::StandingOnE)
            s.other->Place(s.e, s.e, 0.0f, false);
        else
            s.other->Place(s.c, s.e, k.otherProgress, true);
        s.other->destination = k.otherHeadsForE ? s.e : s.c;
        EXPECT_EQ(Util::IsCharacterLinkBroken(s.me), k.broken);
    }
}

// The other must be ahead by no more than a limited gap: from 0.6, a walker at 0.7 or 0.8 breaks
// the step, but one at 0.85 does not. Nothing breaks when the other is behind or when this walker
// is still in its first half.
TEST(CharacterLinkBroken, PlayerCharactersOnStairOrLadderTransitionsGiveWayToOneAhead) {
    const struct {
        float myProgress;
        float otherProgress;
        bool broken;
    } cases[] = {{0.6f, 0.7f, true},
                 {0.6f, 0.8f, true},
                 {0.6f, 0.85f, false},
                 {0.7f, 0.6f, false},
                 {0.4f, 0.7f, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.otherProgress);
        LinkScene s;
        s.GiveInput(s.otherCharacter);
        // The types change after linking, so a and e stay linked. The row at 0.4 relies on this,
        // as a lost link would break it in the first half.
        s.a->navFaceType = FaceType::Stairs;  // a stair run onto e, and a ladder onto it from c
        s.c->navFaceType = FaceType::Ladder;
        s.me->Place(s.a, s.e, k.myProgress, true);
        s.me->destination = s.e;
        s.other->Place(s.c, s.e, k.otherProgress, true);
        s.other->destination = s.d;  // not the same destination: only the transition rule applies
        EXPECT_EQ(Util::IsCharacterLinkBroken(s.me), k.broken);
    }
}

TEST(CharacterLinkBroken, ATotemInDoorModeStandingThereNeverCounts) {
    for (const bool doorMode : {false, true}) {
        SCOPED_TRACE(doorMode);
        LinkScene s;
        // As a player character standing on e, the totem would break the step like the first row
        // of the table above, so door mode alone decides the result.
        s.GiveInput(s.totemCharacter);
        s.doortem->inDoorMode = doorMode;
        // Puts the totem on e by writing its current step directly; start and end are the same
        // face and no edges are needed.
        s.totem->currentStep()->SetStep(s.e, nullptr, s.e, nullptr, 0.0f, 0.5f);
        s.me->Place(s.a, s.e, 0.3f, true);
        EXPECT_EQ(Util::IsCharacterLinkBroken(s.me), !doorMode);
    }
}
