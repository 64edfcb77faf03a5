// The sample level end to end: the shipped scene and input script, played through the real input
// device, the touch router and tap recogniser, tap-to-walk, the navigation service and the final pass.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/checkpoint_report.h"
#include "app/host.h"
#include "app/logic_report.h"
#include "app/nav_report.h"
#include "app/sample/sample_switch.h"
#include "app/tests/host_run.h"
#include "engine/animation/animation.h"
#include "engine/assets/resources.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/io/path.h"
#include "engine/math/quaternion.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/characters/totem_character.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/foundation/services/interface_collector_service.h"
#include "game/foundation/util/camera_util.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "game/front-end/host/ui_service.h"
#include "game/logic/checkpoint_node.h"
#include "game/logic/logic_recorder.h"
#include "game/logic/save_service.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"
#include "game/mechanisms/drivers/deprecated_dragger_physics_actuator.h"
#include "game/mechanisms/drivers/deprecated_dragger_touch_driver.h"
#include "game/mechanisms/drivers/gear_driver.h"
#include "game/mechanisms/drivers/handle_controller.h"
#include "game/mechanisms/magnets/magnet.h"
#include "game/mechanisms/magnets/mover_magnet_attach_point.h"
#include "game/mechanisms/magnets/swapper_controller.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/objects/constant_rotator.h"
#include "game/mechanisms/objects/door.h"
#include "game/mechanisms/objects/lamp_object.h"
#include "game/mechanisms/objects/transform_follower.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_blocker_volume.h"
#include "game/world/nav/nav_edge_connection_results.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_graph_queries.h"
#include "game/world/nav/nav_indicator.h"
#include "game/world/nav/nav_input.h"
#include "game/world/nav/nav_service.h"
#include "platform/audio/sound_engine.h"
#include "testkit/test_world.h"

namespace {

using engine::Vector3;
using Faces = std::vector<NavFace*>;

using hosttest::ContentFolder;

/// The resume file the sample road's first run leaves: the switch's firing and the nodes that ran
/// before its checkpoint, the game start's and the switch chain's.
constexpr const char* kSampleRoadFile = R"file({"BundleVersion": "1.0.0",
"Scene": "Sample",
"CheckpointData": "cp-switch",
"TriggerData": [ { "path": " (Switch)","id": "trg-switch","action": "On", }],
"NodeData": [ { "path": "Logic/Main (Game Start)","id": "node-game-start", },
{ "path": "Logic/Main (Nav Input Off)","id": "node-nav-input-off", },
{ "path": "Logic/Main (Wait A Second)","id": "node-wait-a-second", },
{ "path": "Logic/Main (Walk To The Start)","id": "node-walk-to-start", },
{ "path": "Logic/Main (Fade In)","id": "node-fade-in", },
{ "path": "Logic/Main (Nav Input On)","id": "node-nav-input-on", },
{ "path": "Logic/Main (Level Start Sound)","id": "node-level-start-sound", },
{ "path": "Logic/Main (Play Intro)","id": "node-play-intro", },
{ "path": "Logic/Main (OnSwitch)","id": "node-on-switch", },
{ "path": "Logic/Main (Tint Switch)","id": "node-tint-switch", },
{ "path": "Logic/Main (Shake Camera)","id": "node-shake-camera", },
{ "path": "Logic/Main (Open Doorstep)","id": "node-open-doorstep", }],
})file";

/// The frames of the game start's nav-input lock: a second, and the frame that switches it on.
constexpr int kGameStartFrames = 61;

/// The sample scene loaded as the host loads it, with the faces named as the report names them. Unless
/// told, it has also run the game start's first second, which walks the walker to its start tile with
/// nav input off; nav input is on from the next frame.
struct SampleLevel {
    testkit::TestWorld world;
    app::NavReport names{[](const std::string&) {}};
    NavService* service = nullptr;
    AIWalkerCharacter* walker = nullptr;
    Mover* lift = nullptr;

    explicit SampleLevel(bool pastGameStart = true) {
        const std::string content = ContentFolder();
        app::RegisterHostTypes();
        engine::Resources::SetRoot(engine::Path::Combine(content, "resources"));
        EXPECT_TRUE(engine::SceneFiles::Install(content));
        app::AddStandInServices();
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("scenes/Sample.json"));
        app::PlayOneScene();
        world.Step(pastGameStart ? kGameStartFrames : 1);
        service = NavService::Instance().Get();
        walker = engine::GameObject::Find("Walker")->GetComponent<AIWalkerCharacter>();
        lift = engine::GameObject::Find("Lift Slide")->GetComponent<Mover>();
    }

    NavFace* Face(const std::string& name) {
        for (NavFace* face : service->navFaces())
            if (names.FaceName(face) == name) return face;
        ADD_FAILURE() << "no face named " << name;
        return nullptr;
    }

    engine::Vector2 ScreenOf(const NavFace* face) const {
        const Vector3 screen = CameraUtil::GetCamera()->WorldToScreenPoint(face->worldPosition);
        return {screen.x, screen.y};
    }

    /// A quick tap as a finger makes it: down, held one frame, lifted.
    void Tap(engine::Vector2 at) {
        engine::Input::Device().Touch(0, at, engine::TouchPhase::Began);
        world.Step(2);
        engine::Input::Device().Touch(0, at, engine::TouchPhase::Ended);
        world.Step(2);
    }

    const NavEdgeLink* Link(const std::string& a, const std::string& b) {
        return NavGraphQueries::GetLink(*service, Face(a), Face(b));
    }
};

/// The part of each report line after its frame number, in order, without the first listing of links,
/// the logic graph's lines and the walkers' lines for each frame they move ("Walker at (...").
std::vector<std::string> Events(const std::string& report) {
    std::vector<std::string> events;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        const std::string line = report.substr(start, end - start);
        start = end + 1;
        if (line.rfind("frame ", 0) != 0 || line.size() < 12) continue;
        std::string event = line.substr(12);
        if (event.rfind("  link ", 0) == 0 || event.rfind("logic: ", 0) == 0) continue;
        if (const std::size_t at = event.find(" at (");
            at != std::string::npos && at > 0 && event.find(", step ") != std::string::npos)
            continue;
        events.push_back(std::move(event));
    }
    return events;
}

}  // namespace

TEST(SampleLevel, LoadsWithItsGraphLinkedAsLaidOut) {
    SampleLevel level;
    const engine::Mesh* mesh =
        engine::GameObject::Find("Floor")->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->vertexCount(), 0);
    ASSERT_NE(level.service, nullptr);
    EXPECT_TRUE(level.service->continuousConfiguration);
    EXPECT_EQ(level.service->navFaces().size(), 25u);  // with the totem's five and its row of four

    const struct {
        const char* a;
        const char* b;
        int type;  // 0: no link
    } links[] = {
        {"Floor 0,0,1 Top", "Floor 0,0,0 Top", 1},
        {"Floor 0,0,1 Top", "Floor 1,0,1 Top", 0},             // the wall stands between them
        {"Floor 2,0,0 Top", "Floor 2,1,1 Top", 4},             // foot of the stairs
        {"Floor 2,1,1 Top", "Floor 2,1,2 Top", 4},             // head of the stairs
        {"Floor 1,0,2 Top", "Floor 2,1,2 Left", 8},            // foot of the ladder
        {"Floor 0,0,2 Top", "Doorstep", 0},                    // closed until the switch's chain opens it
        {"Floor 2,0,0 Top", "Far Door", 0},                    // closed: its blocker volume cuts the link
        {"Floor 0,0,0 Top", "Lift 0,0,0 Top", 0},              // the lift starts away from the floor
        {"Floor 1,0,0 Top", "Gear Step 0,0,0 Top", 0},         // and so does the step it drives
        {"Lift 0,0,0 Top", "Old Slide Block 0,0,0 Top", 0},    // the old slide starts away from the lift
        {"Gear Step 0,0,0 Top", "Magnet Block 0,0,0 Top", 1},  // the lift's block meets the step on screen
        {"Floor 0,0,0 Top", "Magnet Block 0,0,0 Top", 0},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(std::string(link.a) + " - " + link.b);
        const NavEdgeLink* found = level.Link(link.a, link.b);
        if (link.type == 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(static_cast<int>(found->navLinkType), link.type);
        }
    }
    EXPECT_EQ(level.walker->baseCharLocomotion->currentFace(), level.Face("Floor 0,0,1 Top"));
    EXPECT_TRUE(NavInput::Instance()->CanCharacterReceiveNavInput(level.walker));
}

