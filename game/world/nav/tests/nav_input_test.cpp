/*
 * Drives tap navigation and its ping through small scenes built in code, then reads what recording
 * characters were told to do. A typical test adds faces, settles the world, projects a face to the
 * screen and taps there; the input first gathers candidate faces for that point and then picks one
 * when the tap arrives. That order matters, because the pick works on the list gathered before it.
 * One test checks the pick against a plain brute-force version on random graphs. Platform,
 * pointer, debug switches and recorded gizmos are process-wide state, so tests that change them
 * mostly put them back.
 */
#include "game/world/nav/nav_input.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/character_locomotion_util.h"
#include "game/characters/loco_step.h"
#include "game/devtools/debug_settings.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/input/i_nav_input.h"
#include "game/mechanisms/objects/door.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/world/camera/camera_service.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/interdimensional_nav_indicator.h"
#include "game/world/nav/nav_indicator.h"
#include "game/world/nav/register_nav_types.h"
#include "platform/audio/sound_engine.h"
#include "testkit/game/nav_test_scene.h"
#include "testkit/game/random_nav_graph.h"
#include "testkit/game/recording_character.h"

using namespace navtest;

namespace {

using Faces = std::vector<NavFace*>;

/// The three-quarter view from ten units back, a tap input and one walker standing where the test puts it.
struct TapScene : NavScene {
    NavInput* input = nullptr;
    // Stays null when the scene is built without a path finder, so a test that asks for that must
    // not use it.
    AStarPathfinder* astar = nullptr;
    RecordingCharacter* walker = nullptr;
    BaseCharacterLocomotion* locomotion = nullptr;

    // The camera sits at the view direction times minus ten, so it looks at the origin whatever
    // the rotation: faces near the origin are in view for both the slanted and the top view. The
    // nav and object types are registered before anything is spawned.
    explicit TapScene(bool withPathFinder = true, Quaternion view = IsoView())
        : NavScene(view, view * Vector3::forward * -10.0f) {
        RegisterNavTypes();
        RegisterObjectsTypes();
        if (withPathFinder) astar = world.Spawn<AStarPathfinder>("Path Finder");
        input = world.Spawn<NavInput>("Nav Input");
        engine::GameObject* character = world.Create("Walker");
        walker = character->AddComponent<RecordingCharacter>();
        locomotion = character->AddComponent<BaseCharacterLocomotion>();
        // The mask is what path searches are given for this walker, so it decides which links it
        // may use. The random test replaces it with a mask per walker.
        locomotion->navPermissions = 1;
        // The character is tied to its locomotion by hand, as adding both components to one object
        // is not relied on to do it. The input needs this link to learn which face the walker is
        // on.
        walker->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(locomotion);
        input->RegisterCharacterForInput(walker);
    }

    void StandOn(NavFace* face) {
        // A step with a start face and no target, at progress 0, describes a character at rest.
        // The walker's current face is then the given one, which is where reachability is measured
        // from.
        locomotion->currentStep()->SetStep(face, nullptr, nullptr, nullptr, 0.0f, 0.5f);
    }

    /// Refreshes screen vectors and links, as the first frames do.
    void Settle() {
        // Call this after the faces are added, so that the step and the links cover them. The
        // world steps first and the links are made from the state it leaves.
        world.Step();
        Relink();
    }

    Vector3 ScreenOf(const NavFace* face) const {
        Vector3 screen = camera->WorldToScreenPoint(face->worldPosition);
        // Projection puts the depth in z. A tap is a flat point, so the depth is dropped before
        // the point is compared or shifted.
        screen.z = 0.0f;
        return screen;
    }

    // Plays both halves of a touch: candidates are gathered as when the finger goes down, then the
    // tap is delivered. It goes through the interface's current input, so it also checks that the
    // scene's input is the one in charge. A failed ASSERT leaves this helper and not the calling
    // test, whose own checks still run.
    void TapAt(Vector3 screen) {
        INavInput* current = INavInput::Current();
        ASSERT_EQ(current, input);
        current->PopulateCandidateFacesForTapPosition(screen);
        GameTouch tap;
        tap.position = {screen.x, screen.y};
        tap.isTap = true;
        current->OnTap(tap);
    }
};

}  // namespace

// The second character has no locomotion and is registered twice. Its record must hold the face
// once, so a duplicate registration may not lead to a duplicate command.
TEST(NavInput, TapThroughTheCurrentInputSendsEveryRegisteredCharacterToTheFace) {
    TapScene scene;
    NavFace* face = scene.Flat({0, 0, 0});
    auto* second = scene.world.Spawn<RecordingCharacter>("Second");
    scene.input->RegisterCharacterForInput(second);
    scene.input->RegisterCharacterForInput(second);  // listed once
    scene.Settle();

    scene.TapAt(scene.ScreenOf(face));

    EXPECT_EQ(scene.walker->navigatedTo, Faces{face});
    EXPECT_EQ(second->navigatedTo, Faces{face});
    EXPECT_EQ(scene.input->tapInputChosenFace(), face);
    EXPECT_GE(scene.input->lastInputTime(), 0.0f);
}

