/*
 * Checks a controller that lays out a ring of chunks in nested slots, makes one chunk current and
 * keeps the faces of that chunk and its two neighbours registered with navigation. ZoomScene
 * builds the ring and runs the controller's start step. A test then starts a zoom, cycling or a
 * change of chunks, and Run steps the returned routine once per frame until it ends. Chunk indices
 * wrap round the ring, and slot 1 belongs to the current chunk. Several tests set the static
 * replay flag, under which routines finish in their first step, and put it back themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "game/characters/ai_character.h"
#include "game/characters/register_characters_types.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/flow/boot/game_start.h"
#include "game/logic/pride_chunk.h"
#include "game/logic/register_logic_types.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/register_camera_types.h"
#include "game/world/camera/zoom_controller.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_service.h"
#include "game/world/nav/register_nav_types.h"
#include "testkit/game/camera_rig.h"
#include "testkit/game/test_locomotion.h"
#include "testkit/test_world.h"

namespace nestedzoom {

using engine::Vector3;

/// Exact in binary, so step counts of timed routines do not hinge on rounding.
constexpr float kFrame = 0.125f;
// Size of the outer camera at rest; the layout gives the inner camera ten times this, 50.
constexpr float kOuterSize = 5.0f;

/// A ring of chunks, each a root with a PrideChunk and one walkable face holder, under a controller
/// whose start step has run.
struct ZoomScene {
    testkit::TestWorld world{kFrame};
    NavService* service = nullptr;
    ZoomController* zoom = nullptr;
    engine::Camera* outer = nullptr;
    engine::Camera* inner = nullptr;
    // This list and holders grow together in NewChunk, so one index means the same chunk in both.
    // Chunks that a test makes later follow the ring: after a ring of five the next one has index
    // 5.
    std::vector<engine::Transform*> roots;
    std::vector<NavFaceHolder*> holders;

    /// `beforeStart` adds to the scene before the controller's start step.
    ZoomScene(int chunkCount, int startChunk, const std::vector<int>& hiding = {},
              const std::function<void(ZoomScene&)>& beforeStart = {}) {
        RegisterNavTypes();
        RegisterObjectsTypes();
        RegisterCameraTypes();
        RegisterLogicTypes();
        // The navigation service expects a camera rig.
        testkit::BuildCameraRig(world, {.withCamera = false});
        service = world.Spawn<NavService>("Navigation");
        outer = world.Spawn<engine::Camera>("Outer");
        inner = world.Spawn<engine::Camera>("Inner");
        outer->orthographic = inner->orthographic = true;
        outer->orthographicSize = kOuterSize;
        engine::GameObject* controller = world.Create("Zoom");
        // Stays inactive until cameras, ring and extra objects are in place, because the start
        // step lays out the scene from them.
        controller->SetActive(false);
        zoom = controller->AddComponent<ZoomController>();
        zoom->cameraOut = outer;
        zoom->cameraIn = inner;
        zoom->startChunk = startChunk;
        zoom->zoomCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        for (int i = 0; i < chunkCount; ++i) {
            engine::GameObject* root = NewChunk("Chunk " + std::to_string(i));
            root->GetComponent<GameLogic::PrideChunk>()->hideInsideChunks =
                std::find(hiding.begin(), hiding.end(), i) != hiding.end();
            // The ring is filled here and not in NewChunk, so a chunk made later by a test stays
            // outside it until AddChunk or ReplaceChunk puts it in.
            zoom->chunks.emplace_back(root->transform());
        }
        if (beforeStart) beforeStart(*this);
        controller->SetActive(true);
        world.Step();
    }

    engine::GameObject* NewChunk(const std::string& name) {
        engine::GameObject* root = world.Create(name);
        root->AddComponent<GameLogic::PrideChunk>();
        holders.push_back(world.Spawn<NavFaceHolder>("Face", root));
        roots.push_back(root->transform());
        return root;
    }

    bool Registered(int chunk) const {
        // A holder that has no face counts as not registered; otherwise its face is looked up by
        // address.
        const NavFace* face = holders[static_cast<std::size_t>(chunk)]->navFace();
        const auto& faces = service->navFaces();
        return face != nullptr && std::find(faces.begin(), faces.end(), face) != faces.end();
    }
    std::vector<int> RegisteredChunks() const {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(holders.size()); ++i)
            if (Registered(i)) out.push_back(i);
        return out;
    }
    std::vector<int> ActiveChunks() const {
        // Goes by activeSelf, the root's own switch, which is what hiding and replacing chunks
        // change.
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(roots.size()); ++i)
            if (roots[static_cast<std::size_t>(i)]->gameObject()->activeSelf()) out.push_back(i);
        return out;
    }
    void ExpectInSlot(int chunk, int slot) const {
        const engine::Transform* t = roots[static_cast<std::size_t>(chunk)];
        // Position is compared in x and z and scale in x; the height is not checked.
        const Vector3 p = ZoomController::SlotPosition(slot);
        EXPECT_NEAR(t->localPosition().x, p.x, 1e-3f) << "chunk " << chunk;
        EXPECT_NEAR(t->localPosition().z, p.z, 1e-3f) << "chunk " << chunk;
        EXPECT_FLOAT_EQ(t->localScale().x, ZoomController::SlotScale(slot)) << "chunk " << chunk;
    }

    /// Steps the routine by hand, one step per frame, as the scripting node does; `each` sees the
    /// controller after every step. Returns the frames it took.
    template <class F>
    int Run(engine::Routine routine, F each) {
        // Counts the frames between steps, so a routine that ends in its first step takes 0.
        int frames = 0;
        while (routine.MoveNext()) {
            each();
            world.Step();
            ++frames;
        }
        // The step that ended the routine has not been shown to the callback yet; without this
        // call the final state would be missed.
        each();
        return frames;
    }
    int Run(engine::Routine routine) {
        return Run(std::move(routine), [] {});
    }
};

TEST(NestedZoom, StartStepLaysOutTheRingAroundTheStartChunk) {
    ZoomScene scene(3, 0);
    EXPECT_EQ(scene.zoom->currentChunkId(), 0);
    // The current chunk takes slot 1, the next one inward slot 2 and the one outward slot 0. In a
    // ring of three, chunk 2 comes before chunk 0 and so lands in slot 0.
    scene.ExpectInSlot(0, 1);
    scene.ExpectInSlot(1, 2);
    scene.ExpectInSlot(2, 0);
    // With three chunks every one is current, next or previous.
    EXPECT_EQ(scene.RegisteredChunks(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(scene.inner->orthographicSize, kOuterSize * 10.0f);
}

TEST(NestedZoom, WalkersJumpWithTheirFacesAfterEveryReLayout) {
    SubtractedCharacterLocomotion* walker = nullptr;
    testkit::TestLocomotion* other = nullptr;
    // The characters are made before the start step, because that step collects the walkers and
    // settles them on faces.
    ZoomScene scene(3, 0, {}, [&](ZoomScene& s) {
        RegisterCharactersTypes();
        const auto character = [&](const char* name, Vector3 position) {
            engine::GameObject* object = s.world.Create(name);
            object->transform()->SetPosition(position);
            return object->AddComponent<AICharacter>();
        };
        // Standing where chunk 0's face will be laid out; the start step puts it on that face.
        AICharacter* walking = character("Walker", ZoomController::SlotPosition(1));
        walker = walking->gameObject()->AddComponent<SubtractedCharacterLocomotion>();
        walking->baseCharLocomotion = walker;
        AICharacter* placed = character("Other", {});
        other = placed->gameObject()->AddComponent<testkit::TestLocomotion>();
        placed->baseCharLocomotion = other;
    });
    // The SubtractedCharacterLocomotion is collected, and the character with another kind of
    // locomotion is left out.
    ASSERT_EQ(scene.zoom->levelCharacters().size(), 1u);
    EXPECT_EQ(scene.zoom->levelCharacters()[0].Get(), walker);
    const NavFace* face = scene.holders[0]->navFace();
    ASSERT_EQ(walker->currentFace(), face);

    // Shifts the ring one slot outward, which takes chunk 0 from slot 1 to slot 0. No frame runs
    // before the checks, so the call itself must carry the walker along.
    scene.zoom->CycleChunks(-1, true, false);
    // Chunk 0 moved outward; the walker is already on its face, before any late step.
    EXPECT_NEAR(face->worldPosition.x, ZoomController::SlotPosition(0).x, 1e-3f);
    EXPECT_NEAR(walker->transform()->position().x, face->worldPosition.x, 1e-4f);
    EXPECT_NEAR(walker->transform()->position().z, face->worldPosition.z, 1e-4f);
}

TEST(NestedZoom, ZoomInMovesTheRegisteredWindowInward) {
    ZoomScene scene(5, 2);
    // The window is the current chunk with one neighbour on each side: 1 to 3 around chunk 2, and
    // 2 to 4 once chunk 3 is current.
    EXPECT_EQ(scene.RegisteredChunks(), (std::vector<int>{1, 2, 3}));
    scene.Run(scene.zoom->ZoomIn());
    EXPECT_EQ(scene.zoom->currentChunkId(), 3);
    EXPECT_EQ(scene.RegisteredChunks(), (std::vector<int>{2, 3, 4}));
    scene.ExpectInSlot(2, 0);
    scene.ExpectInSlot(3, 1);
    // The outer camera ends at its resting size, from which the next zoom can start.
    EXPECT_FLOAT_EQ(scene.outer->orthographicSize, kOuterSize);
}

TEST(NestedZoom, MultiZoomReLaysOutMidWayWithoutRegistering) {
    struct Case {
        const char* name;
        float duration;
        std::vector<int> currents;  // distinct currents seen, in order
    };
    // A slow zoom passes 1/3 and 2/3 one at a time; a frame that jumps over both moves two chunks at once.
    const Case cases[] = {{"steady", 3.0f, {0, 1, 2, 3}}, {"fast frame", kFrame * 1.4f, {0, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoomScene scene(7, 0);
        const std::vector<bool> startRegistration = scene.zoom->chunkNavEnabled();
        std::vector<int> seen{scene.zoom->currentChunkId()};
        bool registrationHeldMidWay = true;
        scene.Run(scene.zoom->MultiZoomIn(3, c.duration), [&] {
            const int current = scene.zoom->currentChunkId();
            if (current != seen.back()) seen.push_back(current);
            // Chunk 3 is where the zoom ends and registration may change; until then it must equal
            // the one from the start.
            if (current != 3 && scene.zoom->chunkNavEnabled() != startRegistration)
                registrationHeldMidWay = false;
        });
        EXPECT_EQ(seen, c.currents);
        EXPECT_TRUE(registrationHeldMidWay);
        EXPECT_EQ(scene.RegisteredChunks(), (std::vector<int>{2, 3, 4}));
    }
}

TEST(NestedZoom, LiveAndReplayedZoomsLandOnTheSameChunk) {
    struct Landing {
        int current = -1;
        std::vector<int> registered;
        int frames = 0;
    };
    // One world at a time: each run builds its own.
    auto zoomTwo = [](bool zoomIn, bool replay) {
        ZoomScene scene(7, 3);
        // Set after the scene is built, so that the set-up runs live, and put back below because
        // ZoomScene does not do so.
        GameStart::FASTFORWARD = replay;
        Landing landing;
        landing.frames =
            scene.Run(zoomIn ? scene.zoom->MultiZoomIn(2, 1.0f) : scene.zoom->MultiZoomOut(2, 1.0f));
        GameStart::FASTFORWARD = false;
        landing.current = scene.zoom->currentChunkId();
        landing.registered = scene.RegisteredChunks();
        return landing;
    };
    for (const bool zoomIn : {true, false}) {
        SCOPED_TRACE(zoomIn ? "in" : "out");
        const Landing live = zoomTwo(zoomIn, false);
        const Landing replay = zoomTwo(zoomIn, true);
        // A replayed zoom ends in its first step, so no frame is counted, yet it must land where
        // the live one does: from chunk 3, two steps in give 5 and two out give 1.
        EXPECT_EQ(replay.frames, 0);
        EXPECT_GT(live.frames, 1);
        EXPECT_EQ(live.current, zoomIn ? 5 : 1);
        EXPECT_EQ(replay.current, live.current);
        EXPECT_EQ(live.registered, replay.registered);
    }
}

TEST(NestedZoom, HidingChunkSwitchesOffItsInsidesButNotTheTwoOutward) {
    // Chunk 0 is current and hides what lies inside it. In a ring of seven, chunks 6 and 5 are the
    // two outward of it and stay on; 1 to 4 go off.
    ZoomScene scene(7, 0, {0});
    EXPECT_EQ(scene.ActiveChunks(), (std::vector<int>{0, 5, 6}));
    // Chunks switched back on by a re-layout that leaves registration alone keep their registration:
    // chunk 1 (in the window) joins the graph, chunk 4 (outside it) does not.
    scene.zoom->CycleChunks(-2, false, false);
    EXPECT_EQ(scene.ActiveChunks(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(scene.Registered(1));
    EXPECT_FALSE(scene.Registered(4));
    EXPECT_FALSE(scene.Registered(3));
}

TEST(NestedZoom, AddChunkWaitsForItsWindowWhileCycling) {
    ZoomScene scene(3, 1);
    // A frame of 0.125 seconds advances the cycle by 0.125 / 2 = 0.0625, so t = 0.5 is reached
    // after eight frames.
    scene.zoom->cycleDuration = 2.0f;
    // Cycling runs in the world's frames, so it goes on between the steps that Run gives to
    // AddChunk.
    scene.zoom->startCycling = true;
    engine::GameObject* added = scene.NewChunk("Added");
    // Switched off first, so that being active at the end is AddChunk's doing.
    added->SetActive(false);
    float tWhenAdded = -1.0f;
    float tBeforeAdding = -1.0f;
    float lastT = 0.0f;
    scene.Run(scene.zoom->AddChunk(1.5f, 1.9f, added->transform()), [&] {
        // Taken once, when the ring first has four chunks. lastT is updated after this, so it
        // still holds the time seen at the step before.
        if (scene.zoom->chunks.size() == 4 && tWhenAdded < 0.0f) {
            tWhenAdded = scene.zoom->cycleNormalisedTime();
            tBeforeAdding = lastT;
        }
        lastT = scene.zoom->cycleNormalisedTime();
    });
    ASSERT_EQ(scene.zoom->chunks.size(), 4u);
    EXPECT_EQ(scene.zoom->chunks.back().Get(), added->transform());
    EXPECT_TRUE(added->activeSelf());
    // The window held first at t = 0.5; the chunk comes one frame of cycling later.
    EXPECT_FLOAT_EQ(tBeforeAdding, 0.5f);
    EXPECT_FLOAT_EQ(tWhenAdded, 0.5f + kFrame / 2.0f);
    // Outside the window {0, 1, 2}: shown, but not in the graph.
    EXPECT_FALSE(scene.Registered(3));
}

TEST(NestedZoom, ReplaceChunkOutOfRangeLogsAndChangesNothing) {
    // The nearest indices outside a ring of three, one at either end.
    for (const int index : {-1, 3}) {
        ZoomScene scene(3, 0);
        engine::GameObject* replacement = scene.NewChunk("New");
        scene.world.log().ExpectError("Trying to replace chunk that is out-of-range. Index: " +
                                      std::to_string(index) + " ; Transform: New");
        scene.Run(scene.zoom->ReplaceChunk(index, replacement->transform()));
        ASSERT_EQ(scene.zoom->chunks.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(scene.zoom->chunks[static_cast<std::size_t>(i)].Get(),
                      scene.roots[static_cast<std::size_t>(i)]);
        // Index 3 is the replacement, which keeps its active state, and no chunk of the ring was
        // switched off for it.
        EXPECT_EQ(scene.ActiveChunks(), (std::vector<int>{0, 1, 2, 3}));
    }
}

TEST(NestedZoom, ReplaceChunkTakesTheSlotAndCollectsInactiveParts) {
    ZoomScene scene(5, 0);
    engine::GameObject* replacement = scene.NewChunk("New");
    NavFaceHolder* laterFace = scene.holders.back();
    // Switched off before the replacement, so the controller has to find the holder although it is
    // inactive.
    laterFace->gameObject()->SetActive(false);
    scene.Run(scene.zoom->ReplaceChunk(2, replacement->transform()));
    EXPECT_FALSE(scene.roots[2]->gameObject()->activeSelf());
    // List index 5 is the replacement, now at ring index 2. That is two inward of the current
    // chunk 0, so its slot is 1 + 2 = 3.
    scene.ExpectInSlot(5, 3);
    // Index 2 is outside the window {4, 0, 1}: a face switched on later registers itself, and the
    // controller must still know it to take it out again.
    laterFace->gameObject()->SetActive(true);
    scene.Run(scene.zoom->UpdateChunks(true));
    EXPECT_FALSE(scene.Registered(5));
}

TEST(NestedZoom, FinalCycleOutStepsOutThenGrowsTheInnerCameraAndHides) {
    ZoomScene scene(5, 0);
    FinalCycleOutParameters parameters;
    // Counts the steps outward after the one at set-up: from chunk 0 the set-up goes to 4, and two
    // more steps to 3 and 2.
    parameters.indexOfEndChunk = 2;
    parameters.maxSpeed = 1.0f;
    // A constant curve with a top speed of 1 gives one step per second, which is eight frames.
    parameters.speedCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    parameters.speedCurveDuration = 1.0f;
    // 5 * 10 * 500 = 25000, five hundred times the inner camera's size in the start layout.
    parameters.sizeToRemoveChunks = kOuterSize * 10.0f * 500.0f;
    std::vector<int> currents{scene.zoom->currentChunkId()};
    std::vector<std::vector<int>> activeSets;
    float lastInner = 0.0f;
    bool innerNeverShrank = true;
    bool endedBefore = false;
    scene.Run(scene.zoom->FinalCycleOut(parameters), [&] {
        if (scene.zoom->currentChunkId() != currents.back()) currents.push_back(scene.zoom->currentChunkId());
        const std::vector<int> active = scene.ActiveChunks();
        // Stores a set when it differs from the last one, so the list holds changes, not frames.
        if (activeSets.empty() || activeSets.back() != active) activeSets.push_back(active);
        // Once at the end chunk the inner camera only grows: the step into it is the last jump of the view.
        const bool ended = currents.size() == 4;
        // Sizes are compared when this step and the one before both lie after the last change of
        // chunk, because that change itself makes the inner size jump.
        if (ended && endedBefore && scene.inner->orthographicSize < lastInner - 1e-3f)
            innerNeverShrank = false;
        endedBefore = ended;
        lastInner = scene.inner->orthographicSize;
    });
    // One step outward at set-up, then one per second until two steps were taken.
    EXPECT_EQ(currents, (std::vector<int>{0, 4, 3, 2}));
    EXPECT_TRUE(innerNeverShrank);
    EXPECT_GT(scene.inner->orthographicSize, parameters.sizeToRemoveChunks);
    // Outward chunks go one per step, then everything but the end chunk.
    ASSERT_GE(activeSets.size(), 3u);
    EXPECT_EQ(activeSets.back(), (std::vector<int>{2}));
    // Compares the last set before the final clearing with the one before it, which had one chunk
    // more.
    EXPECT_EQ(activeSets[activeSets.size() - 2].size(), activeSets[activeSets.size() - 3].size() - 1);
}

TEST(NestedZoom, CyclingStepsOncePerCycleDurationAndStopsOnTheStopChunk) {
    for (const bool zoomIn : {true, false}) {
        SCOPED_TRACE(zoomIn ? "in" : "out");
        ZoomScene scene(7, 3);
        scene.zoom->cycleDuration = 1.0f;
        // This routine ends without waiting for the cycling, which then goes on in the world's
        // frames counted below.
        scene.Run(scene.zoom->StartCycling(zoomIn, engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)));
        std::vector<int> stepFrames;
        int current = scene.zoom->currentChunkId();
        // Three cycles of eight frames and one frame more, so a step that came late would show.
        for (int frame = 1; frame <= 25; ++frame) {
            scene.world.Step();
            if (scene.zoom->currentChunkId() != current) stepFrames.push_back(frame);
            current = scene.zoom->currentChunkId();
        }
        // Zooming out steps in its first frame, which already counts towards the next chunk; after that,
        // in both directions, once per second (8 frames): the frame time is taken off once per frame.
        EXPECT_EQ(stepFrames, zoomIn ? (std::vector<int>{8, 16, 24}) : (std::vector<int>{1, 8, 16, 24}));

        // Two chunks further in the direction of travel. Zooming in has reached chunk 6 by now,
        // and WrapIndex turns 8 into 1; zooming out has also reached 6, which gives 4.
        const int stop = scene.zoom->WrapIndex(current + (zoomIn ? 2 : -2));
        const int frames = scene.Run(scene.zoom->StopCycling(stop));
        EXPECT_FALSE(scene.zoom->isCycling());
        EXPECT_EQ(scene.zoom->currentChunkId(), stop);
        // Two steps of eight frames each, and one frame for the routine to end.
        EXPECT_LE(frames, 17);
        EXPECT_FLOAT_EQ(scene.outer->orthographicSize, kOuterSize);
        EXPECT_TRUE(scene.Registered(stop));
        EXPECT_TRUE(scene.Registered(scene.zoom->WrapIndex(stop + 1)));
        EXPECT_TRUE(scene.Registered(scene.zoom->WrapIndex(stop - 1)));
        EXPECT_EQ(scene.RegisteredChunks().size(), 3u);
    }
}

TEST(NestedZoom, ZoomStartedDuringAnotherIsIgnored) {
    ZoomScene scene(7, 0);
    engine::Routine first = scene.zoom->ZoomIn();
    // The first step claims the controller, and the claim lasts until the routine ends.
    ASSERT_TRUE(first.MoveNext());
    scene.world.log().ExpectError("a zoom was started while another zoom runs");
    engine::Routine second = scene.zoom->ZoomIn();
    // The refused zoom ends in its first step without moving the ring, so the current chunk ends
    // at 1 and not at 2.
    EXPECT_FALSE(second.MoveNext());
    while (first.MoveNext()) scene.world.Step();
    EXPECT_EQ(scene.zoom->currentChunkId(), 1);
    // The first zoom's end frees the controller for the next.
    scene.Run(scene.zoom->ZoomIn());
    EXPECT_EQ(scene.zoom->currentChunkId(), 2);
}

TEST(NestedZoom, ScriptedRoutinesFinishInTheirFirstStepUnderReplay) {
    struct Case {
        const char* name;
        // Gets the scene so that a case can prepare it before making its routine.
        std::function<engine::Routine(ZoomScene&)> start;
        int current;  // after the step; -1 when unchanged
    };
    FinalCycleOutParameters finale;
    // One step at set-up and one more, so from chunk 2 the finale goes to 1 and ends on 0.
    finale.indexOfEndChunk = 1;
    finale.maxSpeed = 1.0f;
    finale.speedCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    const Case cases[] = {
        {"ZoomIn", [](ZoomScene& s) { return s.zoom->ZoomIn(); }, 3},
        {"ZoomOut", [](ZoomScene& s) { return s.zoom->ZoomOut(); }, 1},
        {"AddChunk",
         [](ZoomScene& s) { return s.zoom->AddChunk(9.0f, 9.5f, s.NewChunk("Added")->transform()); }, -1},
        {"FinalCycleOut", [&](ZoomScene& s) { return s.zoom->FinalCycleOut(finale); }, 0},
        {"StopCycling",
         [](ZoomScene& s) {
             // Cycling has to be under way before it can be stopped, so a frame runs with the flag
             // set.
             s.zoom->startCycling = true;
             s.world.Step();
             return s.zoom->StopCycling(4);
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoomScene scene(5, 2);
        // Set after the scene is built and before start, so it also holds during the frame that
        // the StopCycling case runs.
        GameStart::FASTFORWARD = true;
        engine::Routine routine = c.start(scene);
        const bool more = routine.MoveNext();
        GameStart::FASTFORWARD = false;
        EXPECT_FALSE(more);
        EXPECT_EQ(scene.zoom->currentChunkId(), c.current < 0 ? 2 : c.current);
    }
}

TEST(NestedZoom, OperationsAreNamedForSceneLogic) {
    testkit::TestWorld world;
    RegisterCameraTypes();
    RegisterLogicTypes();
    const engine::TypeInfo* type = engine::TypeRegistry::Find("ZoomController");
    ASSERT_NE(type, nullptr);
    // Scene logic finds the methods by these strings, so one left out of the registration fails
    // here.
    for (const char* method :
         {"ZoomIn", "ZoomOut", "MultiZoomIn", "MultiZoomOut", "CommonZoom", "StartCycling", "StopCycling",
          "UpdateChunks", "AddChunk", "ReplaceChunk", "FinalCycleOut", "CycleChunks", "NestChunks",
          "LayoutChunks", "WrapIndex", "UpdateCameraSizes"})
        EXPECT_NE(type->FindMethod(method), nullptr) << method;
    EXPECT_NE(engine::TypeRegistry::Find("FinalCycleOutParameters"), nullptr);
    EXPECT_NE(engine::TypeRegistry::Find("GameLogic.PrideChunk"), nullptr);
}

TEST(NestedZoom, RingsOfNoneOrMoreThanSevenChunksAreRefused) {
    // Rings of one to seven chunks are accepted, so these are the nearest counts outside.
    for (const int count : {0, 8}) {
        testkit::TestWorld world{kFrame};
        RegisterCameraTypes();
        RegisterLogicTypes();
        ZoomController* zoom = world.Spawn<ZoomController>("Zoom");
        for (int i = 0; i < count; ++i) {
            engine::GameObject* root = world.Create("Chunk");
            root->AddComponent<GameLogic::PrideChunk>();
            zoom->chunks.emplace_back(root->transform());
        }
        world.log().ExpectError("chunks; it needs 1 to 7");
        world.log().ExpectError("no outer camera");
        // The start step runs in this frame and reports both the ring and the outer camera, which
        // was not set.
        world.Step();
        world.log().ExpectError("chunks; it needs 1 to 7");
        engine::Routine zoomIn = zoom->ZoomIn();
        // The zoom checks the ring again and ends in its first step.
        EXPECT_FALSE(zoomIn.MoveNext());
        // An empty ring gives 0, since a remainder by a count of zero is undefined. With eight
        // chunks 5 is in range and comes back unchanged.
        EXPECT_EQ(zoom->WrapIndex(5), count == 0 ? 0 : 5);
    }
}

}  // namespace nestedzoom
