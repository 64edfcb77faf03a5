// Doors: taking in characters that stand still on their face, handing them to the connected door and
// walking them out, exit faces, clips and sounds, the replay forms, bookmarks and firings, blocking and
// the face and edges.

#include "game/mechanisms/objects/door.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/gizmo_recorder.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_holder.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_input.h"
#include "testkit/game/door_scene.h"

using namespace doortest;
using Kind = ScriptedWalker::Kind;
using LinkType = NavEdgeLink::NavLinkType;

namespace {

/// Two doors connected to each other, with a walker made before the faces:
///
///   z = 5:  out2 (-2)  out1 (-1)  exitFace (0)      the exit door's face; out1 is its exit face
///   z = 0:                        entryFace (0)  approach (1)
///
/// Both doors face +z, so each back edge is its face's edge toward -z (edge 3).
struct Pair : DoorScene {
    Door* entry = nullptr;
    Door* exit = nullptr;
    ScriptedWalker* walker = nullptr;
    // The faces stay null until Build lays them out, so a test that needs a face or an edge has to
    // call Build first. The doors and the walker exist as soon as the constructor returns and can
    // be set up before that.
    NavFace* entryFace = nullptr;
    NavFace* approach = nullptr;
    NavFace* exitFace = nullptr;
    NavFace* out1 = nullptr;
    NavFace* out2 = nullptr;

    /// An animated walker walks for real, on the walking locomotion with the path finder.
    explicit Pair(DoorOptions exitOptions = {}, bool relinkEveryFrame = false, bool animatedWalker = false)
        : DoorScene(relinkEveryFrame) {
        entry = MakeDoor("Entry");
        // Overrides whatever position the caller put in the options, so that the exit door stands
        // where Build lays exitFace, at z = 5.
        exitOptions.position = {0, 0, 5};
        exit = MakeDoor("Exit", exitOptions);
        walker = animatedWalker ? MakeAnimatedWalker("Walker") : MakeWalker("Walker");
        if (animatedWalker) world.Spawn<AStarPathfinder>("Path Finder");
    }

    /// Lays out the faces and starts everything; call after setting the doors' fields.
    void Build() {
        // Neighbouring faces lie one unit apart, so their edges meet and can be linked. The edges
        // of a flat face are numbered 0 toward -x, 1 toward +x, 2 toward +z and 3 toward -z; the
        // tests below rely on these numbers.
        entryFace = Flat({0, 0, 0});
        approach = Flat({1, 0, 0});
        exitFace = Flat({0, 0, 5});
        out1 = Flat({-1, 0, 5});
        out2 = Flat({-2, 0, 5});
        entry->SetNavFace(entryFace);
        exit->SetNavFace(exitFace);
        // Connected both ways, so that either door can hand a character to the other. It also
        // means that an operation passed on to the connected door comes back round to the first,
        // which the blocking test relies on.
        entry->connectedDoor = exit;
        exit->connectedDoor = entry;
        world.Step();
        Relink();  // the doors' start states are in the blockers now
    }

    /// The walker standing still on the entry door's face; the next frame takes it.
    void Enter() {
        // Standing the walker on the face issues no command by itself; the step that follows lets
        // the entry door notice it. With an open exit door, that one step covers both the teleport
        // and the order to walk out.
        walker->StandOn(entryFace);
        world.Step();
    }
};

}  // namespace

// ---- Start and per-frame step ---------------------------------------------------------------------------

TEST(Door, StartTakesThePartsBelowItAndTheBookmarks) {
    DoorScene scene;
    Door* door = scene.MakeDoor("Door");
    GameLogic::Bookmark* enter = scene.MakeBookmark("Enter");
    GameLogic::Bookmark* leave = scene.MakeBookmark("Leave");
    GameLogic::Bookmark* custom = scene.MakeBookmark("Custom");
    door->entryBookmark = enter;
    door->exitBookmark = leave;
    door->OffAction = custom;  // a set action is kept
    // The face comes from the holder below the door: one open edge toward +x, one closed toward -z.
    engine::GameObject* step = scene.world.Create("Step", door->gameObject());
    // The holder is added while the step is inactive and activated once both markers hang below
    // it, so that it builds its face with the two edges present.
    step->SetActive(false);
    auto* holder = step->AddComponent<NavFaceHolder>();
    for (const auto& [name, position, look] : {std::tuple{"Out", Vector3(0.5f, 0, 0), Vector3::right},
                                               std::tuple{"Back", Vector3(0, 0, -0.5f), Vector3::back}}) {
        engine::GameObject* marker = scene.world.Create(name, step);
        // The markers are made in the order Out, Back, which makes them edges 0 and 1 of the
        // holder's face. The unrotated door faces +z, so the marker looking toward -z is the one
        // it has to pick as its back edge.
        marker->transform()->SetLocalPositionAndRotation(position, Quaternion::LookRotation(look));
        marker->AddComponent<NavEdgeHolder>();
    }
    step->SetActive(true);
    scene.world.Step();

    ASSERT_NE(holder->navFace(), nullptr);
    EXPECT_EQ(door->doorNavFace(), holder->navFace());
    EXPECT_EQ(door->doorBackEdge(), holder->navFace()->Edge(1));
    // OnAction was left unset and takes the entry bookmark. OffAction was set beforehand, so the
    // exit bookmark does not replace it.
    EXPECT_EQ(door->OnAction.Get(), enter);
    EXPECT_EQ(door->OffAction.Get(), custom);
    EXPECT_FALSE(DoorScene::Volume(door)->isBlockerEnabled());
    EXPECT_TRUE(door->isAcceptingCharacters);
    // Shown open at once, silently; known to the sound facade for its later sounds.
    EXPECT_EQ(DoorScene::State(door, Door::doorOpenAnimName)->time, DoorScene::kClipLength);
    EXPECT_TRUE(DoorScene::Posts().empty());
    EXPECT_EQ(AudioEventManager::RegisteredObjects(), std::vector<engine::GameObject*>{door->gameObject()});
}

