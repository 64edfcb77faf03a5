// Character presentation: the blob shadow's plane, strength, placing and fade; the head smoothing; the
// child's crying; the face holder's scaling; and the teleport marker.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/character_locomotion_util.h"
#include "game/characters/character_shadow.h"
#include "game/characters/character_teleporter.h"
#include "game/characters/crying_system.h"
#include "game/characters/head_interpolation.h"
#include "game/characters/mother_child_character.h"
#include "game/characters/nav_face_character_scaler.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_input.h"
#include "testkit/game/recording_character.h"
#include "testkit/game/test_locomotion.h"
#include "testkit/game/walking_scene.h"

using engine::Quaternion;
using engine::Vector3;
using FaceType = NavFace::NavFaceType;
using navtest::ExpectNear;

namespace {

// ---- Shadow ----------------------------------------------------------------------------------------

/// A character placed by hand, two feet below it and a blob whose material starts at alpha 0.6.
struct ShadowScene {
    // Declared first, so it exists before the constructor body creates objects in it and outlives
    // the destructor body that destroys the material.
    walktest::WalkScene scene;
    testkit::TestLocomotion* character = nullptr;
    CharacterShadow* shadow = nullptr;
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
    engine::MeshRenderer* blob = nullptr;
    engine::Material* material = nullptr;

    ShadowScene() {
        engine::GameObject* object = scene.world.Create("Character");
        character = object->AddComponent<testkit::TestLocomotion>();
        // The feet are children of the character and move with it, while the blob is a root object
        // that only the shadow places.
        left = scene.world.Create("Left Foot", object)->transform();
        right = scene.world.Create("Right Foot", object)->transform();
        blob = scene.world.Create("Blob")->AddComponent<engine::MeshRenderer>();
        material = engine::Material::Create(nullptr);
        material->SetColor({0.2f, 0.3f, 0.4f, 0.6f});
        blob->SetSharedMaterial(material);
        shadow = object->AddComponent<CharacterShadow>();
        // The references are assigned only after AddComponent has returned, so the alpha of 0.6
        // that maxAlpha reports has to be read later than that, from the bound mesh.
        shadow->characterLocomotion = character;
        shadow->leftFoot = left;
        shadow->rightFoot = right;
        shadow->shadowMesh = blob;
    }
    // The material is created outside the scene's world, so the fixture destroys it itself.
    ~ShadowScene() { engine::Object::DestroyImmediate(material); }

    // Sets world positions. Call it after rotating or placing the character, because moving the
    // parent afterwards would carry the feet along.
    void Feet(Vector3 a, Vector3 b) {
        left->SetPosition(a);
        right->SetPosition(b);
    }
    // The camera looks along its forward, so the opposite direction brings a point nearer to it.
    Vector3 TowardCamera(float distance) const { return -scene.camera->transform()->forward() * distance; }
};

TEST(CharacterShadow, StrengthFadesOntoAndOffLadders) {
    // No world step is needed here: GetStrength works straight from the step and progress that
    // Place sets up.
    ShadowScene s;
    NavFace* flat = s.scene.Flat({0, 0, 0});
    NavFace* ladder = s.scene.Add(FaceType::Ladder, {1, 0.5f, 0}, navtest::FacingLeft());
    NavFace* ladder2 = s.scene.Add(FaceType::Ladder, {1, 1.5f, 0}, navtest::FacingLeft());
    struct Case {
        NavFace* from;
        NavFace* to;
        float progress;
        float strength;
    };
    // The fade takes half a step and lies on the side away from the ladder. Going on, strength is
    // 1 - 2 × progress, so 0.25 gives 0.5 and everything from 0.5 onward is 0. Coming off, it is 2
    // × progress - 1, so it stays 0 up to 0.5 and 0.75 gives 0.5. Between two ladders it is 0
    // throughout.
    const Case cases[] = {
        {flat, flat, 0.3f, 1.0f},      {flat, ladder, 0.0f, 1.0f},  {flat, ladder, 0.25f, 0.5f},
        {flat, ladder, 0.5f, 0.0f},    {flat, ladder, 0.8f, 0.0f},  {ladder, ladder2, 0.0f, 0.0f},
        {ladder, ladder2, 1.0f, 0.0f}, {ladder, flat, 0.25f, 0.0f}, {ladder, flat, 0.5f, 0.0f},
        {ladder, flat, 0.75f, 0.5f},   {ladder, flat, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.from->navFaceType)) + " to " +
                     std::to_string(static_cast<int>(c.to->navFaceType)) + " at " +
                     std::to_string(c.progress));
        s.character->Place(c.from, c.to, c.progress, true);
        EXPECT_NEAR(s.shadow->GetStrength(), c.strength, 1e-6f);
    }
}