TEST(SampleLevel, TheDoorstepAndTheFarDoorAreAConnectedPairWithTheirClipsAndBlockers) {
    SampleLevel level;
    Door* doorstep = engine::GameObject::Find("Doorstep")->GetComponent<Door>();
    Door* far = engine::GameObject::Find("Far Door")->GetComponent<Door>();
    ASSERT_NE(doorstep, nullptr);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(doorstep->doorNavFace(), level.Face("Doorstep"));
    EXPECT_EQ(far->doorNavFace(), level.Face("Far Door"));
    EXPECT_EQ(doorstep->connectedDoor.Get(), far);
    EXPECT_EQ(far->connectedDoor.Get(), doorstep);
    EXPECT_TRUE(doorstep->isClosed);
    EXPECT_FALSE(doorstep->isAcceptingCharacters);
    EXPECT_TRUE(far->isClosed);
    for (const Door* door : {doorstep, far}) {
        SCOPED_TRACE(door->gameObject()->name);
        const auto* player = door->gameObject()->GetComponent<engine::Animation>();
        ASSERT_NE(player, nullptr);
        for (const char* clip : {Door::doorOpenAnimName, Door::doorClosedAnimName}) {
            ASSERT_NE(player->GetState(clip), nullptr) << clip;
            EXPECT_EQ(player->GetState(clip)->length(), 0.5f);
        }
        ASSERT_NE(door->gameObject()->GetComponentInChildren<NavBlockerVolume>(), nullptr);
        EXPECT_EQ(door->gameObject()->GetComponentInChildren<NavBlockerVolume>()->isBlockerEnabled(),
                  door->isClosed);
    }
    // Shown closed at once.
    EXPECT_EQ(far->gameObject()->GetComponent<engine::Animation>()->GetState(Door::doorClosedAnimName)->time,
              0.5f);
}

TEST(SampleLevel, ATapSendsBothWalkersWalkingByFoundPathsAndTheFirstToStandThereKeepsTheFace) {
    SampleLevel level;
    ASSERT_EQ(NavInput::Instance()->characters().size(), 2u);
    SubtractedCharacterLocomotion* walking =
        level.walker->gameObject()->GetComponent<SubtractedCharacterLocomotion>();
    SubtractedCharacterLocomotion* second =
        engine::GameObject::Find("Second Walker")->GetComponent<SubtractedCharacterLocomotion>();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->currentFace(), level.Face("Floor 1,0,2 Top"));
    const auto ahead = [](const SubtractedCharacterLocomotion* locomotion) {
        Faces faces;
        for (const AStarPathfinder::PathStep& step : locomotion->currentPath())
            faces.push_back(step.destinationEdge->navFace);
        return faces;
    };

    NavFace* target = level.Face("Floor 1,0,1 Top");
    level.Tap(level.ScreenOf(target));
    EXPECT_EQ(NavIndicator::Instance()->navFace(), target);
    for (SubtractedCharacterLocomotion* locomotion : {walking, second}) {
        EXPECT_TRUE(locomotion->isMoving());
        EXPECT_EQ(locomotion->GetDestination(), target);
    }
    // Round the wall, not through it: three steps, by either end of it.
    const Faces way = ahead(walking);
    ASSERT_EQ(way.size(), 3u);
    EXPECT_TRUE((way == Faces{level.Face("Floor 0,0,0 Top"), level.Face("Floor 1,0,0 Top"), target}) ||
                (way == Faces{level.Face("Floor 0,0,2 Top"), level.Face("Floor 1,0,2 Top"), target}));
    EXPECT_EQ(ahead(second), (Faces{target}));

    // Walking, not jumping: each frame moves the walker a little along its first step.
    const Vector3 before = level.walker->transform()->position();
    level.world.Step();
    const float stride = Vector3::Distance(level.walker->transform()->position(), before);
    EXPECT_GT(stride, 0.0f);
    EXPECT_LT(stride, 0.1f);
    for (int frame = 0; frame < 240 && (walking->isMoving() || second->isMoving()); ++frame)
        level.world.Step();
    // The second walker, one face away, stands on the target first; the first stops a face short.
    EXPECT_EQ(second->currentFace(), target);
    EXPECT_EQ(walking->currentFace(), way[1]);

    // A face another walker stands still on is refused: the first walker does not set off again.
    level.Tap(level.ScreenOf(target));
    EXPECT_FALSE(walking->isMoving());
    EXPECT_EQ(walking->GetDestination(), way[1]);
}

TEST(SampleLevel, EachWalkerCastsItsShadowOnTheFaceUnderItsFeetAsItWalks) {
    SampleLevel level;
    level.Tap(level.ScreenOf(level.Face("Floor 1,0,1 Top")));
    level.world.Step(10);
    for (const char* name : {"Walker", "Second Walker"}) {
        SCOPED_TRACE(name);
        engine::GameObject* walker = engine::GameObject::Find(name);
        auto* locomotion = walker->GetComponent<SubtractedCharacterLocomotion>();
        ASSERT_TRUE(locomotion->isMoving());
        engine::MeshRenderer* blob = nullptr;
        for (engine::Transform* child : walker->transform()->children())
            if (child->gameObject()->name == "Shadow") blob = child->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(blob, nullptr);
        // Laid flat on the floor (the blob faces along its forward), at the feet, a thousandth toward
        // the camera, at the blob's own alpha.
        EXPECT_GT(Vector3::Dot(blob->transform()->forward(), Vector3::up), 0.999f);
        EXPECT_LT(Vector3::Distance(blob->transform()->position(), walker->transform()->position()), 0.01f);
        EXPECT_NEAR(blob->transform()->position().y, locomotion->currentFace()->worldPosition.y, 0.01f);
        EXPECT_FLOAT_EQ(blob->material()->color().a, 0.5f);
    }
}

TEST(SampleLevel, MovingTheLiftMakesAndBreaksItsOnScreenLinkInTheFrameItMoves) {
    SampleLevel level;
    ASSERT_EQ(level.Link("Floor 0,0,0 Top", "Lift 0,0,0 Top"), nullptr);

    // Two units along its slide, the lift's raised edge lies over the floor's edge on screen.
    level.lift->translator.SetDisplacement(2.0f);
    level.world.Step();
    const NavEdgeLink* link = level.Link("Floor 0,0,0 Top", "Lift 0,0,0 Top");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->navLinkType, NavEdgeLink::NavLinkType::Flat);
    ASSERT_NE(link->connectionResults, nullptr);
    EXPECT_FALSE(link->connectionResults->closeInWorldSpace);

    // Now a path crosses it.
    AStarPathfinder* finder = AStarPathfinder::Instance();
    finder->PathFromTo(level.Face("Floor 0,0,1 Top"), level.Face("Lift 0,0,0 Top"), 15, 1);
    EXPECT_TRUE(finder->pathToDestination);
    EXPECT_EQ(finder->lastPath.size(), 2u);

    level.lift->translator.SetDisplacement(1.5f);
    level.world.Step();
    EXPECT_EQ(level.Link("Floor 0,0,0 Top", "Lift 0,0,0 Top"), nullptr);
    finder->PathFromTo(level.Face("Floor 0,0,1 Top"), level.Face("Lift 0,0,0 Top"), 15, 1);
    EXPECT_FALSE(finder->pathToDestination);
}

TEST(SampleLevel, TheGearedStepFollowsTheLiftToTheFloorAndTheLampItsLook) {
    SampleLevel level;
    Mover* step = engine::GameObject::Find("Gear Slide")->GetComponent<Mover>();
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(level.lift->gears().size(), 1u);
    EXPECT_EQ(level.lift->gears()[0]->moverOutput.Get(), step);
    EXPECT_TRUE(step->IsControlled());
    EXPECT_TRUE(step->moverAudio.mute);

    // The lamp's two looks are data assets; its renderer shows its own copy of the blend.
    auto* lamp = engine::GameObject::Find("Lift Lamp")->GetComponent<engine::MeshRenderer>();
    auto* low = engine::Resources::Load<engine::Material>("Materials/LiftLampLow");
    auto* high = engine::Resources::Load<engine::Material>("Materials/LiftLampHigh");
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(lamp->sharedMaterial()->color(), low->color());
    for (const engine::Color& colour : lamp->GetComponent<engine::MeshFilter>()->sharedMesh()->colors())
        EXPECT_EQ(colour, engine::Color::white);

    level.lift->translator.SetDisplacement(1.0f);
    level.world.Step();
    EXPECT_FLOAT_EQ(step->motionInfo.CurrentDisplacement, 1.0f);
    const engine::Color half = engine::Color::LerpUnclamped(low->color(), high->color(), 0.5f);
    EXPECT_NEAR(lamp->sharedMaterial()->color().g, half.g, 1e-5f);
    EXPECT_EQ(level.Link("Floor 1,0,0 Top", "Gear Step 0,0,0 Top"), nullptr);

    level.lift->translator.SetDisplacement(2.0f);
    level.world.Step();
    const NavEdgeLink* link = level.Link("Floor 1,0,0 Top", "Gear Step 0,0,0 Top");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->navLinkType, NavEdgeLink::NavLinkType::Flat);
    EXPECT_EQ(lamp->sharedMaterial()->color(), high->color());
}