TEST(Door, WithoutAFaceItTakesNobodyAndStaysInItsFirstFrame) {
    DoorScene scene;
    Door* door = scene.MakeDoor("Door");
    ScriptedWalker* offGraph = scene.MakeWalker("Off Graph");  // no step: its current face is none too
    NavFace* face = scene.Flat({0, 0, 0});
    // Both the door's face and the walker's current face are null here. A bare comparison of the
    // two would match and take the walker, so the door has to rule out a missing face first.
    scene.world.Step(3);
    EXPECT_TRUE(offGraph->commands.empty());
    EXPECT_TRUE(door->isAcceptingCharacters);

    // Still the first frame: the clip jumps to its end and nothing sounds.
    door->CloseDoor();
    EXPECT_EQ(DoorScene::State(door, Door::doorClosedAnimName)->time, DoorScene::kClipLength);
    EXPECT_TRUE(DoorScene::Posts().empty());

    door->SetNavFace(face);
    // This is the first step the door makes with a face, and it ends the door's first frame. From
    // here on a clip starts at time 0 and the sound is posted, where the closing above jumped to
    // the end in silence.
    scene.world.Step();
    door->OpenDoor();
    EXPECT_EQ(DoorScene::State(door, Door::doorOpenAnimName)->time, 0.0f);
    EXPECT_EQ(DoorScene::Posts(), std::vector<std::string>{"door_default_open@Door"});
}

// ---- Taking a character -----------------------------------------------------------------------------

TEST(Door, TakesACharacterOnlyOnceItStandsStillOnTheFace) {
    Pair s;
    s.Build();
    // The walker's current face already is the door's, so being on the face is not enough; the
    // door also has to see that it has stopped moving. Otherwise it would be teleported in the
    // middle of a step.
    s.walker->WalkAcross(s.approach, s.entryFace, 0.8f);  // on the door's face by now, still walking
    s.world.Step();
    EXPECT_TRUE(s.walker->commands.empty());

    s.walker->StandOn(s.entryFace);
    s.world.Step();
    ASSERT_EQ(s.walker->Of(Kind::TeleportToNavEdge).size(), 1u);
}

TEST(Door, TakesOneCharacterAFrameInListOrderAndPassesOverThoseThatCannotUseDoors) {
    DoorScene scene;
    Door* entry = scene.MakeDoor("Entry");
    Door* exit = scene.MakeDoor("Exit", {.position = {0, 0, 5}});
    ScriptedWalker* totem = scene.MakeWalker("Totem");
    totem->canUseDoors = false;
    // Spawned directly and given no locomotion, so the door has nothing to ask for a current face.
    // It has to pass over this character without reading through the null pointer.
    auto* legless = scene.world.Spawn<ScriptedWalker>("No Locomotion");
    ScriptedWalker* first = scene.MakeWalker("First");
    // The two characters that cannot be taken are made before these two. A door that gave up at
    // the first unsuitable character in the list would take nobody.
    ScriptedWalker* second = scene.MakeWalker("Second");
    NavFace* entryFace = scene.Flat({0, 0, 0});
    NavFace* exitFace = scene.Flat({0, 0, 5});
    entry->SetNavFace(entryFace);
    exit->SetNavFace(exitFace);
    entry->connectedDoor = exit;
    scene.world.Step();
    for (ScriptedWalker* w : {totem, first, second}) w->StandOn(entryFace);

    // The entry door accepts again at once, but takes no second character in the same frame.
    scene.world.Step();
    EXPECT_TRUE(totem->commands.empty());
    EXPECT_TRUE(legless->commands.empty());
    EXPECT_EQ(first->Of(Kind::TeleportToNavEdge).size(), 1u);
    EXPECT_TRUE(second->commands.empty());
    EXPECT_TRUE(entry->isAcceptingCharacters);

    // First has been teleported to the exit door's face by now, so Second is the next usable
    // character on the entry face. Totem still stands there, earlier in the list, and is passed
    // over again.
    scene.world.Step();
    EXPECT_EQ(second->Of(Kind::TeleportToNavEdge).size(), 1u);
    EXPECT_TRUE(totem->commands.empty());
}

// ---- A connected pair ---------------------------------------------------------------------------------

// The exit door opens to others again only once the walker stands on the exit face: also when its walk
// starts frames after NavigateTo, when a test of "stopped moving" at once would let the exit door take
// the walker straight back.
TEST(Door, APairHandsTheWalkerOnAndTheExitDoorAcceptsOnceItReachedTheExitFace) {
    for (const int startDelay : {0, 1, 2}) {
        SCOPED_TRACE(startDelay);
        Pair s;
        // Set before Build and Enter, because the order to walk is given within the very step that
        // takes the walker.
        s.walker->startDelay = startDelay;
        s.Build();
        s.Enter();

        const std::vector<ScriptedWalker::Command> teleports = s.walker->Of(Kind::TeleportToNavEdge);
        ASSERT_EQ(teleports.size(), 1u);
        EXPECT_EQ(teleports[0].face, s.exitFace);
        // The walker arrives at the back edge, the side toward -z, and is turned by the exit
        // door's own transform. It thus appears to come through the door instead of standing in
        // the middle of its face.
        EXPECT_EQ(teleports[0].edge, s.exitFace->Edge(3));
        EXPECT_EQ(teleports[0].edge, s.exit->doorBackEdge());
        EXPECT_EQ(teleports[0].facing, s.exit->transform());
        const std::vector<ScriptedWalker::Command> walks = s.walker->Of(Kind::NavigateTo);
        ASSERT_EQ(walks.size(), 1u);
        EXPECT_EQ(walks[0].face, s.out1);
        EXPECT_TRUE(s.entry->isAcceptingCharacters);

        // The walk starts startDelay frames late, then takes two frames.
        for (int frame = 0; frame < startDelay; ++frame) {
            // With a delay of 2 the loop checks and steps twice while the walker still stands idle
            // on the exit door's face. One more step after the loop brings it to out1, the third
            // since Enter. In the idle frames it looks just like a new character waiting to be
            // taken, so the door must keep refusing.
            EXPECT_FALSE(s.exit->isAcceptingCharacters) << "frame " << frame;
            EXPECT_TRUE(s.exit->characterExitingDoor) << "frame " << frame;
            s.world.Step();
        }
        EXPECT_FALSE(s.exit->isAcceptingCharacters);
        EXPECT_TRUE(s.exit->characterExitingDoor);
        s.world.Step();
        EXPECT_EQ(s.walker->locomotion()->currentFace(), s.out1);
        EXPECT_TRUE(s.exit->isAcceptingCharacters);
        EXPECT_FALSE(s.exit->characterExitingDoor);
        s.world.Step(3);
        // The two commands are the teleport and the walk. A door that took the walker back would
        // add a second teleport during the three extra frames.
        EXPECT_EQ(s.walker->commands.size(), 2u);  // never taken back
    }
}