TEST(CharacterShadow, OnStairsThePlaneIsTheSlopeOneSixteenthUpAndForwardOfTheCentre) {
    ShadowScene s;
    NavFace* stairs = s.scene.Add(FaceType::Stairs, {2, 0.5f, 0}, navtest::FacingLeft());
    stairs->hasManualDepthOffset = true;
    stairs->manualDepthOffset = -0.25f;
    s.character->Place(stairs, stairs, 0.0f, false);
    const engine::Plane plane = s.shadow->GetShadowPlane();
    const Quaternion r = stairs->worldRotation;
    // In the face's own frame the normal is (0, 1, 1) scaled to length 1, about (0, 0.707, 0.707),
    // halfway between the face's up and forward.
    const Vector3 slope = (r * Vector3(0, 1, 1)).normalized();
    ExpectNear(plane.normal, slope);
    const Vector3 offset = CharacterLocomotionUtil::GetDepthOffsetForStep(*s.character->currentStep());
    // A manual offset of -0.25 becomes a vector of length 0.25 toward the camera, so negative
    // values bring things nearer.
    ExpectNear(offset, s.TowardCamera(0.25f));
    // The point 1/16 up and 1/16 forward in the face's own frame lies on it; the centre does not.
    const Vector3 onSlope = stairs->worldPosition + offset + r * Vector3(0, 1.0f / 16, 1.0f / 16);
    EXPECT_NEAR(plane.GetDistanceToPoint(onSlope), 0.0f, 1e-5f);
    // The centre is off the plane by (1/16 + 1/16) × 0.707, about 0.088. The bound of 0.05
    // therefore catches a plane laid through the centre itself.
    EXPECT_GT(std::abs(plane.GetDistanceToPoint(stairs->worldPosition + offset)), 0.05f);

    // Elsewhere: across the character's up through the face centre and the offset.
    NavFace* flat = s.scene.Flat({0, 0, 0});
    flat->hasManualDepthOffset = true;
    flat->manualDepthOffset = -0.25f;
    // Turning the character separates its up from world up, so the expected normal (0, 0, 1) shows
    // that the plane follows the character.
    s.character->transform()->SetRotation(navtest::UpToBack());
    s.character->Place(flat, flat, 0.0f, false);
    const engine::Plane across = s.shadow->GetShadowPlane();
    ExpectNear(across.normal, Vector3(0, 0, 1));
    EXPECT_NEAR(across.GetDistanceToPoint(flat->worldPosition + s.TowardCamera(0.25f)), 0.0f, 1e-5f);
}

