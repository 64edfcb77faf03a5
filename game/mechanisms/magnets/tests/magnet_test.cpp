#include "game/mechanisms/magnets/magnet.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/render/gizmo_recorder.h"
#include "game/foundation/services/dynamic_register.h"
#include "testkit/game/magnet_scene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

/// A point facing back along -z, so a magnet facing +z meets it face to face.
const Quaternion kFacingMagnet = Quaternion::LookRotation(Vector3::back);

/// A block without controller holding one magnet at its local (0, 0, 1), started; the test drives it.
struct LoneMagnet : MagnetScene {
    engine::GameObject* block = Block("Block", Vector3::zero, false);
    Magnet* magnet = AddMagnet(block, Vector3(0, 0, 1));
};

template <class T>
bool Registered(ComponentRegisterService& registry, const T* item) {
    const auto view = registry.GetComponentsForType<T>();
    for (std::size_t i = 0; i < view.size(); ++i)
        if (view[i].Get() == item) return true;
    return false;
}

}  // namespace

TEST(Magnet, DistanceIsToThePathSweptSinceTheLastFrameLengthenedByRange) {
    struct Case {
        Vector3 magnet;
        bool captured;
    };
    // The point moves from (0, 0, 0) to (1, 0, 0) in one frame; range is 0.4.
    const Case cases[] = {
        {{1.3f, 0, 0}, true},      // ahead on the line: distance 0
        {{1.5f, 0, 0}, false},     // past the lengthened end
        {{-0.3f, 0, 0}, true},     // behind the start, within the lengthening
        {{0.5f, 0.3f, 0}, true},   // beside the middle of the path, 0.58 from the point itself
        {{1.3f, 0.3f, 0}, true},   // 0.3 from the line, 0.42 from the point
        {{0.5f, 0.5f, 0}, false},  // too far from the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "magnet at " << c.magnet.x << ", " << c.magnet.y);
        MagnetScene scene;
        engine::GameObject* block = scene.Block("Block", Vector3::zero, false);
        Magnet* magnet = scene.AddMagnet(block, Vector3::zero);
        block->transform()->SetPosition(c.magnet);
        auto* point = scene.AddPoint(Vector3::zero);
        scene.world.Step();
        point->transform()->SetPosition(Vector3(1, 0, 0));
        EXPECT_EQ(magnet->GetClosestPoweredAttachPoint() == point, c.captured);
    }

    LoneMagnet s;
    const float far = std::numeric_limits<float>::max();
    // A point that has not moved gives the plain distance; the projection falls off the degenerate
    // segment once the test point is more than range away along no direction at all.
    EXPECT_NEAR(s.magnet->DistanceOfPointFromLineSegment(Vector3::zero, Vector3::zero, Vector3(0.3f, 0, 0)),
                0.3f, 1e-6f);
    EXPECT_EQ(s.magnet->DistanceOfPointFromLineSegment(Vector3::zero, Vector3(1, 0, 0), Vector3(1.5f, 0, 0)),
              far);
}

TEST(Magnet, CaptureTakesTheNearestPoweredPointTiesKeepTheFirstAndIgnorePointNever) {
    LoneMagnet s;
    const Vector3 at = s.magnet->transform()->position();
    auto* first = s.AddPoint(at + Vector3(0.2f, 0, 0), kFacingMagnet, nullptr, "First");
    auto* second = s.AddPoint(at + Vector3(-0.2f, 0, 0), kFacingMagnet, nullptr, "Second");
    auto* unpowered = s.AddPoint(at + Vector3(0, 0.1f, 0), kFacingMagnet, nullptr, "Unpowered");
    unpowered->TurnOff();
    s.world.Step();
    EXPECT_EQ(s.magnet->GetClosestPoweredAttachPoint(), first);

    s.magnet->ignorePoint = first;
    EXPECT_EQ(s.magnet->GetClosestPoweredAttachPoint(), second);
    second->TurnOff();
    EXPECT_EQ(s.magnet->GetClosestPoweredAttachPoint(), nullptr);  // the ignored one is the only one left

    unpowered->Power();
    s.magnet->Magnetise();
    EXPECT_EQ(s.magnet->CurrentAttachPoint(), unpowered);
    // Held and powered: kept however far it goes.
    unpowered->transform()->SetPosition(at + Vector3(30, 0, 0));
    s.magnet->UpdatePreviousFrameAttachPointPositions();
    s.magnet->Magnetise();
    EXPECT_EQ(s.magnet->CurrentAttachPoint(), unpowered);
    // Power lost: let go, and in the same step nothing else is in reach.
    unpowered->TurnOff();
    s.magnet->Magnetise();
    EXPECT_FALSE(s.magnet->HasActiveAttachPoint());
}