TEST(Door, AWalkerSentOntoOneDoorOfAPairWalksInAndOutOfTheOther) {
    Pair s({}, false, /*animatedWalker=*/true);
    s.walker->transform()->SetPosition({1, 0, 0});  // its start step stands it on the approach
    s.Build();
    NavFace* front = s.Flat({0, 0, 1});  // doors are entered from the front
    s.Relink();
    BaseCharacterLocomotion* locomotion = s.walker->baseCharLocomotion.Get();
    // These two orders come from the test, not from a door, and are recorded like the others. The
    // walk to the entry face is therefore the first NavigateTo, and the one the exit door gives is
    // the second.
    s.walker->TeleportToNav(front, nullptr);
    s.walker->NavigateTo(s.entryFace);
    ASSERT_TRUE(locomotion->isMoving());
    int frame = 0;
    // The limit of 300 frames, five seconds at 60 a second, makes a walker that is not taken fail
    // the assertion below instead of hanging the test.
    while (s.walker->Of(Kind::TeleportToNavEdge).empty() && frame < 300) {
        s.world.Step();
        ++frame;
    }
    ASSERT_EQ(s.walker->Of(Kind::TeleportToNavEdge).size(), 1u) << "never taken by the entry door";
    EXPECT_GT(frame, 10);  // it walked there
    EXPECT_EQ(locomotion->currentFace(), s.exitFace);
    ASSERT_EQ(s.walker->Of(Kind::NavigateTo).size(), 2u);
    EXPECT_EQ(s.walker->Of(Kind::NavigateTo)[1].face, s.out1);
    EXPECT_FALSE(s.exit->isAcceptingCharacters);

    // Both conditions are needed: the walker can already count as being on out1 while it is still
    // moving, and it can be standing still before it has reached that face.
    for (frame = 0; (locomotion->isMoving() || locomotion->currentFace() != s.out1) && frame < 300; ++frame)
        s.world.Step();
    EXPECT_EQ(locomotion->currentFace(), s.out1);
    EXPECT_FALSE(locomotion->isMoving());
    // Gives both doors a few frames in which they could wrongly take the walker again, and the
    // exit door time to finish its routine and accept others.
    s.world.Step(3);
    EXPECT_TRUE(s.exit->isAcceptingCharacters);
    EXPECT_TRUE(s.entry->isAcceptingCharacters);
    EXPECT_EQ(s.walker->Of(Kind::TeleportToNavEdge).size(), 1u);  // neither door took it back
}

TEST(Door, AClosedConnectedDoorOpensAndTheWalkWaitsForItsClip) {
    // Links are rebuilt every frame here because the closed door's blocker cuts the link between
    // exitFace and out1. Without a rebuild after the door opens, the graph would still lack the
    // way out when the clip ends, and no walk would be ordered.
    Pair s({.start = Door::DoorStartState::Closed}, /*relinkEveryFrame=*/true);
    s.Build();
    ASSERT_TRUE(s.exit->isClosed);
    EXPECT_TRUE(DoorScene::Volume(s.exit)->isBlockerEnabled());
    s.Enter();

    // Opening and teleporting happen in the same step; what has to wait is the walk. The walker
    // therefore stands at the exit door while the clip runs.
    EXPECT_FALSE(s.exit->isClosed);
    EXPECT_FALSE(DoorScene::Volume(s.exit)->isBlockerEnabled());
    EXPECT_TRUE(DoorScene::State(s.exit, Door::doorOpenAnimName)->playing);
    EXPECT_EQ(DoorScene::Posts(), std::vector<std::string>{"door_default_open@Exit"});
    EXPECT_EQ(s.walker->Of(Kind::TeleportToNavEdge).size(), 1u);
    // 0.5 s of clip at 60 frames a second.
    s.world.Step(25);
    EXPECT_TRUE(s.walker->Of(Kind::NavigateTo).empty());
    EXPECT_TRUE(s.exit->characterExitingDoor);
    s.world.Step(10);
    ASSERT_EQ(s.walker->Of(Kind::NavigateTo).size(), 1u);
    EXPECT_EQ(s.walker->Of(Kind::NavigateTo)[0].face, s.out1);
}

TEST(Door, AutoCloseClosesTheEntryAndTheExitDoorAfterTheWalk) {
    Pair s;
    s.entry->autoClose = true;
    s.exit->autoClose = true;
    s.Build();
    // The entry door closes within the step that hands the walker on, while the exit door has to
    // stay open until the walk is over. This is why the close sound of the entry door comes first
    // in the list below.
    s.Enter();
    // Closed, yet accepting again: its face lies inside the enabled blocker volume.
    EXPECT_TRUE(s.entry->isClosed);
    EXPECT_TRUE(DoorScene::Volume(s.entry)->isBlockerEnabled());
    EXPECT_TRUE(s.entry->isAcceptingCharacters);
    s.world.Step(2);
    EXPECT_TRUE(s.exit->isClosed);
    // Unlike the entry door above, the exit door does not accept anyone after its automatic
    // closing: its closing is the last thing to happen, and closing turns acceptance off.
    EXPECT_FALSE(s.exit->isAcceptingCharacters);
    EXPECT_EQ(DoorScene::Posts(),
              (std::vector<std::string>{"door_default_close@Entry", "door_default_close@Exit"}));
}