// The island lies four units from home with no link between them. With one candidate there is
// nothing to choose between, so reachability is not used to reject it and the walker is still sent
// off.
TEST(NavInput, ASingleUnreachableCandidateIsStillChosen) {
    TapScene scene;
    NavFace* home = scene.Flat({0, 0, 0});
    NavFace* island = scene.Flat({0, 0, 4});
    scene.StandOn(home);
    scene.Settle();

    scene.TapAt(scene.ScreenOf(island));

    EXPECT_EQ(scene.walker->navigatedTo, Faces{island});
}

TEST(NavInput, AReachableCandidateWinsOverANearerUnreachableOne) {
    // Seen from above, screen distances are world distances in x and z.
    TapScene scene(/*withPathFinder=*/true, TopView());
    // The tap lands on the island at z = 1.6. The reachable face is 1.6 away and falls inside 1.7;
    // the face at x = -1 is sqrt(1 + 2.56), about 1.89 away, and falls outside, as does home. That
    // leaves exactly two candidates.
    scene.input->faceTapRadius = 1.7f;
    NavFace* home = scene.Flat({-2, 0, 0});
    scene.Flat({-1, 0, 0});
    NavFace* reachable = scene.Flat({0, 0, 0});
    NavFace* island = scene.Flat({0, 0, 1.6f});
    scene.StandOn(home);
    scene.Settle();

    scene.TapAt(scene.ScreenOf(island));

    // The reachable face comes first although the island is right under the tap, so the candidate
    // list is not ordered by distance. Reachability then outweighs the distance of 0 against 1.6.
    EXPECT_EQ(scene.input->tapInputCloseFaces(), (Faces{reachable, island}));
    EXPECT_EQ(scene.walker->navigatedTo, Faces{reachable});
}

// With no path finder in the scene no search can succeed, so the island can't be shown to be
// reachable. Home passes because it is the walker's current face, and as the sole accessible
// candidate it wins although the tap is on the island. The radius of 5 is there to bring both
// faces into the list.
TEST(NavInput, TheFaceUnderTheCharacterCountsAsReachableWithoutASearch) {
    TapScene scene(/*withPathFinder=*/false);
    scene.input->faceTapRadius = 5.0f;
    NavFace* home = scene.Flat({0, 0, 0});
    NavFace* island = scene.Flat({0, 0, 3});
    scene.StandOn(home);
    scene.Settle();

    scene.TapAt(scene.ScreenOf(island));

    EXPECT_EQ(scene.walker->navigatedTo, Faces{home});
    EXPECT_EQ(scene.input->tapInputAccessibleFaces(), Faces{home});
}

// Runs with both registration orders, since a result that depended on which face came first would
// pass one of them by luck. Both faces project to the same point, so the first one's screen
// position serves for either order.
TEST(NavInput, OfFacesOverlappingOnScreenOnlyTheNearestToTheCameraIsACandidate) {
    for (bool nearerFirst : {false, true}) {
        SCOPED_TRACE(nearerFirst ? "nearer registered first" : "farther registered first");
        TapScene scene;
        const Vector3 far{0, 0, 0};
        const Vector3 near{-1, 1, -1};  // the same screen point, one lattice step towards the camera
        NavFace* first = scene.Flat(nearerFirst ? near : far);
        NavFace* second = scene.Flat(nearerFirst ? far : near);
        scene.Settle();
        NavFace* nearer = nearerFirst ? first : second;

        scene.input->PopulateCandidateFacesForTapPosition(scene.ScreenOf(first));

        EXPECT_EQ(scene.input->tapInputCloseFaces(), Faces{nearer});
    }
}