TEST(Magnet, AlignmentPutsTheMagnetOnThePointFaceToFaceWithItsRollOnAQuarterTurn) {
    {
        // Already facing, same up: the block only slides.
        LoneMagnet s;
        s.AddPoint(Vector3(0.1f, 0.2f, 1.1f), kFacingMagnet);
        s.world.Step();
        s.magnet->Magnetise();
        ExpectVectorNear(s.block->transform()->position(), Vector3(0.1f, 0.2f, 0.1f));
        EXPECT_NEAR(Quaternion::Angle(s.block->transform()->rotation(), Quaternion::identity), 0.0f, 1e-3f);
    }
    {
        // Up 100 degrees off about the facing axis: the roll snaps to the quarter turn at 90.
        LoneMagnet s;
        const Quaternion rolled = kFacingMagnet * Quaternion::AngleAxis(100.0f, Vector3::forward);
        auto* point = s.AddPoint(Vector3(0, 0, 1.2f), rolled);
        s.world.Step();
        s.magnet->Magnetise();
        ExpectVectorNear(s.magnet->transform()->position(), point->transform()->position());
        // The point's up turned by a quarter turn lies 10 degrees from the magnet's: the block rolls by 10.
        EXPECT_NEAR(Vector3::Angle(s.magnet->transform()->up(), point->transform()->up()), 90.0f, 1e-2f);
        EXPECT_NEAR(Quaternion::Angle(s.block->transform()->rotation(), Quaternion::identity), 10.0f, 1e-2f);
    }
    {
        // Facing and roll both turn: the magnet still faces the point exactly, its up a quarter turn
        // from the point's (roll acting after the facing turn, never tilting the magnet off the point).
        LoneMagnet s;
        const Quaternion sideways =
            Quaternion::LookRotation(Vector3::right) * Quaternion::AngleAxis(100.0f, Vector3::forward);
        auto* point = s.AddPoint(Vector3(0.2f, 0, 1), sideways);
        s.world.Step();
        s.magnet->Magnetise();
        const engine::Transform* magnet = s.magnet->transform();
        ExpectVectorNear(magnet->position(), point->transform()->position());
        ExpectVectorNear(magnet->forward(), -point->transform()->forward(), 1e-4f);
        EXPECT_NEAR(Vector3::Angle(magnet->up(), point->transform()->up()), 90.0f, 1e-2f);
        // The block keeps its pose relative to the magnet.
        ExpectVectorNear(s.block->transform()->position(), magnet->position() - magnet->forward(), 1e-4f);
    }
}

TEST(Magnet, AMagnetWithoutParentSaysSoAndMovesNothing) {
    MagnetScene s;
    s.world.log().ExpectError(
        "No parent for magnet to magnetise with, magnets must have a parent in their "
        "direct hierarchy");
    auto* magnet = s.world.Spawn<Magnet>("Orphan");
    s.AddPoint(Vector3(0.1f, 0, 0), kFacingMagnet);
    s.world.Step();
    EXPECT_FALSE(magnet->hasRecordedOrientation());
    s.world.log().Clear();
    s.world.log().ExpectError("No parent for magnet");
    magnet->Reset();
    EXPECT_TRUE(s.world.log().Contains("No parent for magnet"));
    magnet->Magnetise();
    ExpectVectorNear(magnet->transform()->position(), Vector3::zero);
}