// ---- Exit faces ---------------------------------------------------------------------------------------

TEST(Door, OnlyAnExactlyFlatOrStairsLinkLeadsToAnExitFace) {
    const struct {
        const char* label;
        LinkType type;
        bool exit;
    } cases[] = {
        {"flat", LinkType::Flat, true},
        {"stairs", LinkType::Stairs, true},
        {"orientation change", LinkType::OrientationChange, false},
        {"ladder", LinkType::Ladder, false},
        {"flat and stairs", LinkType::Flat | LinkType::Stairs, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Pair s;
        s.Build();
        // Edge 0 of exitFace and edge 1 of out1 are the two sides that meet between the faces. The
        // link joining them is the one way off the door's face, so changing its type decides
        // whether an exit face exists.
        NavEdgeLink* link = s.service->GetLink(s.exitFace->Edge(0), s.out1->Edge(1));
        ASSERT_NE(link, nullptr);
        // Changed after Build has made the links. This Pair does not relink every frame, so the
        // new type is still in place when the door looks for its exit. The last case sets both
        // flags at once, which a test for either bit would accept and a test for equality refuses.
        link->navLinkType = c.type;
        s.Enter();
        s.world.Step(3);

        EXPECT_EQ(s.walker->Of(Kind::NavigateTo).size(), c.exit ? 1u : 0u);
        // Without an exit the walker stays on the door's face, and the door keeps others out.
        EXPECT_EQ(s.walker->locomotion()->currentFace(), c.exit ? s.out1 : s.exitFace);
        EXPECT_EQ(s.exit->isAcceptingCharacters, c.exit);
        // The routine comes to its end with or without an exit face, so this flag is cleared in
        // both cases. What tells them apart is acceptance, which stays off while the walker still
        // occupies the door's face.
        EXPECT_FALSE(s.exit->characterExitingDoor);
    }
}

// An L of faces out of the door: d - a, a - b (toward +z), b - c. From a, the door's face comes first in
// edge order and is passed over.
TEST(Door, TheExitFaceLiesExitDoorFaceDistanceStepsOutWithoutSteppingBackOntoTheDoor) {
    // The second number is an index into the array of faces below: 1 step leads to (1, 0, 0), 2 to
    // (1, 0, 1) and 3 to (2, 0, 1). At 2, taking the first link in edge order without a check
    // would lead back to the door's own face.
    for (const auto& [distance, expected] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 2}}) {
        SCOPED_TRACE(distance);
        DoorScene scene;
        Door* door = scene.MakeDoor("Door");
        ScriptedWalker* walker = scene.MakeWalker("Walker");
        walker->exitDoorFaceDistance = distance;
        NavFace* d = scene.Flat({0, 0, 0});
        const NavFace* way[] = {scene.Flat({1, 0, 0}), scene.Flat({1, 0, 1}), scene.Flat({2, 0, 1})};
        door->SetNavFace(d);
        scene.world.Step();
        // The links are made after the first step, when the door's start state has reached its
        // blocker. Relinking before that could build the graph from a blocker that is not yet set.
        scene.Relink();
        EXPECT_EQ(door->GetExitNavFace(walker), way[expected]);
    }
}

// ---- Clips, sounds and the blocker --------------------------------------------------------------------

TEST(Door, AClosedStartShowsTheClosedClipSilentlyAndOpeningPlaysAndSoundsOnce) {
    Pair s({.start = Door::DoorStartState::Closed});
    s.Build();
    engine::AnimationState* closed = DoorScene::State(s.exit, Door::doorClosedAnimName);
    engine::AnimationState* open = DoorScene::State(s.exit, Door::doorOpenAnimName);
    EXPECT_EQ(closed->time, DoorScene::kClipLength);
    EXPECT_TRUE(DoorScene::Posts().empty());
    // The blocker of the closed door covers the crossing, so the graph has no link here. Opening
    // the door does not bring it back by itself; that takes the relink further down.
    EXPECT_EQ(s.service->GetLink(s.exitFace->Edge(0), s.out1->Edge(1)), nullptr);

    // Leaves the open clip part way through and running backwards, so that the checks below prove
    // that opening resets both values. If either were kept, the door would start half open or play
    // the clip in reverse.
    open->time = 0.3f;
    open->speed = -1.0f;
    s.exit->OpenDoor();
    EXPECT_TRUE(open->playing);
    EXPECT_FALSE(closed->playing);
    EXPECT_EQ(open->time, 0.0f);
    EXPECT_EQ(open->speed, 1.0f);
    EXPECT_EQ(DoorScene::Posts(), std::vector<std::string>{"door_default_open@Exit"});
    s.Relink();
    EXPECT_NE(s.service->GetLink(s.exitFace->Edge(0), s.out1->Edge(1)), nullptr);

    // Asked to open again: nothing restarts, nothing sounds.
    s.world.Step(5);
    // Five frames move the clip past 0, so a restart by the second call would show as a jump back
    // to the start. Without these frames a restarted clip and an untouched one would look the
    // same.
    const float played = open->time;
    EXPECT_GT(played, 0.0f);
    s.exit->OpenDoor();
    EXPECT_EQ(open->time, played);
    EXPECT_EQ(DoorScene::Posts().size(), 1u);
}

TEST(Door, CloseDoorWithoutSoundLeavesIsClosedSoALaterExitDoesNotReopen) {
    Pair s;
    s.Build();
    s.exit->CloseDoorWithoutSound();
    EXPECT_FALSE(s.exit->isAcceptingCharacters);
    // This is the difference from CloseDoor: the clip, the blocker and acceptance all change as in
    // a full closing, but isClosed stays false.
    EXPECT_FALSE(s.exit->isClosed);
    EXPECT_TRUE(DoorScene::Volume(s.exit)->isBlockerEnabled());
    EXPECT_TRUE(DoorScene::State(s.exit, Door::doorClosedAnimName)->playing);

    // The exit decides by isClosed whether the door has to be opened first. As that flag is still
    // false, no opening takes place: the closing clip keeps playing, the blocker stays on and no
    // sound is posted.
    s.exit->TeleportHereAndExit(s.walker);
    EXPECT_TRUE(DoorScene::State(s.exit, Door::doorClosedAnimName)->playing);
    EXPECT_FALSE(DoorScene::State(s.exit, Door::doorOpenAnimName)->playing);
    EXPECT_TRUE(DoorScene::Volume(s.exit)->isBlockerEnabled());
    EXPECT_TRUE(DoorScene::Posts().empty());
}