TEST(SampleLevel, TheSwapperBlockRidesTheLiftWhileItMovesAndIsLetGoOnTheSecondStillFrame) {
    SampleLevel level;
    auto* block = engine::GameObject::Find("Magnet Block")->GetComponent<SwapperController>();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->magnets.size(), 1u);
    Magnet* magnet = block->magnets[0].Get();
    auto* point = engine::GameObject::Find("Lift Magnet Point")->GetComponent<MoverMagnetAttachPoint>();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->mover.Get(), level.lift);
    const Vector3 start = block->transform()->position();
    level.world.Step();
    EXPECT_FALSE(magnet->HasActiveAttachPoint());  // the lift has not moved: its point is off

    level.lift->StartInteraction();
    for (int frame = 1; frame <= 10; ++frame) {
        level.lift->translator.SetDisplacement(0.2f * static_cast<float>(frame));
        level.world.Step();
        ASSERT_EQ(magnet->CurrentAttachPoint(), point) << "frame " << frame;
    }
    EXPECT_NEAR((block->transform()->position() - start).z, 2.0f, 1e-4f);
    EXPECT_NEAR((block->transform()->position() - start).x, 0.0f, 1e-4f);
    EXPECT_NE(level.Link("Floor 0,0,0 Top", "Magnet Block 0,0,0 Top"), nullptr);

    level.lift->translator.ForceRest();
    level.lift->rotator.ForceRest();
    level.world.Step();
    EXPECT_EQ(magnet->CurrentAttachPoint(), point);
    level.world.Step();
    EXPECT_FALSE(magnet->HasActiveAttachPoint());
    // Let go, it stays where the lift left it.
    level.lift->translator.SetDisplacement(0.0f);
    level.world.Step();
    EXPECT_NEAR((block->transform()->position() - start).z, 2.0f, 1e-4f);
    EXPECT_NEAR((block->transform()->position() - start).x, 0.0f, 1e-4f);
}

TEST(SampleLevel, TheDoorLampLightsWhenTheEntryDoorTakesTheWalkerIn) {
    SampleLevel level;
    auto* lamp = engine::GameObject::Find("Door Lamp")->GetComponent<LampObject>();
    ASSERT_NE(lamp, nullptr);
    Door* doorstep = engine::GameObject::Find("Doorstep")->GetComponent<Door>();
    ASSERT_EQ(lamp->triggers.size(), 1u);
    EXPECT_EQ(lamp->triggers[0].Get(), doorstep);
    auto* lit = engine::Resources::Load<engine::Material>("Materials/DoorLampBoxOn");
    ASSERT_NE(lit, nullptr);
    level.world.Step(3);
    EXPECT_FALSE(lamp->isOn());

    // The switch opens the doorstep, and the walker goes to it, as the script's last walk does.
    const engine::Transform* switchAt = engine::GameObject::Find("Switch")->transform();
    const Vector3 switchOnScreen = CameraUtil::GetCamera()->WorldToScreenPoint(switchAt->position());
    level.Tap({switchOnScreen.x, switchOnScreen.y});
    level.world.Step();
    level.Tap(level.ScreenOf(level.Face("Doorstep")));
    for (int frame = 0; frame < 300 && !doorstep->triggered; ++frame) {
        EXPECT_FALSE(lamp->isOn());
        level.world.Step();
    }
    ASSERT_TRUE(doorstep->triggered);
    level.world.Step();  // the lamp reads its trigger in its own step
    EXPECT_TRUE(lamp->isOn());
    level.world.Step(30);  // past the 0.2 s blend
    EXPECT_EQ(lamp->box->sharedMaterial()->color(), lit->color());
}

TEST(SampleLevel, TheSwitchBesideTheEntryDoorFiresOnItsFirstTapTintsItselfAndRefusesTheSecond) {
    SampleLevel level;
    auto* sampleSwitch = engine::GameObject::Find("Switch")->GetComponent<SampleSwitch>();
    ASSERT_NE(sampleSwitch, nullptr);
    auto* renderer = sampleSwitch->gameObject()->GetComponent<engine::MeshRenderer>();
    auto* tint = engine::Resources::Load<engine::Material>("Materials/SwitchOn");
    ASSERT_NE(tint, nullptr);
    const Vector3 screen = CameraUtil::GetCamera()->WorldToScreenPoint(sampleSwitch->transform()->position());
    platform::audio::SoundEngine::Get().ClearLog();

    Door* doorstep = engine::GameObject::Find("Doorstep")->GetComponent<Door>();
    ASSERT_TRUE(doorstep->isClosed);
    level.Tap({screen.x, screen.y});
    EXPECT_TRUE(sampleSwitch->triggered);
    // The switch's chain calls the doorstep's OpenDoor by name: its blocker goes and its face links.
    EXPECT_FALSE(doorstep->isClosed);
    EXPECT_TRUE(doorstep->isAcceptingCharacters);
    level.world.Step();
    EXPECT_NE(level.Link("Floor 0,0,2 Top", "Doorstep"), nullptr);
    level.world.Step(40);  // past the 0.5 s tint
    EXPECT_EQ(renderer->sharedMaterial()->color(), tint->color());
    level.Tap({screen.x, screen.y});
    EXPECT_EQ(sampleSwitch->tapAnswers(), (std::vector<bool>{true, false}));

    int firings = 0;
    for (const GameLogic::SaveService::Publication& p : GameLogic::SaveService::Instance()->publications())
        if (!p.node && p.id == "trg-switch") ++firings;
    EXPECT_EQ(firings, 1);
    int posted = 0;
    for (const platform::audio::CallRecord& call : platform::audio::SoundEngine::Get().CallLog())
        if (call.kind == platform::audio::CallKind::PostEvent && call.name == "switch_on") ++posted;
    EXPECT_EQ(posted, 1);
}

TEST(SampleLevel, ThePingFollowsItsFaceUntilItsParticlesStop) {
    SampleLevel level;
    NavFace* liftTop = level.Face("Lift 0,0,0 Top");
    level.Tap(level.ScreenOf(liftTop));
    NavIndicator* indicator = NavIndicator::Instance();
    ASSERT_EQ(indicator->navFace(), liftTop);
    engine::Transform* ping = indicator->worldSpaceParticle->transform();
    const Vector3 before = ping->position();

    level.lift->translator.SetDisplacement(1.0f);
    level.world.Step();
    EXPECT_NEAR((ping->position() - before).z, 1.0f, 1e-4f);
    EXPECT_NEAR((ping->position() - before).x, 0.0f, 1e-4f);

    indicator->worldSpaceParticle->SimulateFinished();
    indicator->panSpaceParticles->SimulateFinished();
    level.world.Step();
    EXPECT_EQ(indicator->navFace(), nullptr);
    const Vector3 rested = ping->position();
    level.lift->translator.SetDisplacement(0.0f);
    level.world.Step();
    EXPECT_EQ(ping->position(), rested);
}

TEST(SampleLevel, TheOldSlideIsGatheredForTouchAndSpringsAfterTheFingerToAUnit) {
    SampleLevel level;
    engine::GameObject* block = engine::GameObject::Find("Old Slide Block");
    ASSERT_NE(block, nullptr);
    auto* touch = block->GetComponent<DEPRECATED_DraggerTouchDriver>();
    auto* driver = engine::GameObject::Find("Old Slide")->GetComponent<DEPRECATED_DraggerDriver>();
    ASSERT_NE(touch, nullptr);
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->draggerActuator(), block->GetComponent<DEPRECATED_DraggerPhysicsActuator>());
    EXPECT_EQ(driver->minDisplacement, 0.0f);
    EXPECT_EQ(driver->maxDisplacement, 2.0f);
    ASSERT_EQ(touch->handles().size(), 1u);
    EXPECT_NE(touch->handles()[0]->handleAnimation->GetState(HandleController::_animationName), nullptr);
    // Not added by itself: the collector gathered it with the scene.
    const auto& drivers =
        InterfaceCollectorService::Instance()->GetListOfBehavioursForInterface<ITouchDriver>();
    EXPECT_TRUE(std::any_of(drivers.begin(), drivers.end(), [&](const engine::Ref<engine::Behaviour>& entry) {
        return entry.Get() == touch;
    }));

    level.lift->translator.SetDisplacement(2.0f);
    // Over the block's top and along its slide on screen, let go at 1.6 units.
    const engine::Vector2 from{300.0f, 856.0f};
    const engine::Vector2 to{396.0f, 911.0f};
    engine::Input::Device().Touch(0, from, engine::TouchPhase::Began);
    level.world.Step();
    for (int frame = 1; frame <= 20; ++frame) {
        engine::Input::Device().Touch(0, from + (to - from) * (static_cast<float>(frame) / 20.0f),
                                      engine::TouchPhase::Moved);
        level.world.Step();
    }
    ASSERT_TRUE(touch->touchActive) << "handed over once the tap was rejected";
    EXPECT_NEAR(driver->currentDisplacement(), 1.6f, 0.02f);
    EXPECT_LT(block->transform()->localPosition().x, driver->currentDisplacement()) << "springing after it";
    engine::Input::Device().Touch(0, to, engine::TouchPhase::Ended);
    level.world.Step();
    EXPECT_FALSE(touch->touchActive);
    EXPECT_EQ(driver->currentDisplacement(), 2.0f);
    EXPECT_EQ(level.Link("Lift 0,0,0 Top", "Old Slide Block 0,0,0 Top"), nullptr) << "not there yet";
    level.world.Step(60);
    EXPECT_EQ(block->transform()->position(), Vector3(-3.0f, 1.0f, -1.0f));
    const NavEdgeLink* link = level.Link("Lift 0,0,0 Top", "Old Slide Block 0,0,0 Top");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->navLinkType, NavEdgeLink::NavLinkType::Flat);
}