TEST(Magnet, PreviousPositionsAreKeptPerPointAndANewPointStartsFromItsOwnPlace) {
    LoneMagnet s;
    auto* gone = s.AddPoint(Vector3(5, 0, 0));
    s.world.Step();
    engine::Object::Destroy(gone->gameObject());
    s.world.Step();
    EXPECT_EQ(s.magnet->previousFramePositionCount(), 1u);  // the entry stays after the point left
    // A new point, registered in the list slot the old one had, is tracked from where it stands: it
    // never inherits a path it did not sweep.
    auto* fresh = s.AddPoint(Vector3(0, 0, 1.1f), kFacingMagnet);
    s.magnet->UpdatePreviousFrameDictionary();
    ASSERT_TRUE(s.magnet->PreviousFramePosition(*fresh).has_value());
    ExpectVectorNear(*s.magnet->PreviousFramePosition(*fresh), Vector3(0, 0, 1.1f));
    EXPECT_EQ(s.magnet->previousFramePositionCount(), 2u);
    EXPECT_EQ(s.magnet->GetClosestPoweredAttachPoint(), fresh);
}

TEST(MagnetAttachPoint, EnablingRegistersItUnderEachOfItsKindsAndDisablingUnregisters) {
    MagnetScene s;
    auto* plain = s.AddPoint(Vector3::zero);
    auto* onMover = s.AddPoint<MoverMagnetAttachPoint>(Vector3::zero);
    EXPECT_TRUE(Registered<DynamicRegister>(*s.registry, plain));
    EXPECT_TRUE(Registered<MagnetAttachPoint>(*s.registry, plain));
    EXPECT_TRUE(Registered<MagnetAttachPoint>(*s.registry, onMover));
    EXPECT_TRUE(Registered<MoverMagnetAttachPoint>(*s.registry, onMover));
    EXPECT_EQ(s.registry->GetComponentsForType<MoverMagnetAttachPoint>().size(), 1u);

    onMover->SetEnabled(false);
    EXPECT_FALSE(Registered<DynamicRegister>(*s.registry, static_cast<DynamicRegister*>(onMover)));
    EXPECT_FALSE(Registered<MagnetAttachPoint>(*s.registry, static_cast<MagnetAttachPoint*>(onMover)));
    EXPECT_FALSE(Registered<MoverMagnetAttachPoint>(*s.registry, onMover));
    EXPECT_TRUE(Registered<MagnetAttachPoint>(*s.registry, plain));

    // With the service gone, disabling skips the unregistration silently.
    engine::Object::DestroyImmediate(s.registry->gameObject());
    plain->SetEnabled(false);
    onMover->SetEnabled(true);
    s.world.log().ExpectError("No ComponentRegisterService in the scene");
    onMover->SetEnabled(false);
}