TEST(Door, MuteAndTheReplayFlagSilenceTheDoorAndTheFlagJumpsClipsToTheirEnd) {
    const struct {
        const char* label;
        bool mute;
        bool replay;
        std::vector<std::string> posts;
    } cases[] = {
        {"plain", false, false, {"door_default_close@Door", "door_default_open@Door"}},
        {"mute", true, false, {}},
        {"replay", false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        DoorScene scene;
        Door* door = scene.MakeDoor("Door");
        door->mute = c.mute;
        door->SetNavFace(scene.Flat({0, 0, 0}));
        // Takes the door past its first frame, in which clips jump to their end and sounds are
        // left out anyway. Without this step the plain case would look the same as the replay
        // case.
        scene.world.Step();
        // Declared inside the loop body, so the flag is put back at the end of each case and does
        // not leak into the next one.
        FastForward replay(c.replay);
        door->CloseDoor();
        // Muting affects the sounds alone: the clip still starts at 0 and plays. The replay flag
        // silences the door as well, but also places the clip at its end at once.
        EXPECT_EQ(DoorScene::State(door, Door::doorClosedAnimName)->time,
                  c.replay ? DoorScene::kClipLength : 0.0f);
        door->OpenDoor();
        EXPECT_EQ(DoorScene::State(door, Door::doorOpenAnimName)->time,
                  c.replay ? DoorScene::kClipLength : 0.0f);
        EXPECT_EQ(DoorScene::Posts(), c.posts);
    }
}

TEST(Door, WithoutItsClipsADoorStillOpensClosesAndSounds) {
    for (const bool player : {false, true}) {
        SCOPED_TRACE(player ? "a clip player without the door's clips" : "no clip player");
        DoorScene scene;
        Door* door = scene.MakeDoor("Door", {.clips = false});
        // Covers both ways of having no clips. With no player the door has to cope with a null
        // pointer; with a player that knows just Swing it has to find out that its own clips are
        // missing before it plays them.
        if (player) {
            auto* swing = scene.world.Create("Leaf", door->gameObject())->AddComponent<engine::Animation>();
            swing->AddClip(scene.Clip("Swing"), "Swing");
        }
        door->SetNavFace(scene.Flat({0, 0, 0}));
        scene.world.Step(2);
        door->CloseDoor();
        EXPECT_TRUE(door->isClosed);
        door->OpenDoor();
        EXPECT_TRUE(door->isAcceptingCharacters);
        EXPECT_EQ(DoorScene::Posts(),
                  (std::vector<std::string>{"door_default_close@Door", "door_default_open@Door"}));
        EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Warning, "no clip named"), 0);
    }
}

// ---- The replay flag ----------------------------------------------------------------------------------

// Under the flag the walker is put on the exit face at once, looking from the link's edge into the face
// with its own up; an edge at the face's centre gives no heading, and it keeps its rotation.
TEST(Door, UnderTheReplayFlagTheExitPutsTheWalkerOnTheExitFaceAtOnce) {
    for (const bool edgeAtCentre : {false, true}) {
        SCOPED_TRACE(edgeAtCentre ? "edge at the face's centre" : "edge on the face's side");
        DoorScene scene;
        Door* exit = scene.MakeDoor("Exit");
        exit->exitBookmark = scene.MakeBookmark("Leave");
        auto* walker = scene.MakeWalker<ScriptedWalker, TeleportingLocomotion>("Walker");
        const Quaternion tilted = Quaternion::AngleAxis(90.0f, Vector3::right);  // up along +z
        walker->transform()->SetRotation(tilted);
        NavFace* exitFace = scene.Flat({0, 0, 0});
        NavFace* out = scene.Flat({-1, 0, 0});
        exit->SetNavFace(exitFace);
        scene.world.Step();
        scene.Relink();
        // Moves the centre of the face onto the edge that touches the door's face. The heading
        // runs from that edge to the centre, so it becomes a zero vector, from which no rotation
        // can be built. In the other case it points toward -x.
        if (edgeAtCentre) out->worldPosition = out->Edge(1)->worldPosition;

        {
            // The flag holds for this one call and is lifted at the closing brace. No step of the
            // world follows, so everything checked below has to have happened inside the call.
            FastForward replay;
            exit->TeleportHereAndExit(walker);
        }
        auto* locomotion = static_cast<TeleportingLocomotion*>(walker->locomotion());
        ASSERT_EQ(locomotion->teleports.size(), 1u);
        EXPECT_EQ(locomotion->teleports[0].face, out);
        // The walker's own up is +z after the tilt, so it ends up looking toward -x with +z as up.
        // An exit that used the world's up instead would fail the second comparison.
        const Quaternion expected =
            edgeAtCentre ? tilted : Quaternion::LookRotation({-1, 0, 0}, tilted * Vector3::up);
        // Compares the directions the rotations produce, not their components, because a
        // quaternion and its negative stand for the same rotation.
        navtest::ExpectNear(expected * Vector3::forward,
                            locomotion->teleports[0].orientation * Vector3::forward);
        navtest::ExpectNear(expected * Vector3::up, locomotion->teleports[0].orientation * Vector3::up);
        EXPECT_FALSE(scene.world.log().Contains("viewing vector is zero"));
        EXPECT_TRUE(walker->Of(Kind::NavigateTo).empty());
        // Finished within its first step; the bookmark played but the replay records nothing.
        EXPECT_TRUE(exit->isAcceptingCharacters);
        EXPECT_FALSE(exit->characterExitingDoor);
        EXPECT_EQ(scene.Plays(), std::vector<std::string>{"Leave"});
        EXPECT_TRUE(scene.TriggerFirings().empty());
    }
}