// The slanted camera looks down and forward. An unturned flat face has its up towards it and an
// unturned ladder has its normal away from it, which is why the same identity rotation gives a
// candidate in one row and none in another.
TEST(NavInput, OnlyFacesWhoseUpAndLadderNormalFaceTheCameraAreCandidates) {
    struct Case {
        const char* label;
        FaceType type;
        Quaternion rotation;
        bool candidate;
    };
    const Case cases[] = {
        {"flat facing up", FaceType::Flat, Quaternion::identity, true},
        {"flat upside down", FaceType::Flat, UpsideDown(), false},
        {"ladder facing the camera", FaceType::Ladder, FacingBack(), true},
        {"ladder facing away", FaceType::Ladder, Quaternion::identity, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TapScene scene;
        NavFace* face = scene.Add(c.type, {0, 0, 0}, c.rotation);
        scene.Settle();

        scene.input->PopulateCandidateFacesForTapPosition(scene.ScreenOf(face));

        EXPECT_EQ(scene.input->HasCandidateFaces(), c.candidate);
    }
}

// Three separate reasons for a tap to do nothing, one per row, each in a fresh scene so that no
// flag carries over.
TEST(NavInput, TapsThatMustNotMoveAnyone) {
    struct Case {
        const char* label;
        bool disableInput;
        bool disableFace;
        bool closedDoor;
    };
    const Case cases[] = {
        {"tap navigation off", true, false, false},
        {"disabled face", false, true, false},
        {"closed door's face", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TapScene scene;
        // The service finds the scene's doors when it starts, which the first face registered does.
        Door* door = nullptr;
        if (c.closedDoor) {
            door = scene.world.Create("Door")->AddComponent<Door>();
            // The state is set before the first face is registered, so the door is already marked
            // as closed when the service picks it up.
            door->doorStartState = Door::DoorStartState::Closed;
        }
        NavFace* face = scene.Flat({0, 0, 0});
        if (door != nullptr) door->SetNavFace(face);
        scene.Settle();
        const Vector3 screen = scene.ScreenOf(face);
        // Candidates are gathered before the input or the face is switched off. The refusal is
        // therefore tested at the moment of the tap, with a list that may already hold the face,
        // and not merely as an empty list.
        scene.input->PopulateCandidateFacesForTapPosition(screen);
        if (c.disableInput) scene.input->DisableNavInput();
        if (c.disableFace) face->enable = false;

        GameTouch tap;
        tap.position = {screen.x, screen.y};
        scene.input->OnTap(tap);

        EXPECT_TRUE(scene.walker->navigatedTo.empty());
        // Only a tap that came while tap navigation was off counts as refused, where it came.
        EXPECT_EQ(scene.input->refusedTaps(), c.disableInput ? 1 : 0);
        if (c.disableInput) {
            // -1 is the value before any accepted input, so a refused tap must not count as player
            // activity even though its position is kept.
            EXPECT_EQ(scene.input->lastInputTime(), -1.0f);
            EXPECT_EQ(scene.input->lastRefusedTap(), tap.position);
        }
    }
}

// The free character is the control: it must get the command in each row, which shows that the tap
// itself worked and that the walker alone was passed over.
TEST(NavInput, CharactersOnOrSteppingOntoADoorsFaceArePassedOver) {
    enum class Where { OnDoor, SteppingOntoDoor, LeavingDoor };
    const struct {
        const char* label;
        Where where;
        bool commanded;
    } cases[] = {
        {"standing on the door's face", Where::OnDoor, false},
        {"stepping onto the door's face", Where::SteppingOntoDoor, false},
        {"past halfway off the door's face", Where::LeavingDoor, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TapScene scene;
        Door* door = scene.world.Create("Door")->AddComponent<Door>();
        NavFace* doorFace = scene.Flat({0, 0, 0});
        NavFace* floor = scene.Flat({1, 0, 0});
        NavFace* target = scene.Flat({2, 0, 0});
        door->SetNavFace(doorFace);
        // Characters without a locomotion always take input.
        auto* free = scene.world.Spawn<RecordingCharacter>("Free");
        scene.input->RegisterCharacterForInput(free);
        scene.Settle();
        // The rows become these steps: door to door at 0.2, floor to door at 0.2, and door to
        // floor at 0.8. The second is passed over although it has barely begun, so the step's
        // target counts; the third is commanded because it is past the halfway mark.
        NavFace* from = c.where == Where::SteppingOntoDoor ? floor : doorFace;
        NavFace* to =
            c.where == Where::OnDoor ? doorFace : (c.where == Where::SteppingOntoDoor ? doorFace : floor);
        scene.locomotion->currentStep()->SetStep(from, nullptr, to, nullptr,
                                                 c.where == Where::LeavingDoor ? 0.8f : 0.2f, 0.5f);
        // The door must be open to characters here. Otherwise the walker could be skipped because
        // of a closed door, and the test would prove nothing about where it stands.
        ASSERT_TRUE(door->isAcceptingCharacters);

        scene.TapAt(scene.ScreenOf(target));

        EXPECT_EQ(scene.walker->navigatedTo.size(), c.commanded ? 1u : 0u);
        EXPECT_EQ(free->navigatedTo, Faces{target});
    }
}

// On the two phone platforms the setting follows the development flag and overrides what was
// there: off becomes on for a development build, on becomes off for a release one. The two desktop
// rows start from opposite values to show that neither is changed.
TEST(NavInput, OnDevicesTouchesWorkThePointerExactlyInDevelopmentBuilds) {
    const struct {
        engine::RuntimePlatform platform;
        bool developmentBuild;
        bool simulateBefore;
        bool simulateAfter;
    } cases[] = {
        {engine::RuntimePlatform::Android, true, false, true},
        {engine::RuntimePlatform::IPhonePlayer, false, true, false},
        {engine::RuntimePlatform::LinuxPlayer, true, false, false},  // desktops keep their setting
        {engine::RuntimePlatform::LinuxPlayer, false, true, true},
    };
    for (const auto& c : cases) {
        NavScene scene;
        // Platform, build kind and the old setting must be in place before the spawn, because the
        // input applies its choice while it is being spawned; no world step follows.
        engine::Application::SetPlatform(c.platform);
        engine::Application::SetDevelopmentBuild(c.developmentBuild);
        engine::Input::SetSimulateMouseWithTouches(c.simulateBefore);
        scene.world.Spawn<NavInput>("Nav Input");
        EXPECT_EQ(engine::Input::simulateMouseWithTouches(), c.simulateAfter);
        // These values outlive the scene, so they are put back for the next row and for later
        // tests. EXPECT does not return on failure, so this also runs after a mismatch.
        engine::Application::ResetForTests();
        engine::Input::SetSimulateMouseWithTouches(false);
    }
}

// Uses the layout with one reachable candidate and one island, so the three lists differ: two
// close faces, one accessible face and one chosen face. The tap is made once and the same lists
// are drawn again under each switch.
TEST(NavInput, DebugDrawingShowsEachTapListBehindItsSwitch) {
    TapScene scene(/*withPathFinder=*/true, TopView());
    scene.input->faceTapRadius = 1.7f;
    NavFace* home = scene.Flat({-2, 0, 0});
    scene.Flat({-1, 0, 0});
    NavFace* reachable = scene.Flat({0, 0, 0});
    NavFace* island = scene.Flat({0, 0, 1.6f});
    scene.StandOn(home);
    scene.Settle();
    scene.TapAt(scene.ScreenOf(island));

    scene.input->OnDrawGizmos();
    EXPECT_TRUE(engine::GizmoRecorder::spheres().empty());  // every switch off

    const engine::Color cyan(0, 1, 1, 1), green(0, 1, 0, 1), yellow(1, 0.92156863f, 0.015686275f, 1),
        red(1, 0, 0, 1);
    const struct {
        const char* name;
        void (*set)(bool);
        std::vector<Vector3> centres;
        engine::Color colour;
    } cases[] = {
        {"NavShowTapInputCloserFaces",
         &DebugSettings::SetNavShowTapInputCloserFaces,
         {reachable->worldPosition, island->worldPosition},
         cyan},
        {"NavShowTapInputCharacterFaces",
         &DebugSettings::SetNavShowTapInputCharacterFaces,
         {reachable->worldPosition},
         green},
        {"NavShowTapInputSelectedFace",
         &DebugSettings::SetNavShowTapInputSelectedFace,
         {reachable->worldPosition},
         yellow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder keeps what earlier draws added, so it is emptied to make the count below
        // belong to this switch alone.
        engine::GizmoRecorder::Clear();
        c.set(true);
        scene.input->OnDrawGizmos();
        // Switched off before the assertion, so a failed count can't leave the global switch on
        // for other tests.
        c.set(false);
        // This has to stop the test on a mismatch, because the loop below indexes the recorded
        // spheres by the expected count.
        ASSERT_EQ(engine::GizmoRecorder::spheres().size(), c.centres.size());
        for (std::size_t i = 0; i < c.centres.size(); ++i) {
            EXPECT_EQ(engine::GizmoRecorder::spheres()[i].centre, c.centres[i]);
            EXPECT_EQ(engine::GizmoRecorder::spheres()[i].radius, 0.4f);
            EXPECT_EQ(engine::GizmoRecorder::spheres()[i].colour, c.colour);
        }
    }

    // The tap: half a unit into the world under the finger, with a line along the view.
    engine::GizmoRecorder::Clear();
    DebugSettings::SetNavShowTapInputTapPosition(true);
    scene.input->OnDrawGizmos();
    ASSERT_EQ(engine::GizmoRecorder::spheres().size(), 1u);
    const engine::GizmoSphere& tap = engine::GizmoRecorder::spheres()[0];
    EXPECT_EQ(tap.colour, red);
    EXPECT_EQ(tap.radius, 0.1f);
    // The drawn centre is projected back to the screen: x and y must return to the tap, and z, the
    // depth before the camera, must be the half unit. This checks the position without repeating
    // the calculation that made it.
    const Vector3 screen = scene.camera->WorldToScreenPoint(tap.centre);
    EXPECT_NEAR(screen.x, scene.input->tapPosition().x, 1e-2f);
    EXPECT_NEAR(screen.y, scene.input->tapPosition().y, 1e-2f);
    EXPECT_NEAR(screen.z, 0.5f, 1e-4f);
    ASSERT_EQ(engine::GizmoRecorder::lines().size(), 1u);
    EXPECT_NEAR((engine::GizmoRecorder::lines()[0].to - engine::GizmoRecorder::lines()[0].from).magnitude(),
                100.0f, 1e-3f);
}

// The click comes from the simulated pointer and not from a tap call, so the input has to notice
// it by itself during world steps. Without the debug flag the same click must do nothing.
TEST(NavInput, WithDebugInputAPointerClickNavigatesWithoutThePing) {
    for (const bool debugInput : {false, true}) {
        SCOPED_TRACE(debugInput ? "debug input on" : "debug input off");
        TapScene scene;
        NavFace* face = scene.Flat({0, 0, 0});
        auto* indicator = scene.world.Spawn<NavIndicator>("Ping");
        scene.input->debugInput = debugInput;
        scene.Settle();
        const Vector3 screen = scene.ScreenOf(face);
        engine::Input::Device().MovePointer({screen.x, screen.y});
        // The press and the release each get a step of their own, so that the input sees the
        // button down in one frame and up in the next.
        engine::Input::Device().PressPointer(0);
        scene.world.Step();
        engine::Input::Device().ReleasePointer(0);
        scene.world.Step();

        EXPECT_EQ(scene.walker->navigatedTo, debugInput ? Faces{face} : Faces{});
        EXPECT_EQ(indicator->navFace(), nullptr);
        // Even the click that navigates leaves the time at -1, so debug clicks are not counted as
        // player input.
        EXPECT_EQ(scene.input->lastInputTime(), -1.0f);
    }
}

// Teleporting needs no gathered candidates: it takes a screen point and finds the face itself.
TEST(NavInput, TeleportByScreenPointFindsTheCharacterByDebugIdElseTheDefault) {
    TapScene scene;
    NavFace* left = scene.Flat({0, 0, 0});
    NavFace* right = scene.Flat({3, 0, 0});
    auto* seven = scene.world.Spawn<RecordingCharacter>("Seven");
    seven->debugId = 7;
    auto* hiddenSeven = scene.world.Spawn<RecordingCharacter>("Hidden Seven");
    hiddenSeven->debugId = 7;
    // This double shares id 7 but is inactive, so neither the lookup nor the teleport may settle
    // on it.
    hiddenSeven->gameObject()->SetActive(false);
    scene.walker->debugId = 1;
    scene.Settle();
    // A few screen units off the face's centre, so the nearest face has to be found and an exact
    // hit is not needed.
    const Vector3 nearRight = scene.ScreenOf(right) + Vector3(3.0f, -2.0f, 0.0f);

    EXPECT_EQ(NavInput::FindCharacterWithDebugId(7), seven);
    EXPECT_EQ(NavInput::FindCharacterWithDebugId(9), nullptr);

    scene.input->TeleportWithScreenPoint({nearRight.x, nearRight.y}, 7);
    EXPECT_EQ(seven->teleportedTo, Faces{right});

    // No character has the id and there is no default: nobody moves.
    scene.input->TeleportWithScreenPoint({nearRight.x, nearRight.y}, 9);
    EXPECT_TRUE(scene.walker->teleportedTo.empty());

    // The same unknown id 9 now falls back to this character. Its own id is 1, so it can't have
    // been found by id.
    scene.input->defaultCharacter = engine::Ref<AICharacter>(scene.walker);
    const Vector3 atLeft = scene.ScreenOf(left);
    scene.input->TeleportWithScreenPoint({atLeft.x, atLeft.y}, 9);
    EXPECT_EQ(scene.walker->teleportedTo, Faces{left});
    EXPECT_TRUE(hiddenSeven->teleportedTo.empty());
}

// Separates two orders that usually agree. The first object is created first but becomes active
// after the second, so a lookup that went by activation order would return the wrong one.
TEST(NavInput, TheCharacterWithADebugIdIsTheFirstInTheScenesOrderNotTheFirstEnabled) {
    TapScene scene;
    // Built first, so first in the scene, but enabled last.
    engine::GameObject* firstObject = scene.world.Create("First");
    firstObject->SetActive(false);
    auto* first = firstObject->AddComponent<RecordingCharacter>();
    first->debugId = 4;
    auto* second = scene.world.Spawn<RecordingCharacter>("Second");
    second->debugId = 4;
    firstObject->SetActive(true);

    EXPECT_EQ(NavInput::FindCharacterWithDebugId(4), first);
    firstObject->SetActive(false);
    EXPECT_EQ(NavInput::FindCharacterWithDebugId(4), second) << "only active characters count";
}

namespace {

/// The choice exactly as its rule is written: a search per candidate and character until one reaches it.
struct LiteralChoice {
    // Kept in candidate order, because the test compares the whole list with the input's own and
    // not just its members.
    Faces accessible;
    NavFace* chosen = nullptr;

    LiteralChoice(const NavInput& input, AStarPathfinder& astar,
                  const std::vector<BaseCharacterLocomotion*>& walkers, const engine::Camera& camera,
                  Vector3 tap) {
        // Reads the list the input has gathered, so the tap position must have been given to the
        // input before this is built.
        const Faces& candidates = input.tapInputCloseFaces();
        // With no candidate or just one there is no search, and the accessible list stays empty.
        // Callers must not compare that list in this case.
        if (candidates.size() <= 1) {
            chosen = candidates.empty() ? nullptr : candidates.front();
            return;
        }
        for (NavFace* candidate : candidates) {
            for (BaseCharacterLocomotion* walker : walkers) {
                NavFace* current = walker->currentFace();
                if (current == nullptr) continue;
                // A walker already on the candidate reaches it with no search. A search from a
                // face to itself need not give a path that says so.
                bool reaches = current == candidate;
                if (!reaches) {
                    astar.PathFromTo(current, candidate, walker->navPermissions, 1);
                    // The search leaves its result in the path finder, so it is read at once,
                    // before the next candidate or walker starts another. An empty path means
                    // there is no way.
                    reaches = !astar.lastPath.empty();
                }
                if (!reaches) continue;
                accessible.push_back(candidate);
                // One walker that gets there is enough. Going on would add the same candidate
                // again for each further walker.
                break;
            }
        }
        // A single accessible face wins outright. With several, the one closest to the tap on
        // screen wins; with none, the closest of all candidates does, so an unreachable tap still
        // gives a face.
        chosen = accessible.size() == 1 ? accessible.front()
                                        : NavInput::GetFaceCloserToScreenPoint(
                                              accessible.empty() ? candidates : accessible, tap, camera);
    }
};

}  // namespace

// Seeded random scenes: several walkers with their own masks on a randomly linked, layered lattice seen
// from above, tapped all over. The choice marks each walker's reach once and searches only inside it; it
// must choose exactly what searching every candidate for every walker chooses.
TEST(NavInput, TheChoiceIsTheLiteralChoiceOnRandomScenes) {
    int unreachableTaps = 0;
    int choicesAmongSeveral = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        TapScene scene(/*withPathFinder=*/true, TopView());
        // A wide radius on a dense lattice makes most taps catch several faces, which is the case
        // where the choice has work to do.
        scene.input->faceTapRadius = 2.5f;
        RandomNavGraph graph(
            scene, seed,
            {.faces = 60, .links = 110, .lattice = 7, .mixedTypes = false, .disabledPercent = 5});
        std::vector<BaseCharacterLocomotion*> walkers{scene.locomotion};
        // Zero to three more walkers join the scene's own, so a candidate may be reachable for one
        // and not for another.
        const int extra = static_cast<int>(graph.Below(4));
        for (int i = 0; i < extra; ++i) {
            engine::GameObject* object = scene.world.Create("Walker");
            auto* character = object->AddComponent<RecordingCharacter>();
            auto* locomotion = object->AddComponent<BaseCharacterLocomotion>();
            character->baseCharLocomotion = engine::Ref<BaseCharacterLocomotion>(locomotion);
            scene.input->RegisterCharacterForInput(character);
            walkers.push_back(locomotion);
        }
        for (BaseCharacterLocomotion* walker : walkers) {
            // Mask and starting face are drawn per walker, so reach can't be shared between
            // walkers. The step has the same face at both ends, which means standing still.
            walker->navPermissions = graph.RandomPermissions();
            NavFace* face = graph.RandomFace();
            walker->currentStep()->SetStep(face, nullptr, face, nullptr, 0.0f, 0.5f);
        }
        for (int tap = 0; tap < 25; ++tap) {
            // A random face's screen point, moved by -20 to 20 on each axis, so that taps land
            // near faces as well as right on them.
            const Vector3 at = scene.ScreenOf(graph.RandomFace()) +
                               Vector3(static_cast<float>(graph.Below(41)) - 20.0f,
                                       static_cast<float>(graph.Below(41)) - 20.0f, 0.0f);
            scene.input->PopulateCandidateFacesForTapPosition(at);
            // Built after the candidates are gathered and before the input chooses, so both
            // choices start from the same list.
            const LiteralChoice literal(*scene.input, *scene.astar, walkers, *scene.camera, at);

            NavFace* chosen = scene.input->FindBestNavForTap(at);

            ASSERT_EQ(chosen, literal.chosen) << "tap " << tap;
            // The literal version fills its list only when there is more than one candidate, so
            // the lists are compared only then.
            if (scene.input->tapInputCloseFaces().size() > 1) {
                ASSERT_EQ(scene.input->tapInputAccessibleFaces(), literal.accessible) << "tap " << tap;
                ++choicesAmongSeveral;
                if (literal.accessible.empty()) ++unreachableTaps;
            }
        }
    }
    // Thirty seeds with 25 taps make 750 taps. These floors keep the test from passing on scenes
    // where hardly any tap had a real choice, or where some candidate could nearly always be
    // reached.
    EXPECT_GT(choicesAmongSeveral, 300);
    EXPECT_GT(unreachableTaps, 30);
}

// The candidate list outlives the touch that filled it, so a face can leave the service in
// between. The sole candidate would normally be chosen without further question; here it must be
// dropped and the result is null.
TEST(NavInput, AFaceUnregisteredSinceTheFingerWentDownIsNotChosen) {
    TapScene scene;
    NavFace* face = scene.Flat({0, 0, 0});
    scene.Settle();
    scene.input->PopulateCandidateFacesForTapPosition(scene.ScreenOf(face));
    ASSERT_TRUE(scene.input->HasCandidateFaces());

    scene.service->UnRegisterNavFace(face);

    EXPECT_EQ(scene.input->FindBestNavForTap(scene.ScreenOf(face)), nullptr);
}

// Permission can be asked by character or by its locomotion, and both answers must change together
// when the character is unregistered.
TEST(NavInput, RegistrationAndTheCurrentInputFollowTheComponent) {
    TapScene scene;
    EXPECT_TRUE(scene.input->CanCharacterReceiveNavInput(scene.walker));
    EXPECT_TRUE(scene.input->CanBaseCharacterReceiveNavInput(scene.locomotion));
    scene.input->UnregisterCharacterForInput(scene.walker);
    EXPECT_FALSE(scene.input->CanCharacterReceiveNavInput(scene.walker));
    EXPECT_FALSE(scene.input->CanBaseCharacterReceiveNavInput(scene.locomotion));

    // The error is announced to the log before the call that causes it. The walker was removed
    // above, so an empty list afterwards shows that the null was not stored.
    scene.world.log().ExpectError("NavInput cannot register a missing character for input");
    scene.input->RegisterCharacterForInput(nullptr);
    EXPECT_TRUE(scene.input->characters().empty());

    EXPECT_EQ(NavInput::Instance(), scene.input);
    // Both ways to reach the current input must be null straight away, with no world step. From
    // here scene.input names a destroyed component, so the checks use static calls.
    engine::Object::DestroyImmediate(scene.input->gameObject());
    EXPECT_EQ(NavInput::Instance(), nullptr);
    EXPECT_EQ(INavInput::Current(), nullptr);
}

// ---- The ping -----------------------------------------------------------------------------------------

namespace {

// Adds an indicator with a particle child and a sound to the tap scene. The service is not told
// about the indicator here: tests that ping through a tap must set it themselves, while others
// call the indicator directly.
struct PingScene : TapScene {
    NavIndicator* indicator = nullptr;
    engine::ParticleSystem* particle = nullptr;

    PingScene() {
        indicator = world.Spawn<NavIndicator>("Nav Indicator");
        engine::GameObject* ping = world.Create("Ping", indicator->gameObject());
        // The child is inactive while the particle system is added and set up, so it can't start
        // playing before play-on-awake is turned off. Otherwise the checks for an idle ping could
        // fail without any ping.
        ping->SetActive(false);
        particle = ping->AddComponent<engine::ParticleSystem>();
        particle->main.playOnAwake = false;
        ping->SetActive(true);
        indicator->worldSpaceParticle = engine::Ref<engine::ParticleSystem>(particle);
        indicator->positiveAudioEvent = "Play_TapPing";
    }

    // Sounds are counted by the indicator's object id, so those of another indicator are not
    // included.
    std::size_t PingSounds() {
        return platform::audio::SoundEngine::Get()
            .PlayingIds(indicator->gameObject()->GetInstanceID())
            .size();
    }
};

}  // namespace

// A null face must start neither the particles nor the sound, and must leave no face to follow.
TEST(NavIndicator, PingWithoutAFaceStaysIdleAndSilent) {
    PingScene scene;
    scene.Settle();

    scene.indicator->PlayNavPing(nullptr);

    EXPECT_EQ(scene.indicator->navFace(), nullptr);
    EXPECT_FALSE(scene.particle->isPlaying());
    EXPECT_EQ(scene.PingSounds(), 0u);
}

TEST(NavIndicator, ATapPingsOnlyTheIndicatorTheServiceNames) {
    for (const bool serviceNamesOne : {true, false}) {
        SCOPED_TRACE(serviceNamesOne ? "the service names the first indicator" : "the service names none");
        PingScene scene;
        // Set up after the first, so it is the scene's latest indicator.
        auto* later = scene.world.Spawn<NavIndicator>("Later Indicator");
        // The later indicator gets a working sound too, so its silence means it was not pinged and
        // not that it had nothing to play.
        later->positiveAudioEvent = "Play_TapPing";
        if (serviceNamesOne) scene.service->navIndicator = engine::Ref<NavIndicator>(scene.indicator);
        NavFace* face = scene.Flat({0, 0, 0});
        scene.Settle();

        scene.TapAt(scene.ScreenOf(face));

        // The scene's own counter covers just its first indicator, so this one takes the indicator
        // to ask about.
        const auto sounds = [](const NavIndicator* indicator) {
            return platform::audio::SoundEngine::Get()
                .PlayingIds(indicator->gameObject()->GetInstanceID())
                .size();
        };
        EXPECT_EQ(sounds(scene.indicator), serviceNamesOne ? 1u : 0u);
        EXPECT_EQ(sounds(later), 0u);
        EXPECT_EQ(later->navFace(), nullptr);
        EXPECT_EQ(scene.walker->navigatedTo, Faces{face}) << "the walk does not depend on the ping";
    }
}

TEST(NavIndicator, ThePingIsPulledTowardTheGameCamerasOwnView) {
    // With a camera service the rig's root stands for the camera's place; the root is unturned here, so
    // only the camera's own forward tells the view.
    for (const bool withCameraService : {false, true}) {
        SCOPED_TRACE(withCameraService ? "camera service" : "rig only");
        PingScene scene;
        if (withCameraService)
            scene.world.Spawn<CameraService>("Camera Service")->SetCurrentCamera(scene.camera);
        scene.service->navIndicator = engine::Ref<NavIndicator>(scene.indicator);
        NavFace* face = scene.Flat({0, 0, 0});
        scene.Settle();
        // The rig must point along the world's forward for this test to tell anything: a pull
        // along the rig would then be purely in z, while the slanted camera's also has other
        // parts.
        ASSERT_EQ(scene.rig->transform()->forward(), Vector3::forward);

        scene.TapAt(scene.ScreenOf(face));

        // Rebuilds where the ping would sit without the pull: the face's position plus the offset
        // for its depth. What is left of the particle's position after subtracting this is the
        // pull alone.
        const Vector3 onFace = face->worldPosition +
                               CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(
                                   CharacterLocomotionUtil::CalculateDepthOffsetOfFace(face, true, nullptr));
        const Vector3 pull = scene.particle->transform()->position() - onFace;
        // The minus sign points it back along the view, so the ping ends up 0.15 units nearer to
        // the camera than the face.
        const Vector3 expected = scene.camera->transform()->forward() * -0.15f;
        EXPECT_NEAR(pull.x, expected.x, 1e-5f);
        EXPECT_NEAR(pull.y, expected.y, 1e-5f);
        EXPECT_NEAR(pull.z, expected.z, 1e-5f);
    }
}

TEST(NavIndicator, TapPingFollowsItsFaceUntilTheParticlesStop) {
    PingScene scene;
    scene.service->navIndicator = engine::Ref<NavIndicator>(scene.indicator);
    NavFace* face = scene.Flat({0, 0, 0});
    scene.Settle();

    scene.TapAt(scene.ScreenOf(face));
    ASSERT_EQ(scene.indicator->navFace(), face);
    EXPECT_TRUE(scene.particle->isPlaying());
    EXPECT_EQ(scene.PingSounds(), 1u);
    // The start is remembered and the difference checked, so the test needs to know nothing about
    // the ping's offset from its face.
    const Vector3 before = scene.particle->transform()->position();

    // The face moves after the ping has begun. One step must carry the particles along by the same
    // two units in x.
    NavScene::Move(face, {2, 0, 0});
    scene.world.Step();
    const Vector3 moved = scene.particle->transform()->position() - before;
    EXPECT_NEAR(moved.x, 2.0f, 1e-4f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);

    scene.particle->Stop();
    // The face is let go in the update that finds the particles stopped, so a step is needed
    // before the check.
    scene.world.Step();
    EXPECT_EQ(scene.indicator->navFace(), nullptr);
}

// The list is found through the hierarchy: a child of the sun gives the sun's list, the moon's own
// transform gives the moon's, and a transform under neither gives null.
TEST(InterdimensionalNavIndicator, PingDrawsInTheQueueOfItsFacesWorld) {
    TapScene scene;
    engine::Transform* sun = scene.world.Create("Sun")->transform();
    engine::Transform* moon = scene.world.Create("Moon")->transform();
    engine::Transform* sunBlock = scene.world.Create("Sun Block", sun->gameObject())->transform();
    auto* indicator = scene.world.Spawn<InterdimensionalNavIndicator>("Nav Indicator");
    engine::GameObject* ping = scene.world.Create("Ping", indicator->gameObject());
    auto* particle = ping->AddComponent<engine::ParticleSystem>();
    engine::Material* scenePing = engine::Material::Create(nullptr);
    // The renderer has its material before the first step, so that the indicator can find it while
    // settling and set up one of its own.
    ping->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(scenePing);
    indicator->worldSpaceParticle = engine::Ref<engine::ParticleSystem>(particle);
    indicator->sunTransform = engine::Ref<engine::Transform>(sun);
    indicator->moonTransform = engine::Ref<engine::Transform>(moon);
    NavFace* sunFace = scene.Flat({0, 0, 0});
    NavFace* moonFace = scene.Flat({3, 0, 0});
    NavFace* neither = scene.Flat({6, 0, 0});
    scene.Settle();
    ASSERT_NE(indicator->sharedMaterial.Get(), nullptr);
    EXPECT_NE(indicator->sharedMaterial.Get(), scenePing);  // the scene's material stays untouched

    EXPECT_EQ(indicator->GetCorrectList(sunBlock), &indicator->sunList);
    EXPECT_EQ(indicator->GetCorrectList(moon), &indicator->moonList);
    EXPECT_EQ(indicator->GetCorrectList(scene.movementTarget), nullptr);

    // Filled by hand after settling, so the faces need no place in the hierarchy and the third
    // face is surely in neither list.
    indicator->sunList = {sunFace};
    indicator->moonList = {moonFace};
    const struct {
        NavFace* face;
        // The rows depend on their order, as one indicator plays them all. A face in neither list
        // keeps the queue of the ping before it: 2005 after the moon and 1005 after the sun.
        // Having it follow both shows that there is no fixed default.
        int queue;
    } pings[] = {{moonFace, 2005}, {neither, 2005}, {sunFace, 1005}, {neither, 1005}};
    for (const auto& p : pings) {
        indicator->PlayNavPing(p.face);
        EXPECT_EQ(indicator->sharedMaterial->renderQueue(), p.queue);
    }
}