TEST(SampleLevel, TheTotemStandsOnItsOwnRowAndIsDraggedAlongItOneFaceAtATime) {
    SampleLevel level;
    auto* totem = engine::GameObject::Find("Totem")->GetComponent<TotemCharacter>();
    ASSERT_NE(totem, nullptr);
    NavFace* first = level.Face("Totem Floor 0,0,0 Top");
    NavFace* last = level.Face("Totem Floor 3,0,0 Top");
    EXPECT_EQ(totem->currentFace(), first);
    EXPECT_FALSE(first->enable) << "covered by the totem";

    // The script's drag: from the totem's middle on screen, past the far face (the router hands the
    // finger over only once it has moved a little).
    const engine::Vector2 from =
        level.ScreenOf(first) + (level.ScreenOf(totem->topNavFace->navFace()) - level.ScreenOf(first)) * 0.5f;
    const engine::Vector2 to = from + (level.ScreenOf(last) - level.ScreenOf(first)) * 1.4f;
    EXPECT_NEAR(from.x, 420.0f, 1.0f);
    EXPECT_NEAR(from.y, 1202.0f, 1.0f);
    EXPECT_NEAR(to.x, 672.0f, 1.0f);
    EXPECT_NEAR(to.y, 1348.0f, 1.0f);
    engine::Input::Device().Touch(0, from, engine::TouchPhase::Began);
    level.world.Step();
    std::vector<NavFace*> reached{first};
    for (int i = 1; i <= 30; ++i) {
        engine::Input::Device().Touch(0, from + (to - from) * (static_cast<float>(i) / 30.0f),
                                      engine::TouchPhase::Moved);
        level.world.Step();
        if (totem->currentFace() != reached.back()) reached.push_back(totem->currentFace());
    }
    engine::Input::Device().Touch(0, to, engine::TouchPhase::Ended);
    level.world.Step(10);
    if (totem->currentFace() != reached.back()) reached.push_back(totem->currentFace());
    EXPECT_EQ(reached, (std::vector<NavFace*>{first, level.Face("Totem Floor 1,0,0 Top"),
                                              level.Face("Totem Floor 2,0,0 Top"), last}));
    EXPECT_TRUE(first->enable);
    EXPECT_FALSE(last->enable);
}