TEST(CharacterShadow, LiesWhereTheFootRayMeetsThePlaneTowardTheCameraAndFades) {
    ShadowScene s;
    NavFace* flat = s.scene.Flat({0, 0, 0});
    NavFace* ladder = s.scene.Add(FaceType::Ladder, {1, 0.5f, 0}, navtest::FacingLeft());
    NavFace* stairs = s.scene.Add(FaceType::Stairs, {4, 0.5f, 0});
    s.character->Place(flat, flat, 0.0f, false);
    // The midpoint of the feet is (0.2, 0.3, 0.1). Followed along the character's up, it meets the
    // plane through the face at (0.2, 0, 0.1), and the blob then moves 0.001 toward the camera.
    s.Feet({0.1f, 0.3f, 0.0f}, {0.3f, 0.3f, 0.2f});
    s.scene.world.Step();
    // The material's starting alpha becomes the ceiling that strength scales. It has to be
    // remembered, because each later frame overwrites the alpha of the drawn material.
    EXPECT_FLOAT_EQ(s.shadow->maxAlpha(), 0.6f);
    const engine::Transform* blob = s.blob->transform();
    ExpectNear(blob->position(), Vector3(0.2f, 0, 0.1f) + s.TowardCamera(0.001f));
    // Laid flat on the plane, its length along the character's forward.
    ExpectNear(blob->forward(), Vector3(0, 1, 0));
    // The blob's forward is the plane normal, so its up is what turns it within the plane.
    ExpectNear(blob->up(), -s.character->transform()->forward());
    EXPECT_FLOAT_EQ(s.blob->material()->color().a, 0.6f);
    // Only the alpha is driven; the colour channels carry over from the shared material.
    EXPECT_FLOAT_EQ(s.blob->material()->color().r, 0.2f);
    EXPECT_FLOAT_EQ(s.material->color().a, 0.6f) << "the shared material is not touched";

    s.character->Place(flat, ladder, 0.25f, true);
    s.scene.world.Step();
    // A quarter of the way onto the ladder the strength is 0.5, and 0.6 × 0.5 = 0.3.
    EXPECT_FLOAT_EQ(s.blob->material()->color().a, 0.3f);

    // A character whose up lies in the stairs' slope: the ray runs along the plane, the shadow stays at
    // the feet.
    s.character->transform()->SetRotation(navtest::UpToRight());
    s.character->Place(stairs, stairs, 0.0f, false);
    // Guards the case itself: unless the plane's normal is at right angles to the character's up,
    // the ray would meet the plane and the check below would test the ordinary path.
    ASSERT_NEAR(Vector3::Dot(s.shadow->GetShadowPlane().normal, s.character->transform()->up()), 0.0f, 1e-5f);
    s.Feet({4.1f, 0.7f, 0.0f}, {4.3f, 0.7f, 0.2f});
    s.scene.world.Step();
    // With no meeting point the midpoint of the feet, (4.2, 0.7, 0.1), is used as it is, and the
    // push toward the camera still applies.
    ExpectNear(blob->position(), Vector3(4.2f, 0.7f, 0.1f) + s.TowardCamera(0.001f));
}

TEST(CharacterShadow, MissingPartsDoNothing) {
    ShadowScene s;
    NavFace* flat = s.scene.Flat({0, 0, 0});
    s.character->Place(flat, flat, 0.0f, false);
    // A place the shadow would never choose, so any placing at all shows up as a change.
    s.blob->transform()->SetPosition({9, 9, 9});
    s.shadow->leftFoot = nullptr;
    s.scene.world.Step();
    ExpectNear(s.blob->transform()->position(), Vector3(9, 9, 9));
    // Each part is put back before the next is taken away, so one reference is missing at a time.
    s.shadow->leftFoot = s.left;
    s.shadow->characterLocomotion = nullptr;
    s.scene.world.Step();
    ExpectNear(s.blob->transform()->position(), Vector3(9, 9, 9));
    // Without a character there is no step to fade by, and the strength falls back to full.
    EXPECT_FLOAT_EQ(s.shadow->GetStrength(), 1.0f);
    s.shadow->characterLocomotion = s.character;
    s.shadow->shadowMesh = nullptr;
    // There is no blob left to look at, so this step only has to run through.
    s.scene.world.Step();
}

TEST(CharacterShadow, FollowsTheWalkerInTheFrameItIsPlaced) {
    // The shadow's late step runs after the walking locomotion's, which places the character (and its
    // feet) for this frame: the blob never trails a frame behind.
    walktest::WalkScene scene;
    SubtractedCharacterLocomotion* walker = scene.MakeWalker("Walker", {0, 0, 0});
    engine::GameObject* object = walker->gameObject();
    engine::Transform* left = scene.world.Create("Left Foot", object)->transform();
    engine::Transform* right = scene.world.Create("Right Foot", object)->transform();
    // The feet sit evenly to either side, so their midpoint has the same x as the walker.
    left->SetLocalPosition({-0.1f, 0, 0});
    right->SetLocalPosition({0.1f, 0, 0});
    auto* blob = scene.world.Create("Blob")->AddComponent<engine::MeshRenderer>();
    auto* shadow = object->AddComponent<CharacterShadow>();
    shadow->characterLocomotion = walker;
    shadow->leftFoot = left;
    shadow->rightFoot = right;
    shadow->shadowMesh = blob;
    std::vector<NavFace*> row = scene.Row(3);
    scene.Relink();
    scene.world.Step();
    walker->QueuePath(walktest::WalkScene::Along(row));
    for (int frame = 0; frame < 20; ++frame) {
        scene.world.Step();
        // Read after the step, so these are the feet as placed in this very frame. A shadow that
        // ran before the walker would show the previous midpoint.
        const Vector3 feet = (left->position() + right->position()) * 0.5f;
        // Only x is compared, as the walk goes that way. The other axes also carry the drop to the
        // plane and the push toward the camera.
        EXPECT_NEAR(blob->transform()->position().x, feet.x, 1e-4f) << "frame " << frame;
    }
    // Without this the loop would also pass for a walker that never left its place, where trailing
    // by a frame cannot be seen.
    EXPECT_GT(walker->transform()->position().x, 0.1f) << "the walker moved";
}