TEST(MoverMagnetAttachPoint, PoweredWhileItsMoverMovesAndOnTheFirstStillFrame) {
    MagnetScene s;
    Mover* lift = s.AddMover("Lift");
    auto* point = s.AddPoint<MoverMagnetAttachPoint>(Vector3::zero, Quaternion::identity, lift->gameObject());
    auto* loose = s.AddPoint<MoverMagnetAttachPoint>(Vector3::zero);
    s.world.Step();
    EXPECT_EQ(point->mover.Get(), lift);  // taken from the parent at start
    EXPECT_TRUE(point->powered);          // the mover never moved: powered in its first frame only
    s.world.Step();
    EXPECT_FALSE(point->powered);

    lift->translator.StartControl();
    s.world.Step(3);
    EXPECT_TRUE(point->powered);
    lift->translator.ForceRest();
    s.world.Step();
    EXPECT_TRUE(point->powered);  // the first still frame still holds
    s.world.Step();
    EXPECT_FALSE(point->powered);

    // Without a mover the rule never touches the power.
    EXPECT_FALSE(loose->mover);
    loose->TurnOff();
    s.world.Step(2);
    EXPECT_FALSE(loose->powered);
    loose->Power();
    s.world.Step(2);
    EXPECT_TRUE(loose->powered);

    // The editor's add step takes the parent's mover when none is set, and keeps one that is.
    auto* added = s.AddPoint<MoverMagnetAttachPoint>(Vector3::zero, Quaternion::identity, lift->gameObject());
    added->Reset();
    EXPECT_EQ(added->mover.Get(), lift);
}

TEST(SwapperController, TheFirstHoldingMagnetActsAloneAndAnEmptyListIsFilledAtStart) {
    MagnetScene s;
    engine::GameObject* block = s.Block("Block", Vector3::zero);
    auto* top = s.AddMagnet(block, Vector3(0, 1, 0), Vector3::up, "Top");
    engine::GameObject* hidden = s.world.Create("Hidden", block);
    s.AddMagnet(hidden, Vector3::zero, Vector3::forward, "Inactive");
    hidden->SetActive(false);
    auto* bottom = s.AddMagnet(block, Vector3(0, -1, 0), Vector3::down, "Bottom");
    auto* controller = block->GetComponent<SwapperController>();
    // A point just under the bottom magnet, facing up at it.
    auto* below = s.AddPoint(Vector3(0, -1.1f, 0), Facing(Vector3::up));
    s.world.Step();
    ASSERT_EQ(controller->magnets.size(), 2u);
    EXPECT_EQ(controller->magnets[0].Get(), top);
    EXPECT_EQ(controller->magnets[1].Get(), bottom);
    EXPECT_EQ(bottom->CurrentAttachPoint(), below);
    EXPECT_EQ(controller->FirstHoldingMagnet(), bottom);

    // While the bottom one holds, the top one does not look, even with a point right at it.
    auto* above = s.AddPoint(top->transform()->position() + Vector3(0, 0.05f, 0), Facing(Vector3::down));
    s.world.Step(2);
    EXPECT_FALSE(top->HasActiveAttachPoint());
    // Once the bottom point loses power, the bottom magnet lets go; the next frame both look, in order.
    below->TurnOff();
    s.world.Step();
    EXPECT_FALSE(bottom->HasActiveAttachPoint());
    s.world.Step();
    EXPECT_EQ(top->CurrentAttachPoint(), above);
    ExpectVectorNear(top->transform()->position(), above->transform()->position());
    // Previous positions are taken after the magnets act.
    ExpectVectorNear(*top->PreviousFramePosition(*above), above->transform()->position());
}

TEST(SwapperController, ABlockRidesAMoverPointAndIsLetGoOnTheSecondStillFrame) {
    MagnetScene s;
    Mover* lift = s.AddMover("Lift");
    auto* point = s.AddPoint<MoverMagnetAttachPoint>(Vector3(0, 0, 1.1f), kFacingMagnet, lift->gameObject());
    engine::GameObject* block = s.Block("Block", Vector3::zero);
    auto* magnet = s.AddMagnet(block, Vector3(0, 0, 1));
    lift->translator.StartControl();
    s.world.Step(2);
    ASSERT_EQ(magnet->CurrentAttachPoint(), point);
    ExpectVectorNear(block->transform()->position(), Vector3(0, 0, 0.1f));
    // The lift carries the point; the block follows it.
    lift->transform()->SetPosition(Vector3(0, 2, 0));
    s.world.Step();
    ExpectVectorNear(block->transform()->position(), Vector3(0, 2, 0.1f));
    lift->translator.ForceRest();
    s.world.Step();
    EXPECT_EQ(magnet->CurrentAttachPoint(), point);
    s.world.Step();
    EXPECT_FALSE(magnet->HasActiveAttachPoint());
}