TEST(SampleLevel, TheHostPlaysTheSampleScriptAndReportsWhatHappened) {
    testkit::TestWorld world;
    app::HostOptions options;
    options.scene = "scenes/Sample.json";
    options.content = ContentFolder();
    options.data = (world.dataFolder() / "data").string();
    options.input = engine::Path::Combine(options.content, "input/Sample.json");
    options.frames = 1000;
    options.framesOut = (world.dataFolder() / "frames").string();
    options.every = 200;
    options.audioTrace = (world.dataFolder() / "audio_trace.txt").string();
    platform::audio::SoundEngine::Get().ClearLog();
    const hosttest::HostRun run = hosttest::RunHostForReport(options);
    platform::audio::SoundEngine::Get().DisableTrace();
    EXPECT_EQ(run.exitCode, 0);
    const std::string& report = run.report;

    const std::vector<std::string> expected = {
        // The game start switches nav input off and walks the walker from its spawn to its start tile,
        // beside the switch.
        "Walker sets off for Floor 0,0,1 Top: Floor 0,0,0 Top > Floor 0,0,1 Top (1 face)",
        "graph linked: 25 faces, 16 links (2 meeting on screen only)",
        // The UI canvas's in-game menu is on screen from the start.
        "screen: InGameMenu",
        // No resume file: the level starts from its beginning.
        "started from the beginning",
        "state: door closed, switch unused, Walker on Floor 0,0,0 Top, lift at 0.00",
        "Walker arrived at Floor 0,0,1 Top",
        // The lift, dragged to its far end, meets the floor, and the geared step and the swapper block
        // with it.
        "link made: Floor 0,0,0 Top <-> Lift 0,0,0 Top (Flat, meeting on screen only)",
        "link made: Floor 0,0,0 Top <-> Magnet Block 0,0,0 Top (Flat, meeting on screen only)",
        "link made: Floor 1,0,0 Top <-> Gear Step 0,0,0 Top (Flat)",
        // A tap in the game start's first second finds nav input off.
        "tap at (540, 1064) refused: nav input is off",
        // After that second the game start switches it on, posts the level's start sound and plays the
        // intro bookmark.
        "bookmark: Intro",
        // The one-shot switch beside the entry door fires on its first tap: it publishes its firing,
        // sounds once and plays its bookmark, whose chain tints the switch and calls the doorstep's
        // OpenDoor by name: the door, closed from the start (its blocker volume cut its link), opens and
        // its face links.
        "link made: Doorstep <-> Floor 0,0,2 Top (Flat)",
        "Switch tapped: fired",
        "trigger trg-switch fired On",
        "Switch sound switch_on",
        "bookmark: OnSwitch",
        // Once the switch's chain has finished, its checkpoint is committed: the player's checkpoint
        // count rises, with the walker beside the switch and the lift at its far end, as the checkpoint
        // restores them.
        "checkpoint cp-switch committed: player checkpoint 2",
        "state: door open, switch used, Walker on Floor 0,0,1 Top, lift at 2.00",
        // Dragged back, the lift leaves the floor.
        "link broken: Floor 0,0,0 Top <-> Lift 0,0,0 Top (Flat, meeting on screen only)",
        "link broken: Floor 0,0,0 Top <-> Magnet Block 0,0,0 Top (Flat, meeting on screen only)",
        "link broken: Floor 1,0,0 Top <-> Gear Step 0,0,0 Top (Flat)",
        // A lone candidate is chosen even out of reach: the walker does not set off.
        "tap at (600, 891): 1 candidate, chose Lift 0,0,0 Top",
        "ping on Lift 0,0,0 Top",
        // The doorstep's door takes the walker in the frame it arrives and hands it to the far door,
        // which opens (its face links again), waits for its clip, sends the walker out and closes.
        "tap at (360, 1029): 2 candidates, chose Doorstep",
        // The second walker, behind on the same way, stops short: the door takes one character.
        "Walker sets off for Doorstep: Floor 0,0,1 Top > Floor 0,0,2 Top > Doorstep (2 faces)",
        "Second Walker sets off for Doorstep: Floor 1,0,2 Top > Floor 0,0,2 Top > Doorstep (2 faces)",
        "ping on Doorstep",
        "ping ended on Doorstep",
        "Second Walker stopped on Floor 0,0,2 Top short of Doorstep",
        "Walker placed on Far Door",
        "link made: Far Door <-> Floor 2,0,0 Top (Flat)",
        "link made: Floor 0,0,0 Top <-> Lift 0,0,0 Top (Flat, meeting on screen only)",
        // The swapper block rides the lift on its attach point and meets the floor with it.
        "link made: Floor 0,0,0 Top <-> Magnet Block 0,0,0 Top (Flat, meeting on screen only)",
        // The geared step follows the lift and reaches the floor with it.
        "link made: Floor 1,0,0 Top <-> Gear Step 0,0,0 Top (Flat)",
        "Walker sets off for Floor 2,0,0 Top: Far Door > Floor 2,0,0 Top (1 face)",
        "link broken: Far Door <-> Floor 2,0,0 Top (Flat)",
        "Walker arrived at Floor 2,0,0 Top",
        // Dragged away while the walker is in the first half of its step onto it, the lift breaks the
        // link under the step: the walker stops on the face it was leaving.
        "tap at (480, 960): 3 candidates, chose Lift 0,0,0 Top",
        "Walker sets off for Lift 0,0,0 Top: Floor 2,0,0 Top > Floor 1,0,0 Top > Floor 0,0,0 Top > "
        "Lift 0,0,0 Top (3 faces)",
        "Second Walker sets off for Lift 0,0,0 Top: Floor 0,0,2 Top > Floor 0,0,1 Top > Floor 0,0,0 Top > "
        "Lift 0,0,0 Top (3 faces)",
        "ping on Lift 0,0,0 Top",
        "ping ended on Lift 0,0,0 Top",
        "link broken: Floor 0,0,0 Top <-> Lift 0,0,0 Top (Flat, meeting on screen only)",
        "link broken: Floor 0,0,0 Top <-> Magnet Block 0,0,0 Top (Flat, meeting on screen only)",
        "link broken: Floor 1,0,0 Top <-> Gear Step 0,0,0 Top (Flat)",
        "Walker stopped on Floor 0,0,0 Top short of Lift 0,0,0 Top",
        "Second Walker stopped on Floor 0,0,0 Top short of Lift 0,0,0 Top",
        // The totem, dragged along its row, reaches each face in turn; its sides and top link to the
        // faces beside it where it stands, and the faces it leaves link up again.
        "link broken: Totem East Side <-> Totem Floor 1,0,0 Top (OrientationChange)",
        "link broken: Totem Floor 1,0,0 Top <-> Totem Top (Flat, meeting on screen only)",
        "link made: Totem Floor 0,0,0 Top <-> Totem Floor 1,0,0 Top (Flat)",
        "Totem reaches Totem Floor 1,0,0 Top",
        "link broken: Totem Floor 0,0,0 Top <-> Totem Floor 1,0,0 Top (Flat)",
        "link broken: Totem Floor 1,0,0 Top <-> Totem Floor 2,0,0 Top (Flat)",
        "link made: Totem East Side <-> Totem Floor 2,0,0 Top (OrientationChange)",
        "link made: Totem Floor 0,0,0 Top <-> Totem West Side (OrientationChange)",
        "link made: Totem Floor 2,0,0 Top <-> Totem Top (Flat, meeting on screen only)",
        "link broken: Totem East Side <-> Totem Floor 2,0,0 Top (OrientationChange)",
        "link broken: Totem Floor 0,0,0 Top <-> Totem West Side (OrientationChange)",
        "link broken: Totem Floor 2,0,0 Top <-> Totem Top (Flat, meeting on screen only)",
        "link made: Totem Floor 0,0,0 Top <-> Totem Floor 1,0,0 Top (Flat)",
        "link made: Totem Floor 1,0,0 Top <-> Totem Floor 2,0,0 Top (Flat)",
        "Totem reaches Totem Floor 2,0,0 Top",
        "link broken: Totem Floor 1,0,0 Top <-> Totem Floor 2,0,0 Top (Flat)",
        "link broken: Totem Floor 2,0,0 Top <-> Totem Floor 3,0,0 Top (Flat)",
        "link made: Totem East Side <-> Totem Floor 3,0,0 Top (OrientationChange)",
        "link made: Totem Floor 1,0,0 Top <-> Totem West Side (OrientationChange)",
        "link made: Totem Floor 3,0,0 Top <-> Totem Top (Flat, meeting on screen only)",
        "link broken: Totem East Side <-> Totem Floor 3,0,0 Top (OrientationChange)",
        "link broken: Totem Floor 1,0,0 Top <-> Totem West Side (OrientationChange)",
        "link broken: Totem Floor 3,0,0 Top <-> Totem Top (Flat, meeting on screen only)",
        "link made: Totem Floor 1,0,0 Top <-> Totem Floor 2,0,0 Top (Flat)",
        "link made: Totem Floor 2,0,0 Top <-> Totem Floor 3,0,0 Top (Flat)",
        "Totem reaches Totem Floor 3,0,0 Top",
        "link broken: Totem Floor 2,0,0 Top <-> Totem Floor 3,0,0 Top (Flat)",
        "link made: Totem Floor 2,0,0 Top <-> Totem West Side (OrientationChange)",
        // Brought back, the lift holds while the walker crosses its on-screen link.
        "link made: Floor 0,0,0 Top <-> Lift 0,0,0 Top (Flat, meeting on screen only)",
        "link made: Floor 0,0,0 Top <-> Magnet Block 0,0,0 Top (Flat, meeting on screen only)",
        "link made: Floor 1,0,0 Top <-> Gear Step 0,0,0 Top (Flat)",
        "tap at (480, 960): 3 candidates, chose Lift 0,0,0 Top",
        // The second walker sets off with it and stops when the first, ahead on the same step to the
        // same face, passes the step's middle.
        "Walker sets off for Lift 0,0,0 Top: Floor 0,0,0 Top > Lift 0,0,0 Top (1 face)",
        "Second Walker sets off for Lift 0,0,0 Top: Floor 0,0,0 Top > Lift 0,0,0 Top (1 face)",
        "ping on Lift 0,0,0 Top",
        "Second Walker stopped on Floor 0,0,0 Top short of Lift 0,0,0 Top",
        "Walker arrived at Lift 0,0,0 Top",
        "ping ended on Lift 0,0,0 Top",
        // The walker rides the lift away; from there the floor is out of reach: it does not set off, and
        // the second walker, left on the floor, goes alone.
        "link broken: Floor 0,0,0 Top <-> Lift 0,0,0 Top (Flat, meeting on screen only)",
        "link broken: Floor 0,0,0 Top <-> Magnet Block 0,0,0 Top (Flat, meeting on screen only)",
        "link broken: Floor 1,0,0 Top <-> Gear Step 0,0,0 Top (Flat)",
        "tap at (540, 1064): 5 candidates, chose Floor 1,0,1 Top",
        "Second Walker sets off for Floor 1,0,1 Top: Floor 0,0,0 Top > Floor 1,0,0 Top > Floor 1,0,1 Top "
        "(2 faces)",
        "ping on Floor 1,0,1 Top",
        "ping ended on Floor 1,0,1 Top",
        "link made: Floor 0,0,0 Top <-> Lift 0,0,0 Top (Flat, meeting on screen only)",
        "link made: Floor 0,0,0 Top <-> Magnet Block 0,0,0 Top (Flat, meeting on screen only)",
        "link made: Floor 1,0,0 Top <-> Gear Step 0,0,0 Top (Flat)",
        "Second Walker arrived at Floor 1,0,1 Top",
        // The old slide, dragged towards the lift and let go short of its end, springs on to it; the
        // switch's second tap is refused. The slide, dragged back and let go, springs away and snaps to
        // the middle unit.
        "link made: Lift 0,0,0 Top <-> Old Slide Block 0,0,0 Top (Flat)",
        "Switch tapped: refused",
        "link broken: Lift 0,0,0 Top <-> Old Slide Block 0,0,0 Top (Flat)",
        // The exit: a tap on the doorstep sends both walkers; the second, nearer, goes in at one door
        // and out of the other onto the face beyond it, where the exit trigger, watching that walker
        // alone (the first already crossed it on its own way out), fires as the walker's step passes
        // half-way, and shows the mandala that ends the level once drawn (the road's script draws it).
        "tap at (360, 1029): 2 candidates, chose Doorstep",
        "Walker sets off for Doorstep: Lift 0,0,0 Top > Floor 0,0,0 Top > Floor 0,0,1 Top > Floor 0,0,2 Top "
        "> "
        "Doorstep (4 faces)",
        "Second Walker sets off for Doorstep: Floor 1,0,1 Top > Floor 1,0,2 Top > Floor 0,0,2 Top > Doorstep "
        "(3 faces)",
        "ping on Doorstep",
        "ping ended on Doorstep",
        "Walker stopped on Floor 0,0,2 Top short of Doorstep",
        "Second Walker placed on Far Door",
        "link made: Far Door <-> Floor 2,0,0 Top (Flat)",
        "Second Walker sets off for Floor 2,0,0 Top: Far Door > Floor 2,0,0 Top (1 face)",
        "link broken: Far Door <-> Floor 2,0,0 Top (Flat)",
        "trigger trg-exit fired On",
        "bookmark: ShowMandala",
        "Second Walker arrived at Floor 2,0,0 Top",
        // The run is over: the quit notice writes the committed history as the resume file.
        "state at quit: door open, switch used, Walker on Floor 0,0,2 Top, lift at 2.00",
        "resume file SaveResume_scenes_Sample.json.json:",
    };
    EXPECT_EQ(Events(report), expected) << report;
    std::string printed = "resume file SaveResume_scenes_Sample.json.json:\n  ";
    for (const char c : std::string(kSampleRoadFile))
        printed += c == '\n' ? std::string("\n  ") : std::string(1, c);
    EXPECT_NE(report.find(printed + "\n"), std::string::npos) << report;
    // Every frame a walker moves has its line: the last ones before the door takes it in, and the step
    // the broken link cut short, in its first half.
    for (const char* line : {
             "frame  306  Walker at (-1, 0.50, 2) on Doorstep, step Floor 0,0,2 Top > Doorstep at 1.00\n",
             "frame  337  Walker at (3, 0.50, 0) on Far Door, step Far Door > Floor 2,0,0 Top at 0.00\n",
             "frame  458  Walker at (-1.23, 1.50, -1) on Floor 0,0,0 Top, step Floor 0,0,0 Top > Lift 0,0,0 "
             "Top at 0.23\n",
         })
        EXPECT_NE(report.find(line), std::string::npos) << line;
    std::size_t walking = 0;
    for (std::size_t at = report.find("  Walker at ("); at != std::string::npos;
         at = report.find("  Walker at (", at + 1))
        ++walking;
    EXPECT_EQ(walking, 350u) << "frames 0-29, 232-306, 337-381, 392-458, 552-580 and 782-885";
    EXPECT_NE(report.find("logic: Light Intro Tile finished (Finish)"), std::string::npos) << report;
    EXPECT_NE(report.find("logic: Open Doorstep finished (Finish)"), std::string::npos) << report;
    EXPECT_NE(report.find("frames written: 5"), std::string::npos) << report;
    EXPECT_TRUE(std::filesystem::exists(world.dataFolder() / "frames" / "frame_000200.png"));

    // The overlay: a scripted tap lands on its sound button, which posts its sound (and the
    // world hears nothing of it), and the drawn frames show the button.
    int posted = 0;
    for (const platform::audio::CallRecord& call : platform::audio::SoundEngine::Get().CallLog())
        if (call.kind == platform::audio::CallKind::PostEvent && call.name == "ui_button_default") ++posted;
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(engine::FrameBuffer::Screen().GetPixel(910, 1750),
              static_cast<engine::Color32>(engine::Color(0.85f, 0.45f, 0.3f, 1.0f)));

    // The old slide's sound, named in the scene: its grab while the script holds it, its movement as it
    // springs after the finger, the speed while it moves and the position while it is held.
    std::vector<std::string> slideCalls;
    {
        std::ifstream trace(options.audioTrace);
        ASSERT_TRUE(trace) << options.audioTrace;
        for (std::string line; std::getline(trace, line);)
            if (line.find("('Old Slide Block')") != std::string::npos) slideCalls.push_back(line);
    }
    auto count = [&](const std::string& kind, const std::string& name) {
        return std::count_if(slideCalls.begin(), slideCalls.end(), [&](const std::string& line) {
            return line.starts_with(kind) && line.find("='" + name + "'") != std::string::npos;
        });
    };
    // Two drags, each grabbed once the tap is rejected and let go; each starts a movement, and each
    // settles.
    EXPECT_EQ(count("PostEvent", "Play_Old_Slide_Grab"), 2);
    EXPECT_EQ(count("PostEvent", "Stop_Old_Slide_Grab"), 2);
    EXPECT_EQ(count("PostEvent", "Play_Old_Slide_Move"), 2);
    EXPECT_EQ(count("PostEvent", "Stop_Old_Slide_Move"), 2);
    EXPECT_GT(count("SetRTPCValue", "Old_Slide_Position"), 4);
    EXPECT_GT(count("SetRTPCValue", "Old_Slide_Speed"), 20);

    // The walkers' footsteps: the surface switch from the face each starts on, then for every walk its
    // start event and, when it stops, the five stop events in their fixed order, never a start twice
    // in a row; the surface switches only mid-walk, halfway over a step between faces of different
    // surfaces: the walker onto the lift's deck and, on the way to the exit, back onto the floor; the
    // second walker, never on the lift, keeps the floor's.
    const std::vector<std::string> stops = {"fs_walk_stop", "fs_ladder_up_stop", "fs_ladder_down_stop",
                                            "fs_stairs_up_stop", "fs_stairs_down_stop"};
    struct Footsteps {
        std::string walker;
        int walks;
        std::vector<std::string> surfaces;
    };
    for (const Footsteps& expect : {Footsteps{"Walker", 6, {"Default", "Deck", "Default"}},
                                    Footsteps{"Second Walker", 6, {"Default"}}}) {
        SCOPED_TRACE(expect.walker);
        std::vector<std::string> steps;
        {
            std::ifstream trace(options.audioTrace);
            for (std::string line; std::getline(trace, line);) {
                if (line.find("('" + expect.walker + "')") == std::string::npos ||
                    line.find("'fs_") == std::string::npos)
                    continue;
                const std::size_t quote = line.rfind('\'', line.rfind('\'') - 1);
                const std::string name = line.substr(quote + 1, line.rfind('\'') - quote - 1);
                steps.push_back(line.starts_with("SetSwitch") ? "switch " + name : name);
            }
        }
        ASSERT_FALSE(steps.empty());
        std::vector<std::string> surfaces;
        int walks = 0;
        bool onFoot = false;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i] == "fs_walk_start") {
                EXPECT_FALSE(onFoot) << "step " << i;
                onFoot = true;
                ++walks;
            } else if (steps[i].starts_with("switch ")) {
                EXPECT_EQ(onFoot, i > 0) << "step " << i << ": " << steps[i];
                surfaces.push_back(steps[i].substr(7));
            } else {
                ASSERT_TRUE(onFoot) << "step " << i << ": " << steps[i];
                ASSERT_LE(i + stops.size(), steps.size());
                EXPECT_EQ(std::vector<std::string>(steps.begin() + i, steps.begin() + i + stops.size()),
                          stops);
                i += stops.size() - 1;
                onFoot = false;
            }
        }
        EXPECT_EQ(walks, expect.walks);
        EXPECT_EQ(surfaces, expect.surfaces);
        EXPECT_EQ(steps.front(), "switch Default");
    }
}