// Two faces out, the exit face is not the door face's neighbour, so no link joins them.
TEST(Door, UnderTheReplayFlagAnExitWithoutALinkWarnsAndLeavesTheWalker) {
    Pair s;
    s.exit->exitBookmark = s.MakeBookmark("Leave");
    // Two steps out from exitFace lead past out1 to out2. Links join exitFace to out1 and out1 to
    // out2, but nothing joins exitFace directly to out2, and that is the link the replay form asks
    // for.
    s.walker->exitDoorFaceDistance = 2;
    s.Build();
    {
        FastForward replay;
        s.exit->TeleportHereAndExit(s.walker);
    }
    EXPECT_EQ(
        s.world.log().Count(engine::LogLevel::Warning,
                            "Couldn't find link to nextNavFace on door: Exit. This might be because the "
                            "door has been closed in the same frame on fast-forward."),
        1);
    // The teleport to the door went through and only the last part, the move to the exit face, was
    // left out. The bookmark still plays and the door still finishes its routine, so a missing
    // link cannot leave it refusing characters for good.
    EXPECT_EQ(s.walker->locomotion()->currentFace(), s.exitFace);
    EXPECT_EQ(s.Plays(), std::vector<std::string>{"Leave"});
    EXPECT_TRUE(s.exit->isAcceptingCharacters);
    EXPECT_FALSE(s.exit->characterExitingDoor);
}

// ---- Bookmarks and firings ----------------------------------------------------------------------------

TEST(Door, AnEntryFiresTheEntryDoorsOnActionAndTheExitTheExitDoorsOffAction) {
    Pair s;
    // Each door gets both bookmarks, so that a mix-up of the doors or of the directions shows by
    // name. Of the four, one pass through the pair may play just Enter Entry and Leave Exit.
    s.entry->entryBookmark = s.MakeBookmark("Enter Entry");
    s.entry->exitBookmark = s.MakeBookmark("Leave Entry");
    s.exit->entryBookmark = s.MakeBookmark("Enter Exit");
    s.exit->exitBookmark = s.MakeBookmark("Leave Exit");
    s.Build();
    s.Enter();
    s.world.Step(2);
    EXPECT_EQ(s.Plays(), (std::vector<std::string>{"Enter Entry", "Leave Exit"}));
    EXPECT_EQ(s.TriggerFirings(), (std::vector<std::string>{"Entry On", "Exit Off"}));
    // Firing OnAction leaves a door triggered and firing OffAction leaves it not triggered, so
    // after one pass the two doors differ.
    EXPECT_TRUE(s.entry->triggered);
    EXPECT_FALSE(s.exit->triggered);
}

TEST(Door, TheEntryBookmarkRunsAtMostOnceAFrame) {
    Pair s;
    s.entry->entryBookmark = s.MakeBookmark("Enter");
    s.Build();
    s.Enter();
    s.entry->RunEntryBookmmark();  // later in the frame that took the walker
    EXPECT_EQ(s.Plays().size(), 1u);
    // Starts a new frame, in which the bookmark may run again. The walker is already with the exit
    // door, so this step adds no entry of its own: the two plays counted below are the one from
    // Enter and one of the two calls that follow.
    s.world.Step();
    s.entry->RunEntryBookmmark();
    s.entry->RunEntryBookmmark();
    EXPECT_EQ(s.Plays(), (std::vector<std::string>{"Enter", "Enter"}));
}