TEST(SwapperController, AFuseMagnetJoinsTheTwoBlocksForGood) {
    MagnetScene s;
    engine::GameObject* receiving = s.Block("Receiving", Vector3(0, 0, 5));
    s.AddMagnet(receiving, Vector3(0, 0, 1), Vector3::forward, "ReceivingMagnet");
    auto* dock = s.AddPoint(Vector3(0, 0, 4), kFacingMagnet, receiving, "Dock");
    engine::GameObject* joining = s.Block("Joining", Vector3(0, 0, 2.9f));
    auto* kept = s.AddMagnet(joining, Vector3(0, 0, -1), Vector3::back, "Kept");
    auto* fuse = s.AddMagnet<FuseMagnet>(joining, Vector3(0, 0, 1), Vector3::forward, "Fuse");
    auto* joiningController = joining->GetComponent<SwapperController>();
    auto* receivingController = receiving->GetComponent<SwapperController>();
    const engine::Ref<FuseMagnet> fuseRef(fuse);
    const engine::Ref<SwapperController> joiningRef(joiningController);
    s.world.Step();

    EXPECT_EQ(joining->transform()->parent(), receiving->transform());
    ExpectVectorNear(joining->transform()->position(), Vector3(0, 0, 3));  // landed, then kept its world pose
    EXPECT_EQ(kept->transform()->parent(), receiving->transform());
    ExpectVectorNear(kept->transform()->position(), Vector3(0, 0, 2));
    ASSERT_EQ(receivingController->magnets.size(), 2u);
    EXPECT_EQ(receivingController->magnets[1].Get(), kept);
    EXPECT_TRUE(kept->hasRecordedOrientation());
    // Both went at the end of the frame.
    EXPECT_FALSE(fuseRef);
    EXPECT_FALSE(joiningRef);
    EXPECT_TRUE(engine::IsAlive(dock));
}

TEST(SwapperController, AFuseMagnetOnAPointWithoutSwapperAboveFusesNothing) {
    MagnetScene s;
    Mover* lift = s.AddMover("Lift");
    auto* point = s.AddPoint<MoverMagnetAttachPoint>(Vector3(0, 0, 1.1f), kFacingMagnet, lift->gameObject());
    engine::GameObject* block = s.Block("Block", Vector3::zero);
    auto* fuse = s.AddMagnet<FuseMagnet>(block, Vector3(0, 0, 1));
    lift->translator.StartControl();
    s.world.Step(2);
    EXPECT_EQ(fuse->CurrentAttachPoint(), point);
    EXPECT_TRUE(engine::IsAlive(fuse));
    EXPECT_FALSE(fuse->IsDestroyRequested());
    EXPECT_EQ(block->transform()->parent(), nullptr);
}

TEST(Magnet, TheEditorViewDrawsHalfAUnitAlongTheForwardDirection) {
    LoneMagnet s;
    auto* point = s.AddPoint(Vector3(2, 0, 0), kFacingMagnet);
    engine::GizmoRecorder::Clear();
    s.magnet->OnDrawGizmos();
    point->OnDrawGizmos();
    ASSERT_EQ(engine::GizmoRecorder::lines().size(), 2u);
    ExpectVectorNear(engine::GizmoRecorder::lines()[0].from, Vector3(0, 0, 1));
    ExpectVectorNear(engine::GizmoRecorder::lines()[0].to, Vector3(0, 0, 1.5f));
    ExpectVectorNear(engine::GizmoRecorder::lines()[1].from, Vector3(2, 0, 0));
    ExpectVectorNear(engine::GizmoRecorder::lines()[1].to, Vector3(2, 0, -0.5f));
    engine::GizmoRecorder::Clear();
}