TEST(SampleLevel, AMarkerKeepsLazilyOverTheWalkerAndAVaneTurnsAfterItsStartingPause) {
    testkit::TestWorld world;
    app::HostOptions options;
    options.scene = "scenes/Sample.json";
    options.content = ContentFolder();
    options.data = (world.dataFolder() / "data").string();
    options.input = engine::Path::Combine(options.content, "input/Sample.json");
    options.frames = 1000;
    options.framesOut = (world.dataFolder() / "frames").string();
    options.every = 200;

    engine::Transform* walker = nullptr;
    engine::Transform* marker = nullptr;
    engine::Transform* gem = nullptr;
    engine::Transform* vane = nullptr;
    std::vector<Vector3> walkerAt;
    std::vector<Vector3> liftAt;
    std::vector<Vector3> riderAt;
    float largestLag = 0.0f;
    float previousLag = 0.0f;
    float finalLag = -1.0f;
    int lazyFrames = 0;
    engine::Quaternion vaneBefore;
    const engine::Color32 background = engine::Color{0.93f, 0.87f, 0.76f, 1.0f};
    const auto pixelAt = [](const Vector3& point) {
        const Vector3 screen = CameraUtil::GetCamera()->WorldToScreenPoint(point);
        return engine::FrameBuffer::Screen().GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    const auto observer = [&](int frame, bool drawn) {
        if (frame == 0) {
            walker = engine::GameObject::Find("Walker")->transform();
            auto* follower = engine::GameObject::Find("Walker Marker")->GetComponent<TransformFollower>();
            ASSERT_NE(follower, nullptr);
            EXPECT_EQ(follower->target.Get(), walker);
            marker = follower->transform();
            gem = engine::GameObject::Find("Marker Gem")->transform();
            auto* rotator = engine::GameObject::Find("Weather Vane")->GetComponent<ConstantRotator>();
            ASSERT_NE(rotator, nullptr);
            vane = rotator->transform();
            vaneBefore = vane->rotation();
        }
        if (walker == nullptr) return;
        SCOPED_TRACE(frame);
        walkerAt.push_back(walker->position());
        // Standing on the lift from frame 581, the walker rides it as the script drags it away.
        if (frame == 585 || frame == 630) {
            liftAt.push_back(engine::GameObject::Find("Lift")->transform()->position());
            riderAt.push_back(walker->position());
        }
        const float lag = Vector3::Distance(marker->position(), walker->position());
        largestLag = std::max(largestLag, lag);
        // While the walker stands still, each frame closes a fifteenth of the gap (1/60 s over 0.25).
        const std::size_t n = walkerAt.size();
        if (n >= 3 && walkerAt[n - 1] == walkerAt[n - 2] && walkerAt[n - 2] == walkerAt[n - 3] &&
            lag > 0.01f) {
            if (previousLag > 0.0f) {
                EXPECT_NEAR(lag, previousLag * 14.0f / 15.0f, 1e-3f);
            }
            previousLag = lag;
            ++lazyFrames;
        } else {
            previousLag = 0.0f;
        }
        if (frame == options.frames - 1) finalLag = lag;
        EXPECT_LT(Vector3::Distance(gem->position(), marker->position() + Vector3{0.0f, 3.0f, 0.0f}), 1e-4f);

        // The vane holds still for its 2 s pause, then turns 90 degrees a second about y.
        const engine::Quaternion now = vane->rotation();
        if (frame < 118) {
            EXPECT_EQ(now, engine::Quaternion::identity);
        } else if (frame > 125) {
            EXPECT_NEAR(engine::Quaternion::Angle(now, vaneBefore), 1.5f, 1e-2f);
        }
        vaneBefore = now;

        if (drawn) {
            EXPECT_NE(pixelAt(gem->position()), background) << "the marker is drawn";
            EXPECT_NE(pixelAt(vane->position()), background) << "the vane is drawn";
            if (frame == 200) {  // frame 0 is still under the fade in from black
                EXPECT_EQ(pixelAt(gem->position() + Vector3{0.0f, 0.8f, 0.0f}), background);
                EXPECT_EQ(pixelAt(vane->position() + Vector3{0.0f, 0.8f, 0.0f}), background);
            }
        }
    };
    EXPECT_EQ(hosttest::RunHostForReport(options, observer).exitCode, 0);
    ASSERT_NE(walker, nullptr);
    ASSERT_EQ(riderAt.size(), 2u);
    const Vector3 carried = liftAt[1] - liftAt[0];
    EXPECT_GT(carried.magnitude(), 0.4f);
    EXPECT_LT(Vector3::Distance(riderAt[1] - riderAt[0], carried), 1e-4f);
    EXPECT_GT(largestLag, 1.0f) << "the door's jump leaves the marker behind for a while";
    EXPECT_GT(lazyFrames, 30);
    EXPECT_GE(finalLag, 0.0f);
    EXPECT_LT(finalLag, 0.01f) << "and it catches up";
}

TEST(SampleLevel, TheGameStartPlaysTheIntroWhichLightsItsTileAndTheReportFollowsIt) {
    std::vector<std::string> lines;
    app::LogicReport report([&lines](const std::string& line) { lines.push_back(line); });
    platform::audio::SoundEngine::Get().ClearLog();
    SampleLevel level(false);  // its first frame already ran
    report.AfterFrame();
    engine::MeshRenderer* tile = engine::GameObject::Find("Intro Tile")->GetComponent<engine::MeshRenderer>();
    const engine::Material* lit = engine::Resources::Load<engine::Material>("Materials/IntroTileLit");
    ASSERT_NE(lit, nullptr);
    const NavInput* input = NavInput::Instance();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->enableNavInput()) << "switched off for the game start's first second";
    const auto startSounds = [] {
        int posted = 0;
        for (const platform::audio::CallRecord& call : platform::audio::SoundEngine::Get().CallLog())
            if (call.kind == platform::audio::CallKind::PostEvent && call.name == "sample_level_start")
                ++posted;
        return posted;
    };
    for (int i = 0; i < 59; ++i) {
        level.world.Step();
        report.AfterFrame();
    }
    EXPECT_FALSE(input->enableNavInput());
    EXPECT_EQ(startSounds(), 0);
    for (int i = 0; i < 90; ++i) {
        level.world.Step();
        report.AfterFrame();
    }
    EXPECT_TRUE(input->enableNavInput());
    EXPECT_EQ(startSounds(), 1);
    const std::vector<std::string> expected = {
        "frame    0  logic: Game Start begun",
        "frame    0  logic: Game Start finished (Finish)",
        "frame    0  logic: Nav Input Off begun",
        "frame    0  logic: Nav Input Off finished (Finish)",
        "frame    0  logic: Wait A Second begun",
        // Beside the wait, the walker walks from its spawn to its start tile; the node finishes once the
        // walker's face is the tile's, half-way over the step.
        "frame    0  logic: Walk To The Start begun",
        // Beside the nav input switch, the game start fades the screen in from black over a second.
        "frame    0  logic: Fade In begun",
        "frame   16  logic: Walk To The Start finished (Finish)",
        "frame   60  logic: Wait A Second finished (Finish)",
        "frame   60  logic: Nav Input On begun",
        "frame   60  logic: Nav Input On finished (Finish)",
        "frame   60  logic: Level Start Sound begun",
        "frame   60  logic: Level Start Sound finished (Finish)",
        "frame   60  logic: Play Intro begun",
        "frame   60  logic: Intro begun",
        "frame   60  logic: Intro finished (Finish)",
        "frame   60  logic: Light Intro Tile begun",
        "frame   61  logic: Fade In finished (Finish)",
        // The one-second blend ends in the routines of frame 120; the play node sees it in its next tick.
        "frame  120  logic: Light Intro Tile finished (Finish)",
        "frame  121  logic: Play Intro finished (Finish)",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(tile->sharedMaterial()->GetColor("_Color"), lit->GetColor("_Color"));
    EXPECT_EQ(level.walker->baseCharLocomotion->currentFace(), level.Face("Floor 0,0,1 Top"));
}

// The quit road, a script of its own so that the sample script's report ends with the level's end:
// the pause menu opened, exit pressed, cancelled, exit pressed again, and the exit confirmed, which
// leaves the level for the front end through the loading scene.
TEST(SampleLevel, TheConfirmedExitFadesTheScreenToBlackAndLeavesTheLevelOnce) {
    testkit::TestWorld world;
    app::HostOptions options;
    options.scene = "scenes/Sample.json";
    options.content = ContentFolder();
    options.data = (world.dataFolder() / "data").string();
    options.input = engine::Path::Combine(options.content, "input/QuitRoad.json");
    options.frames = 160;  // the level is left a few frames before the end
    std::string label;
    float alphaAtConfirm = -1.0f;
    float alphaAtQuit = -1.0f;
    int quitFrame = -1;
    LoadingScene::nextSceneToLoad.clear();
    const hosttest::HostRun run = hosttest::RunHostForReport(options, [&](int frame, bool) {
        // The level's UI host goes with the level once the quit has left it.
        UIService* host = UIService::Instance();
        if (frame == 0) {
            ASSERT_NE(host, nullptr);
            label = host->betaBuildText->text;
            // A run started at the level plays it alone, without its map; this
            // road gives the map back so that the exit leads to the front end.
            GameFlowService::Instance()->levelMap =
                engine::Resources::Load<LevelMap>("Levels/SampleLevelMap");
        }
        if (frame == 118) alphaAtConfirm = host->fadeImage->color.a;
        if (quitFrame < 0 && !LoadingScene::nextSceneToLoad.empty()) {
            quitFrame = frame;
            ASSERT_NE(host, nullptr);
            alphaAtQuit = host->fadeImage->color.a;
        }
    });
    EXPECT_EQ(run.exitCode, 0);
    const std::string& report = run.report;
    std::vector<std::string> screens;
    for (const std::string& event : Events(report))
        if (event.starts_with("screen") || event.starts_with("bookmark")) screens.push_back(event);
    // Each press plays its bookmark, whose graph fades the panels.
    EXPECT_EQ(screens, (std::vector<std::string>{
                           "screen: InGameMenu",
                           "bookmark: Intro",
                           "bookmark: ShowPauseMenu",
                           "screen: PausePanel",
                           "bookmark: ShowReturnToLevelSelect",
                           "screen: QuitDialogue",
                           "screen closed: PausePanel",
                           "bookmark: HideReturnToLevelSelect",
                           "screen: PausePanel",
                           "screen closed: QuitDialogue",
                           "bookmark: ShowReturnToLevelSelect",
                           "screen: QuitDialogue",
                           "screen closed: PausePanel",
                           // The level's screens go with it.
                           "screen closed: InGameMenu",
                           "screen closed: QuitDialogue",
                       }))
        << report;
    EXPECT_EQ(label, "Private Beta Version 1.0.0");
    EXPECT_GT(alphaAtConfirm, 0.0f);
    EXPECT_LT(alphaAtConfirm, 0.1f) << "the 0.6-s fade has just begun";
    EXPECT_GT(quitFrame, 118);
    EXPECT_EQ(alphaAtQuit, 1.0f) << "the level is left once the screen is black";
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "scenes/FrontEnd.json");
    LoadingScene::nextSceneToLoad.clear();
    // Once, through the loading scene, in the frame after the quit.
    std::vector<std::string> scenes;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("road: frame")) scenes.push_back(line);
    EXPECT_EQ(scenes, (std::vector<std::string>{
                          "road: frame 0 scene scenes/Sample.json",
                          "road: frame " + std::to_string(quitFrame + 1) + " scene scenes/Loading.json"}))
        << report;
}