TEST(Door, OnlyTheNamedCharacterRunsTheBookmarksWhenNotAnyCharacterMay) {
    const struct {
        const char* label;
        bool named;
        std::vector<std::string> plays;
    } cases[] = {
        {"the walker is named", true, {"Enter", "Leave"}},
        {"another character is named", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Pair s;
        // Stands on no face and has no locomotion, so no door takes it. It serves as the named
        // character whose bookmarks must not run for somebody else.
        AICharacter* other = s.world.Spawn<ScriptedWalker>("Other");
        for (Door* door : {s.entry, s.exit}) {
            door->anyCharacterCanTriggerBookmark = false;
            // Both doors are restricted, since the entry bookmark belongs to one and the exit
            // bookmark to the other. Naming the character on one door alone would still let the
            // other door's bookmark decide by its own setting.
            door->characterToTriggerBookmark = c.named ? static_cast<AICharacter*>(s.walker) : other;
        }
        s.entry->entryBookmark = s.MakeBookmark("Enter");
        s.exit->exitBookmark = s.MakeBookmark("Leave");
        s.Build();
        s.Enter();
        s.world.Step(2);
        EXPECT_EQ(s.Plays(), c.plays);
        EXPECT_EQ(s.walker->Of(Kind::NavigateTo).size(), 1u);  // the walk goes on regardless
    }
}

TEST(Door, StopSequencerServiceStopsEverythingBeforeTheBookmarkPlays) {
    Pair s;
    s.entry->entryBookmark = s.MakeBookmark("Enter");
    s.entry->stopSequencerService = true;
    s.Build();
    GameLogic::Bookmark* earlier = s.MakeBookmark("Earlier", true);
    // Started before the walker arrives, so that the entry has something to stop. The order of the
    // log matters: a stop that came after Enter would end the very bookmark the door had just
    // started.
    s.sequencer->PlayFromBookmark(earlier);
    s.Enter();
    EXPECT_EQ(s.Plays(), (std::vector<std::string>{"Earlier", "stop", "Enter"}));
    EXPECT_EQ(doortest::DoorScene::ProbeOf(earlier)->status, GameLogic::TaskNode::Status::Idle);
}

// ---- Teleporting here ---------------------------------------------------------------------------------

TEST(Door, TeleportHereWithoutACharacterTakesTapNavigationsDefaultOne) {
    for (const bool backEdge : {true, false}) {
        SCOPED_TRACE(backEdge ? "at the back edge" : "no back edge: onto the face");
        DoorScene scene;
        Door* door = scene.MakeDoor("Door");
        ScriptedWalker* walker = scene.MakeWalker("Walker");
        // The default character is the fallback for a call with a null argument. The walker stands
        // on no face at this point, so its single command must come from the call and not from the
        // door noticing it.
        scene.world.Spawn<NavInput>("Nav Input")->defaultCharacter = walker;
        // A face without edges has no back edge.
        NavFace* face =
            backEdge ? scene.Flat({0, 0, 0}) : scene.faces.emplace_back(std::make_unique<NavFace>()).get();
        door->SetNavFace(face);
        scene.world.Step();
        door->TeleportHere(nullptr);
        ASSERT_EQ(walker->commands.size(), 1u);
        EXPECT_EQ(walker->commands[0].kind, backEdge ? Kind::TeleportToNavEdge : Kind::TeleportToNav);
        EXPECT_EQ(walker->commands[0].face, face);
        EXPECT_EQ(walker->commands[0].facing, door->transform());
        // Teleporting alone turns acceptance off and does not turn it back on, because the
        // character now occupies the door's face. Accepting again is left to the exit.
        EXPECT_FALSE(door->isAcceptingCharacters);
    }
}

TEST(Door, WithNoCharacterAnywhereEachCallIsOneErrorLineAndMovesNobody) {
    const struct {
        const char* label;
        bool navInput;
        // A plain function pointer is enough, since the lambdas in the table capture nothing and
        // get their door as an argument.
        void (*call)(Door&);
        const char* error;
    } cases[] = {
        {"TeleportHere, no tap navigation", false, [](Door& d) { d.TeleportHere(nullptr); }, "TeleportHere:"},
        {"TeleportHere, no default character", true, [](Door& d) { d.TeleportHere(nullptr); },
         "TeleportHere:"},
        {"TeleportHereAndExit", true, [](Door& d) { d.TeleportHereAndExit(nullptr); }, "TeleportHere:"},
        {"ExitDoor", false, [](Door& d) { d.ExitDoor(); }, "ExitDoor:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        DoorScene scene;
        // The door starts closed so that a call with nobody to move can be seen to leave it shut.
        // An exit that opened the door before looking for its character would fail the isClosed
        // check below.
        Door* door = scene.MakeDoor("Door", {.start = Door::DoorStartState::Closed});
        if (c.navInput) scene.world.Spawn<NavInput>("Nav Input");
        door->SetNavFace(scene.Flat({0, 0, 0}));
        scene.world.Step();
        scene.world.log().ExpectError("tap navigation has no default character");
        c.call(*door);
        // Lets two frames pass, so that a routine started despite the missing character would have
        // time to move something or to log another line.
        scene.world.Step(2);
        EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "no character was given"), 1);
        // Together with the count above, this shows that there is one line and that it carries the
        // expected name. TeleportHereAndExit reports under TeleportHere and has to stop there;
        // going on to the exit would log a second line.
        EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, c.error), 1);
        EXPECT_TRUE(door->isClosed);
        EXPECT_FALSE(door->characterExitingDoor);
    }
}

// ---- Blocking -----------------------------------------------------------------------------------------

TEST(Door, BlockingAPairVisitsEachDoorOnceAndLeavesIsClosedAndTheBlockers) {
    Pair s;
    s.Build();
    // Blocking is passed on to the connected door, whose own connected door is this one again.
    // Each door has to recognise that it was already visited, or the two would call each other
    // without end; a second visit would also show as extra sounds below.
    s.entry->BlockDoor();
    for (Door* door : {s.entry, s.exit}) {
        SCOPED_TRACE(door->gameObject()->name);
        // A blocked door is cut off by disabling its face, not by the blocker volume, which stays
        // off. As isClosed stays false too, being blocked can be told apart from being closed.
        EXPECT_FALSE(door->doorNavFace()->enable);
        EXPECT_FALSE(door->isAcceptingCharacters);
        EXPECT_FALSE(door->isClosed);
        EXPECT_FALSE(DoorScene::Volume(door)->isBlockerEnabled());
        EXPECT_TRUE(DoorScene::State(door, Door::doorClosedAnimName)->playing);
    }
    EXPECT_EQ(DoorScene::Posts(),
              (std::vector<std::string>{"door_default_close@Entry", "door_default_close@Exit"}));

    // Called on the other door this time, to show that either one of the pair can undo the
    // blocking. The sounds follow the order of the visit, so Exit opens before Entry, the reverse
    // of the closing order.
    s.exit->UnblockDoor();
    for (Door* door : {s.entry, s.exit}) {
        SCOPED_TRACE(door->gameObject()->name);
        EXPECT_TRUE(door->doorNavFace()->enable);
        EXPECT_TRUE(door->isAcceptingCharacters);
        EXPECT_FALSE(DoorScene::Volume(door)->isBlockerEnabled());
        EXPECT_TRUE(DoorScene::State(door, Door::doorOpenAnimName)->playing);
    }
    EXPECT_EQ(DoorScene::Posts(),
              (std::vector<std::string>{"door_default_close@Entry", "door_default_close@Exit",
                                        "door_default_open@Exit", "door_default_open@Entry"}));
}

// ---- Face and edges -----------------------------------------------------------------------------------