// ---- Head ------------------------------------------------------------------------------------------

TEST(HeadInterpolation, StraightensAHeadLookingAheadAndSmoothsTowardTheAnimatedPoseOtherwise) {
    struct Case {
        const char* name;
        Quaternion animated;
        float headScale;
        Quaternion target;
    };
    const Quaternion roll = Quaternion::AngleAxis(30.0f, Vector3::forward);
    // This yaw and the next bracket the limit for looking ahead, which lies somewhere between 55°
    // and 65°.
    const Quaternion yaw55 = Quaternion::AngleAxis(55.0f, Vector3::up);
    const Quaternion yaw65 = Quaternion::AngleAxis(65.0f, Vector3::up);
    // The target is what smoothing heads for, not what a frame shows. Straightening removes the
    // roll but keeps the yaw, so the second case aims at yaw55 alone, while the last two aim at
    // the animated pose unchanged.
    const Case cases[] = {
        {"rolled, looking ahead: straightened to the rest up", roll, 1.0f, Quaternion::identity},
        {"turned 55° and rolled, still ahead: straightened, without the roll", yaw55 * roll, 1.0f, yaw55},
        {"turned 65°, too far round: the animated pose", yaw65, 1.0f, yaw65},
        {"scaled so the look point is 20 away: the animated pose", roll, 2.0f, roll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, since the smoothing carries its last result from frame to
        // frame.
        testkit::TestWorld world;
        engine::GameObject* character = world.Create("Character");
        engine::Transform* head = world.Create("Head", character)->transform();
        head->SetLocalPosition({0, 1.5f, 0});
        auto* smoothing = character->AddComponent<HeadInterpolation>();
        smoothing->headBone = head;
        smoothing->Awake();  // the set-up step, with the bone now set
        // The rest up is the negated right of the head as it stands during set-up. The bone must
        // therefore still be unturned here; posing it earlier would change the up that heads are
        // straightened to.
        ExpectNear(smoothing->headUp, Vector3(-1, 0, 0));
        head->SetLocalScale(Vector3::one * c.headScale);
        // Each frame moves 10 × 1/60 of the way from the last frame's result, not from the bone.
        Quaternion expected = Quaternion::identity;
        for (int frame = 0; frame < 3; ++frame) {
            head->SetRotation(c.animated);  // what the animator poses before the late step
            world.Step();
            // The running value mirrors the component's own state. For the 30° roll target the
            // first frame covers a sixth, about 5°, and the second a sixth of the remaining 25°,
            // reaching about 9°. Starting from the bone instead would begin at the animated pose
            // each frame.
            expected = Quaternion::Lerp(expected, c.target, 10.0f / 60.0f);
            EXPECT_LT(Quaternion::Angle(head->rotation(), expected), 0.2f) << "frame " << frame;
            // The stored direction must equal the result written to the bone, because the animator
            // overwrites the bone before the next late step.
            EXPECT_LT(Quaternion::Angle(smoothing->prevLookDir, expected), 0.2f);
        }
    }
}

// ---- Crying ----------------------------------------------------------------------------------------

/// A parent and its child, the child's crying clips 100 s long so they play until ended by hand.
struct CryScene {
    testkit::TestWorld world;
    MotherChildCharacter* parent = nullptr;
    CryingSystem* crying = nullptr;
    std::vector<engine::AudioSource*> clips;
    std::vector<engine::AudioClip*> assets;

    // The default frame of 0.25 s is exact in binary, so twelve frames add up to exactly 3 s and
    // tests can stand right on the limit.
    explicit CryScene(int clipCount, float frameTime = 0.25f) : world(frameTime) {
        RegisterLogicTypes();
        RegisterCharactersTypes();
        // A fixed seed makes the drawn pauses and clips the same on each run.
        engine::Random::InitState(7);
        parent = world.Create("Mother")->AddComponent<MotherChildCharacter>();
        engine::GameObject* child = world.Create("Child");
        crying = child->AddComponent<CryingSystem>();
        crying->parent = parent;
        for (int i = 0; i < clipCount; ++i) {
            auto* asset = engine::Object::Create<engine::AudioClip>();
            asset->name = "cry" + std::to_string(i);
            asset->length = 100.0f;
            assets.push_back(asset);
            auto* source = child->AddComponent<engine::AudioSource>();
            source->clip = asset;
            clips.push_back(source);
            // Both lists are filled in step, so an index reported by Plays is also the index in
            // cryClips.
            crying->cryClips.emplace_back(source);
        }
        // The call log is shared by all sources, so it is emptied to keep earlier calls out of the
        // first count.
        engine::AudioSource::ClearCallLog();
    }
    // The assets are destroyed by hand, while the world and the sources that use them still exist.
    ~CryScene() {
        for (engine::AudioClip* asset : assets) engine::Object::DestroyImmediate(asset);
    }
    // The parent is left where it was created, so moving the child along x alone sets the
    // separation.
    void Apart(float distance) { crying->transform()->SetPosition({distance, 0, 0}); }
    /// Plays logged since the last call, as clip indices.
    std::vector<int> Plays() {
        std::vector<int> out;
        for (const engine::AudioSourceCall& call : engine::AudioSource::CallLog())
            if (call.kind == engine::AudioSourceCallKind::Play)
                for (std::size_t i = 0; i < clips.size(); ++i)
                    if (call.source.Get() == clips[i]) out.push_back(static_cast<int>(i));
        // Reading empties the log. A second call in the same frame finds nothing, so keep the
        // result if it is needed twice.
        engine::AudioSource::ClearCallLog();
        return out;
    }
    // Gives the first playing source in list order, which is enough while one cry plays at a time.
    engine::AudioSource* Playing() const {
        for (engine::AudioSource* clip : clips)
            if (clip->isPlaying()) return clip;
        return nullptr;
    }
};

TEST(CryingSystem, StartsThreeSecondsAfterTheChildIsMoreThanThreeUnitsAway) {
    // The limit is strict: at exactly 3 the child counts as near and stays quiet, however long it
    // waits.
    for (const float distance : {3.0f, 3.01f}) {
        SCOPED_TRACE(distance);
        CryScene s(1);
        s.Apart(distance);
        for (int frame = 1; frame <= 12; ++frame) s.world.Step();  // 3 s exactly: not yet
        EXPECT_TRUE(s.Plays().empty());
        // The thirteenth frame brings the time to 3.25 s, the first value above 3.
        s.world.Step();
        EXPECT_EQ(s.Plays(), (distance > 3.0f ? std::vector<int>{0} : std::vector<int>{}));
        if (distance > 3.0f) {
            // The volume rises over 30 s counted from the 3 s mark, so 0.25 s into it the volume
            // is 0.25 / 30.
            EXPECT_NEAR(s.clips[0]->volume, 0.25f / 30.0f, 1e-6f);
        }
    }
}

TEST(CryingSystem, OnlyTimeWithoutACryCountsAndLouderCriesComeCloserTogether) {
    // A power of two, so summing frames adds no rounding error to the times compared below.
    const float dt = 1.0f / 64.0f;
    CryScene s(2, dt);
    s.Apart(5.0f);
    float lastCry = -1.0f;
    int cries = 0;
    // Bounded by the time without a cry, which stands still while a clip plays. Each pass that
    // hears a cry must therefore end it, or the loop would never finish.
    while (s.crying->cryTime() < 40.0f) {
        s.world.Step();
        if (s.Plays().empty()) continue;
        ++cries;
        const float at = s.crying->cryTime();
        const float t = std::min(1.0f, (at - 3.0f) / 30.0f);
        EXPECT_NEAR(s.Playing()->volume, t, 1e-4f) << "the volume curve over 30 s of time without a cry";
        if (lastCry >= 0.0f) {
            // The pause was drawn at the previous cry, from the curves at its point.
            const float pause = at - lastCry;
            const float drawnAt = std::min(1.0f, (lastCry - 3.0f) / 30.0f);
            // Halfway up the curve, at 0.5, the average is 2.6 s and the spread 1.05 s, which
            // allows pauses from 1.55 to 3.65 s.
            const float average = 5.0f + (0.2f - 5.0f) * drawnAt;
            const float spread = 2.0f + (0.1f - 2.0f) * drawnAt;
            // One frame of slack on either side, since a cry can start only on a frame.
            EXPECT_LE(pause, average + spread + dt) << "at " << at;
            EXPECT_GE(pause, average - spread - dt) << "at " << at;
            if (drawnAt >= 1.0f) {
                // From 33 s on both curves are at their end, so the pause is 0.2 s give or take
                // 0.1.
                EXPECT_LE(pause, 0.3f + dt);
                EXPECT_GE(pause, 0.1f - dt);
            }
        } else {
            // The first cry plays on: its time does not count.
            for (int frame = 0; frame < 20; ++frame) s.world.Step();
            EXPECT_FLOAT_EQ(s.crying->cryTime(), at);
        }
        lastCry = at;
        // Lets the clock run again; the clips are far too long to end by themselves.
        s.Playing()->EndPlayback();
    }
    EXPECT_GT(cries, 30) << "cries every 0.2 s once at full volume";
}

TEST(CryingSystem, ComingBackNearStopsTheCryAtOnceAndResetsOnlyOnceNothingPlays) {
    CryScene s(1);
    s.Apart(4.0f);
    // Thirteen frames of 0.25 s, the first count that passes 3 s.
    for (int frame = 0; frame < 13; ++frame) s.world.Step();
    ASSERT_EQ(s.Plays(), std::vector<int>{0});
    const float cryTime = s.crying->cryTime();
    s.Apart(2.0f);
    s.world.Step();
    EXPECT_FALSE(s.clips[0]->isPlaying());
    // Stopping and resetting take two frames: the step that finds a clip playing only stops it,
    // and the next one, finding silence, clears the time, volume and pause.
    EXPECT_FLOAT_EQ(s.crying->cryTime(), cryTime) << "not while the cry was still playing";
    s.world.Step();
    EXPECT_FLOAT_EQ(s.crying->cryTime(), 0.0f);
    EXPECT_FLOAT_EQ(s.crying->cryVolume(), 0.0f);
    EXPECT_FLOAT_EQ(s.crying->timeToNextCry(), 0.0f);
    // Away again: another 3 s before the next cry.
    s.Apart(4.0f);
    // Twelve frames are exactly 3 s again, which shows that the count restarted from zero and not
    // from the earlier cry time.
    for (int frame = 0; frame < 12; ++frame) s.world.Step();
    EXPECT_TRUE(s.Plays().empty());
    s.world.Step();
    EXPECT_EQ(s.Plays(), std::vector<int>{0});
}

TEST(CryingSystem, TheLastClipPlaysOnlyAsTheFollowerOfARepeatOfTheOneBeforeIt) {
    for (const int count : {2, 3}) {
        SCOPED_TRACE(count);
        CryScene s(count, 1.0f / 16.0f);
        s.Apart(5.0f);
        std::vector<int> order;
        // Sixty seconds at 16 frames a second, long enough to reach the short pauses and collect
        // many cries.
        for (int frame = 0; frame < 16 * 60; ++frame) {
            s.world.Step();
            for (int played : s.Plays()) order.push_back(played);
            // Ended in the frame it starts, so that nearly all the run is silence that counts
            // toward the next cry.
            if (engine::AudioSource* playing = s.Playing()) playing->EndPlayback();
        }
        ASSERT_GT(order.size(), 20u);
        EXPECT_EQ(order.front(), 0);
        for (std::size_t i = 1; i < order.size(); ++i) {
            EXPECT_NE(order[i], order[i - 1]) << "a clip never repeats at once";
            // With two clips the rules leave strict alternation, 0, 1, 0, 1. With three, clip 2
            // can follow only clip 1, so 0 must be followed by 1.
            if (order[i] == count - 1) {
                EXPECT_EQ(order[i - 1], count - 2) << "cry " << i;
            }
        }
    }
}

TEST(CryingSystem, WithoutClipsOrAParentTheChildStaysQuiet) {
    CryScene none(0);
    none.Apart(5.0f);
    // Forty frames are 10 s, well past the first cry of a child that has a clip and a parent.
    for (int frame = 0; frame < 40; ++frame) none.world.Step();
    EXPECT_EQ(none.crying->currentCryClip.Get(), nullptr);

    CryScene orphan(1);
    // The fixture has already bound the parent, so it is taken away again before the first step.
    orphan.crying->parent = nullptr;
    orphan.Apart(5.0f);
    for (int frame = 0; frame < 40; ++frame) orphan.world.Step();
    EXPECT_TRUE(orphan.Plays().empty());
}

// ---- Scaler and teleporter -------------------------------------------------------------------------

TEST(NavFaceCharacterScaler, ScalesOnlyWhileTheCharacterStandsOnTheHoldersFace) {
    walktest::WalkScene scene;
    engine::GameObject* holderObject = scene.world.Create("Holder");
    // Kept inactive while it is scaled and given its component, so the holder first becomes active
    // with its final scale.
    holderObject->SetActive(false);
    holderObject->transform()->SetLocalScale({0.5f, 2.0f, 2.0f});
    auto* holder = holderObject->AddComponent<NavFaceHolder>();
    holderObject->SetActive(true);
    NavFace* elsewhere = scene.Flat({3, 0, 0});
    auto* character = scene.world.Create("Character")->AddComponent<testkit::TestLocomotion>();
    auto* scaler = character->gameObject()->AddComponent<NavFaceCharacterScaler>();
    scaler->character = character;
    scaler->navFaceHolder = holder;
    ASSERT_NE(holder->navFace(), nullptr);

    character->Place(elsewhere, elsewhere, 0.0f, false);
    scene.world.Step();
    ExpectNear(character->transform()->localScale(), Vector3::one);
    character->Place(holder->navFace(), holder->navFace(), 0.0f, false);
    scene.world.Step();
    // The holder's scale is uneven, (0.5, 2, 2), yet the character gets an even 0.5, so it is not
    // stretched.
    ExpectNear(character->transform()->localScale(), Vector3::one * 0.5f);
    // Off the face again, the last scale stays whatever the holder does.
    character->Place(elsewhere, elsewhere, 0.0f, false);
    // A scale the character must not pick up, as it has already left the face.
    holderObject->transform()->SetLocalScale(Vector3::one * 3.0f);
    scene.world.Step();
    ExpectNear(character->transform()->localScale(), Vector3::one * 0.5f);

    scaler->navFaceHolder = nullptr;
    // With no holder the step only has to run through.
    scene.world.Step();
}

TEST(CharacterTeleporter, TeleportsTheDefaultOrAFoundCharacterToTheFaceNearestIt) {
    walktest::WalkScene scene;
    auto* input = scene.world.Spawn<NavInput>("Nav Input");
    auto* hero = scene.world.Create("Hero")->AddComponent<RecordingCharacter>();
    engine::GameObject* group = scene.world.Create("Group");
    auto* follower = scene.world.Create("Follower", group)->AddComponent<RecordingCharacter>();
    std::vector<NavFace*> row = scene.Row(4);
    scene.Relink();
    auto* teleporter = scene.world.Create("Marker")->AddComponent<CharacterTeleporter>();
    // Nearest to the third face, index 2, but not exactly on it, so the marker has to search for
    // the closest face.
    teleporter->transform()->SetPosition({2.2f, 0, 0.1f});
    scene.world.Step();

    input->defaultCharacter = hero;
    teleporter->Teleport();
    EXPECT_EQ(hero->teleportedTo, std::vector<NavFace*>{row[2]});
    // The group has no character of its own; the one on its child is found.
    teleporter->TeleportCharacter(group);
    EXPECT_EQ(follower->teleportedTo, std::vector<NavFace*>{row[2]});
    teleporter->TeleportCharacter(scene.world.Create("Nobody"));
    // An object without a character is passed over, and the call does not fall back to the default
    // one, so the total stays at two.
    EXPECT_EQ(hero->teleportedTo.size() + follower->teleportedTo.size(), 2u);

    // Scene logic reaches both by name.
    const engine::TypeInfo* type = engine::TypeRegistry::Find("CharacterTeleporter");
    ASSERT_NE(type, nullptr);
    for (const char* method : {"Teleport", "TeleportCharacter"}) {
        bool found = false;
        // Looks through the methods visible under the default binding flags, so both must be
        // registered in a way those flags include.
        for (const engine::MethodInfo* info : type->Methods(engine::BindingFlags::Default))
            found = found || info->Name() == method;
        EXPECT_TRUE(found) << method;
    }
}

}  // namespace