TEST(SampleLevel, TheBackKeyClosesThePausePanel) {
    testkit::TestWorld world;
    app::HostOptions options;
    options.scene = "scenes/Sample.json";
    options.content = ContentFolder();
    options.data = (world.dataFolder() / "data").string();
    options.input = (world.dataFolder() / "back.json").string();
    {
        std::ofstream script(options.input);
        script << R"({"events": [{"frame": 10, "tap": {"x": 110, "y": 1810}},
                                 {"frame": 30, "keyPress": "Escape"}, {"frame": 31, "keyRelease": "Escape"}]})";
    }
    options.frames = 45;
    const hosttest::HostRun run = hosttest::RunHostForReport(options);
    EXPECT_EQ(run.exitCode, 0);
    const std::string& report = run.report;
    std::vector<std::string> screens;
    for (const std::string& event : Events(report))
        if (event.starts_with("screen") || event.starts_with("bookmark")) screens.push_back(event);
    // The intro waits for the game start's first second, past this run's end.
    EXPECT_EQ(screens,
              (std::vector<std::string>{"screen: InGameMenu", "bookmark: ShowPauseMenu", "screen: PausePanel",
                                        "bookmark: HidePauseMenu", "screen closed: PausePanel"}))
        << report;
}

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// One host run of the sample scene over the data folder, in a world of its own as a process of its own
/// would have (the input script counts frames from the engine's start); the report's text.
std::string RunSample(const std::string& data, const std::string& input, int frames,
                      const std::string& expectedError = {}) {
    testkit::TestWorld world;
    if (!expectedError.empty()) world.log().ExpectError(expectedError);
    app::HostOptions options;
    options.scene = "scenes/Sample.json";
    options.content = ContentFolder();
    options.data = data;
    if (!input.empty()) options.input = engine::Path::Combine(options.content, input);
    options.frames = frames;
    hosttest::HostRun run = hosttest::RunHostForReport(options);
    EXPECT_EQ(run.exitCode, 0);
    return std::move(run.report);
}