TEST(Door, TheEdgesFollowALaterFaceAndWithoutOneTheDoorTakesNobodyAndKeepsItsState) {
    Pair s;
    s.Build();
    // Turned to face +x, the door's back edge is a face's edge toward -x.
    s.entry->transform()->SetRotation(Quaternion::AngleAxis(90.0f, Vector3::up));
    // A quarter turn about up carries +z to +x, so the back lies toward -x and the front toward
    // +x. Those are edges 0 and 1 of a flat face, where the unturned door had 3 and 2.
    s.entry->SetNavFace(s.approach);
    EXPECT_EQ(s.entry->doorBackEdge(), s.approach->Edge(0));
    EXPECT_EQ(s.entry->doorFrontEdge(), s.approach->Edge(1));

    engine::GameObject* step = s.world.Create("Step");
    step->transform()->SetPosition({4, 0, 0});
    auto* holder = step->AddComponent<NavFaceHolder>();
    s.entry->SetNavFaceFromNavFaceHolder(holder);
    EXPECT_EQ(s.entry->doorNavFace(), holder->navFace());
    // The edges found on the previous face have to be dropped when the new face offers none. A
    // stale pointer here would send characters to an edge of a face the door no longer uses.
    EXPECT_EQ(s.entry->doorBackEdge(), nullptr);  // a holder without edge markers

    s.entry->SetNavFace(nullptr);
    EXPECT_EQ(s.entry->doorBackEdge(), nullptr);
    EXPECT_EQ(s.entry->doorFrontEdge(), nullptr);
    // The approach was the door's face a moment ago, so a door that held on to it would take this
    // walker. The second character has no current face, which must not count as a match with the
    // door's missing one.
    s.walker->StandOn(s.approach);
    ScriptedWalker* offGraph = s.MakeWalker("Off Graph");
    s.world.Step(2);
    EXPECT_TRUE(s.walker->commands.empty());
    EXPECT_TRUE(offGraph->commands.empty());
    EXPECT_TRUE(s.entry->isAcceptingCharacters);
    EXPECT_FALSE(s.entry->isClosed);
}

TEST(Door, TheGizmoLinksTheConnectedDoorAndMarksTheEdges) {
    Pair s;
    s.Build();
    // The recorder is shared and static, so anything drawn earlier would spoil the counts below.
    engine::GizmoRecorder::Clear();
    s.entry->OnDrawGizmos();
    ASSERT_EQ(engine::GizmoRecorder::lines().size(), 1u);
    navtest::ExpectNear({0, 0, 5}, engine::GizmoRecorder::lines()[0].to);
    EXPECT_EQ(engine::GizmoRecorder::lines()[0].colour, engine::Color::yellow);
    ASSERT_EQ(engine::GizmoRecorder::boxes().size(), 2u);
    // The boxes come in a fixed order: first the back edge, toward -z, in red, then the front
    // edge, toward +z, in green.
    navtest::ExpectNear(s.entryFace->Edge(3)->worldPosition, engine::GizmoRecorder::boxes()[0].centre);
    EXPECT_EQ(engine::GizmoRecorder::boxes()[0].colour, engine::Color::red);
    navtest::ExpectNear(s.entryFace->Edge(2)->worldPosition, engine::GizmoRecorder::boxes()[1].centre);
    EXPECT_EQ(engine::GizmoRecorder::boxes()[1].colour, engine::Color::green);
}

// ---- Life of the routines -----------------------------------------------------------------------------

TEST(Door, TheExitRoutineStopsWithItsDoor) {
    Pair s;
    s.exit->autoClose = true;
    // With automatic closing on, a routine that outlived its door would give itself away by a
    // closing sound once the walk is over.
    s.walker->walkFrames = 4;
    s.Build();
    s.Enter();
    // Makes sure that the routine is still waiting for the walk when the door is destroyed. The
    // longer walk of four frames provides the time for that; otherwise the test would prove
    // nothing.
    ASSERT_TRUE(s.exit->characterExitingDoor);
    engine::Object::Destroy(s.exit->gameObject());  // gone at the end of the next frame
    s.world.Step(5);
    // The walker's own locomotion carries the walk, so losing the door does not stop it. Its
    // arrival also shows that the moment at which the door would have closed has passed.
    EXPECT_EQ(s.walker->locomotion()->currentFace(), s.out1);
    EXPECT_TRUE(DoorScene::Posts().empty());  // the closing after the walk never came
}

// ---- Registration -------------------------------------------------------------------------------------

TEST(Door, SceneLogicReachesTheDoorsOperationsByName) {
    DoorScene scene;
    // The types have to be registered before the lookup by name, or Find has no entry for Door to
    // return.
    RegisterObjectsTypes();
    const engine::TypeInfo* door = engine::TypeRegistry::Find("Door");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->Base(), nullptr);
    EXPECT_EQ(door->Base()->FullName(), "GameLogic.Trigger");
    EXPECT_EQ(door->Base()->Base()->FullName(), "GameLogic.BaseTrigger");
    // Scene data refers to these operations by their text, so the registered spelling counts,
    // doubled letters included. Renaming a method in the code must leave the registered name as it
    // is, or calls stored in scenes no longer find it.
    for (const char* name : {"OpenDoor", "CloseDoor", "CloseDoorWithoutSound", "BlockDoor", "UnblockDoor",
                             "ExitDoor", "TeleportHere", "TeleportHereAndExit", "SetNavFaceFromNavFaceHolder",
                             "RunEntryBookmmark", "RunExitBookmark", "ForceOnAction", "ForceOffAction"})
        EXPECT_NE(door->FindMethod(name), nullptr) << name;
    for (const char* name :
         {"entryBookmark", "exitBookmark", "OnAction", "OffAction", "stopSequencerService"})
        EXPECT_NE(door->FindField(name), nullptr) << name;
    const engine::TypeInfo* walker = engine::TypeRegistry::Find("AIWalkerCharacter");
    ASSERT_NE(walker, nullptr);
    EXPECT_NE(walker->FindMethod("EnableFaceDirection"), nullptr);
    EXPECT_NE(walker->FindMethod("SetFaceTransform"), nullptr);

    // Called by name with its character, as a call node does.
    Door* made = scene.MakeDoor("Door");
    ScriptedWalker* character = scene.MakeWalker("Walker");
    made->SetNavFace(scene.Flat({0, 0, 0}));
    scene.world.Step();
    // The character is passed as a pointer to AICharacter, the base type, not as the test's own
    // walker class. The call by name has to unpack the argument and reach the same teleport as a
    // direct call, which the recorded command confirms.
    const engine::Value arguments[] = {engine::Value(static_cast<AICharacter*>(character))};
    EXPECT_TRUE(door->Invoke("TeleportHere", made, arguments));
    EXPECT_EQ(character->Of(Kind::TeleportToNavEdge).size(), 1u);
}