/// The event that follows the first one starting with `after`, or empty.
std::string EventAfter(const std::vector<std::string>& events, const std::string& after) {
    for (std::size_t i = 0; i + 1 < events.size(); ++i)
        if (events[i].starts_with(after)) return events[i + 1];
    return {};
}

}  // namespace

// The checkpoint road as ./run.sh plays it: three runs over one data folder. The first commits the
// switch's checkpoint and leaves the level elsewhere; the second resumes at the checkpoint's state, not
// the one at the quit, and reaches the exit; the third finds the first run's file cut short.
TEST(SampleLevel, TheCheckpointRoadCommitsThenResumesThenStartsAfreshFromADamagedFile) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("varrow-sample-road-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    } cleanup{data};
    const std::filesystem::path resume = data / "persistent" / "SaveResume_scenes_Sample.json.json";

    const std::vector<std::string> first = Events(RunSample(data.string(), "input/Sample.json", 1000));
    const std::string committed = EventAfter(first, "checkpoint cp-switch committed");
    const std::string atQuit = EventAfter(first, "Second Walker arrived at Floor 2,0,0 Top");
    EXPECT_EQ(committed, "state: door open, switch used, Walker on Floor 0,0,1 Top, lift at 2.00");
    ASSERT_TRUE(atQuit.starts_with("state at quit: ")) << atQuit;
    EXPECT_NE(atQuit.substr(std::string("state at quit: ").size()), committed.substr(7));
    ASSERT_TRUE(std::filesystem::exists(resume));
    const std::string written = ReadText(resume);

    const std::vector<std::string> second = Events(RunSample(data.string(), "input/SampleResume.json", 400));
    ASSERT_GE(second.size(), 6u);
    // The replay republishes the switch's firing and the nodes, the intro is not played again.
    EXPECT_EQ(
        EventAfter(second, "screen: InGameMenu"),
        "resumed at cp-switch: triggers trg-switch On; nodes node-game-start, node-nav-input-off, "
        "node-wait-a-second, node-walk-to-start, node-fade-in, node-nav-input-on, node-level-start-sound, "
        "node-play-intro, node-on-switch, node-tint-switch, node-shake-camera, node-open-doorstep");
    EXPECT_EQ(EventAfter(second, "resumed at cp-switch"), committed);
    EXPECT_EQ(std::count(second.begin(), second.end(), "bookmark: Intro"), 0);
    EXPECT_EQ(std::count(second.begin(), second.end(), "trigger trg-exit fired On"), 1);
    EXPECT_EQ(EventAfter(second, "trigger trg-exit fired On"), "bookmark: ShowMandala")
        << "the exit shows the level's mandala";
    // Nothing was committed since the load: the file is kept as it was.
    EXPECT_EQ(ReadText(resume), written);

    {
        std::ofstream cut(resume, std::ios::binary | std::ios::trunc);
        cut << written.substr(0, 120);
    }
    const std::vector<std::string> third =
        Events(RunSample(data.string(), "", 60, "SaveResume_scenes_Sample.json.json' is damaged ("));
    std::vector<std::string> errors;
    for (const std::string& event : third)
        if (event.starts_with("error: ")) errors.push_back(event);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(third);
    EXPECT_TRUE(
        errors[0].starts_with("error: SaveResume The resume file 'SaveResume_scenes_Sample.json.json' "
                              "is damaged"))
        << errors[0];
    EXPECT_EQ(EventAfter(third, errors[0]), "started from the beginning");
    EXPECT_EQ(EventAfter(third, "started from the beginning"),
              "state: door closed, switch unused, Walker on Floor 0,0,0 Top, lift at 0.00");
    EXPECT_EQ(third.back(), "resume file: none");
    EXPECT_FALSE(std::filesystem::exists(resume));
}

// The save service reads what the checkpoint graph's nodes and the switch gathered at their start steps,
// and the scene start's load comes before the game start's node: the execution order sees to both,
// whatever the file order. Here each of them comes in the file before what it needs: the save service's
// object first, the scene start's last (after the game start node), the checkpoint graph before the main
// one and its checkpoint node before its trigger node; a graph's object comes before its nodes' and
// sockets' objects, as in every file.
TEST(SampleLevel, InTheWorstFileOrderTheCheckpointIsFoundAndAResumeReplaysOnce) {
    testkit::TestWorld world;
    const std::string source = ContentFolder();
    const std::filesystem::path content = world.dataFolder() / "content";
    std::filesystem::create_directories(content / "scenes");
    {
        std::ifstream in(std::filesystem::path(source) / "scenes" / "Sample.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        nlohmann::json& objects = scene["objects"];
        const auto take = [&](const std::string& name) {
            const auto found =
                std::find_if(objects.begin(), objects.end(),
                             [&](const nlohmann::json& object) { return object["name"] == name; });
            EXPECT_NE(found, objects.end()) << name;
            nlohmann::json object = *found;
            objects.erase(found);
            return object;
        };
        objects.insert(objects.begin(), take("Services"));
        objects.push_back(take("Logic Services"));
        nlohmann::json logic = take("Logic");
        std::reverse(logic["children"].begin(), logic["children"].end());
        for (nlohmann::json& graph : logic["children"])
            if (graph["name"] == "Checkpoints")
                std::reverse(graph["children"].begin(), graph["children"].end());
        objects.insert(objects.end() - 1, logic);
        std::ofstream(content / "scenes" / "Sample.json") << scene.dump(1);
        std::ofstream(content / "build.json") << R"({"scenes": ["scenes/Sample.json"]})";
    }
    const std::filesystem::path persistent = world.dataFolder() / "persistent";
    std::filesystem::create_directories(persistent);
    std::ofstream(persistent / "SaveResume_scenes_Sample.json.json") << kSampleRoadFile;

    app::RegisterHostTypes();
    engine::Resources::SetRoot(engine::Path::Combine(source, "resources"));
    ASSERT_TRUE(engine::SceneFiles::Install(content.string()));
    app::AddStandInServices();
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("scenes/Sample.json"));
    app::PlayOneScene();
    std::vector<std::string> logic;
    app::LogicReport report([&logic](const std::string& line) { logic.push_back(line); });
    world.Step();
    report.AfterFrame();

    const engine::Ref<GameLogic::SaveService> save = GameLogic::SaveService::Instance();
    ASSERT_TRUE(save && save->logicRecorder);
    const GameLogic::LogicRecorder& recorder = *save->logicRecorder;
    ASSERT_EQ(recorder.checkpoints().size(), 1u);
    EXPECT_EQ(recorder.checkpoints()[0].checkpointNode->Id(), "cp-switch");
    EXPECT_TRUE(recorder.checkpoints()[0].hasBeenSaved) << "the replay reached the saved checkpoint";
    EXPECT_TRUE(recorder.IsCriticalTrigger("trg-switch"));
    for (const char* id : {"node-game-start", "node-on-switch", "node-open-doorstep"})
        EXPECT_TRUE(recorder.IsCriticalNode(id)) << id;
    EXPECT_EQ(app::CheckpointReport::StateLine(),
              "door open, switch used, Walker on Floor 0,0,1 Top, lift at 2.00");
    // The game start ran once, in the replay: the intro's tile is lit at once, never blended again.
    EXPECT_EQ(std::count(logic.begin(), logic.end(), "frame    0  logic: Game Start begun"), 1)
        << ::testing::PrintToString(logic);
    EXPECT_EQ(std::count(logic.begin(), logic.end(), "frame    0  logic: Light Intro Tile finished (Finish)"),
              1)
        << ::testing::PrintToString(logic);
    // Each node played once: a game start played for real before the load would be recorded twice.
    std::vector<std::string> played;
    for (const GameLogic::NodeRecording& node : recorder.scratchNodeHistory()) played.push_back(node.id);
    std::vector<std::string> once = played;
    std::sort(once.begin(), once.end());
    once.erase(std::unique(once.begin(), once.end()), once.end());
    EXPECT_EQ(played.size(), once.size()) << ::testing::PrintToString(played);
    world.Step(90);
    EXPECT_FALSE(save->needsToPlayPostTitleSequence);
    EXPECT_TRUE(recorder.safeNodeHistory().empty()) << "nothing committed since the load";
}
