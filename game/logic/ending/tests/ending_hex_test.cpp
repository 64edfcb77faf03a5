// The hex ending: pieces dragged by a finger, the ring laid out around the centre, the first-touch
// bookmark, the progress clip and the gather and fade routines.

#include "game/logic/ending/ending_hex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/register_animation_types.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/trail_renderer.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/input/game_touch.h"
#include "game/logic/bookmark.h"
#include "game/logic/ending/register_ending_types.h"
#include "game/logic/ending/touch_hex.h"
#include "game/world/camera/camera_service.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/logic_scene.h"

using engine::Vector3;
using GameLogic::EndingHex;
using GameLogic::HexObject;
using GameLogic::TouchHex;

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& expected, const Vector3& actual) {
    EXPECT_NEAR(expected.x, actual.x, kEps);
    EXPECT_NEAR(expected.y, actual.y, kEps);
    EXPECT_NEAR(expected.z, actual.z, kEps);
}

/// An ending at the centre (1, 1, 0) seen by an orthographic camera looking along +z, with n pieces whose
/// distances are given; piece 0 stands 2 units right of the centre.
struct HexScene : logictest::LogicScene {
    engine::Camera* camera = nullptr;
    EndingHex* ending = nullptr;
    std::vector<TouchHex*> pieces;
    const Vector3 centre{1.0f, 1.0f, 0.0f};

    explicit HexScene(std::vector<float> distances = {1.0f, 0.5f, 2.0f, 1.0f}) {
        engine::RegisterAnimationTypes();
        RegisterEndingTypes();
        engine::GameObject* cameraObject = world.Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        // Made inactive so its set-up sees the fields: the test sizes the camera itself.
        engine::GameObject* services = world.Create("Camera Service");
        services->SetActive(false);
        auto* cameraService = services->AddComponent<CameraService>();
        cameraService->usingCustomCameraSize = true;
        cameraService->SetCurrentCamera(camera);
        services->SetActive(true);

        ending = world.Spawn<EndingHex>("Ending");
        ending->transform()->SetPosition(centre);
        for (std::size_t i = 0; i < distances.size(); ++i) {
            auto* piece = world.Spawn<TouchHex>("Hex");
            piece->transform()->SetPosition(centre + Vector3{2.0f, 0.0f, 0.0f});
            auto* trail = piece->gameObject()->AddComponent<engine::TrailRenderer>();
            trail->SetSharedMaterial(
                engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName)));
            ending->hexes.push_back({distances[i], piece->transform(), trail});
            pieces.push_back(piece);
        }
        world.Step();
    }

    Vector3 At(int k) const { return pieces[static_cast<std::size_t>(k)]->transform()->position(); }
    /// centre + offset turned about the camera's forward by degrees.
    Vector3 Turned(const Vector3& offset, float degrees) const {
        return centre + engine::Quaternion::AngleAxis(degrees, camera->transform()->forward()) * offset;
    }
    /// The screen point under which the finger stands at the world point (at any depth).
    GameTouch FingerAt(const Vector3& world) const {
        GameTouch touch;
        const Vector3 screen = camera->WorldToScreenPoint(world);
        touch.position = {screen.x, screen.y};
        return touch;
    }
    /// Takes piece k, drags it one step towards the world point, and lets go when asked.
    void Drag(int k, const Vector3& to, bool release = true) {
        GameTouch touch = FingerAt(to);
        TouchHex* piece = pieces[static_cast<std::size_t>(k)];
        piece->TouchBegan(touch);
        piece->TouchMoved(touch);
        if (release) piece->TouchEnded(touch);
    }
    static float Frame() { return 1.0f / 60.0f; }
};

}  // namespace

TEST(TouchHex, DragStepsAddTheLagToTheLengthAndCatchUpByAShare) {
    HexScene s;
    TouchHex* piece = s.pieces[0];
    piece->minLengthToFinish = 10.0f;
    const Vector3 start = s.At(0);
    const Vector3 finger = start + Vector3{0.0f, 3.0f, 0.0f};
    GameTouch touch = s.FingerAt(finger);
    piece->TouchBegan(touch);
    ASSERT_TRUE(TouchHex::activeTouchHex.SameAs(engine::Ref<TouchHex>(piece)));

    // The finger holds still: each step still adds what the piece lags behind, and closes a sixth of it.
    float lag = 3.0f;
    float length = 0.0f;
    const float share = HexScene::Frame() / piece->lazyfollow;
    for (int step = 0; step < 3; ++step) {
        if (step == 0)
            piece->TouchMoved(touch);
        else
            piece->TouchStationary(touch);
        length += lag / 10.0f;
        lag *= 1.0f - share;
        EXPECT_NEAR(length, TouchHex::normalizedDrawnLength, kEps);
        ExpectNear(finger - Vector3{0.0f, lag, 0.0f}, s.At(0));
    }
    // The piece keeps its depth in front of the camera.
    EXPECT_NEAR(start.z, s.At(0).z, kEps);
    EXPECT_FALSE(piece->CanHandleTap(touch));
    EXPECT_TRUE(piece->CanHandleDrag(touch));
    EXPECT_EQ("TouchHex", piece->GetDriverName());
}

TEST(TouchHex, OnePieceAtATimeAndNoneAfterTheDragSucceeded) {
    HexScene s;
    for (TouchHex* piece : s.pieces) piece->minLengthToFinish = 2.0f;
    GameTouch far = s.FingerAt(s.At(0) + Vector3{0.0f, 1.98f, 0.0f});

    // While piece 0 is held, a touch on piece 1 is ignored: its moves add nothing.
    s.pieces[0]->TouchBegan(far);
    s.pieces[1]->TouchBegan(far);
    s.pieces[1]->TouchMoved(far);
    EXPECT_EQ(0.0f, TouchHex::normalizedDrawnLength);
    EXPECT_FALSE(s.pieces[1]->isActive());

    // 1.98 of 2 is just under 1: the sensor stays false and the length is kept for the next drag.
    s.pieces[0]->TouchMoved(far);
    s.pieces[0]->TouchEnded(far);
    EXPECT_NEAR(0.99f, TouchHex::normalizedDrawnLength, kEps);
    EXPECT_FALSE(TouchHex::hexHasHappened);
    EXPECT_FALSE(s.ending->AreConditionsMet());
    EXPECT_FALSE(TouchHex::activeTouchHex);

    s.Drag(1, s.At(1) + Vector3{0.0f, 0.1f, 0.0f});
    EXPECT_TRUE(TouchHex::hexHasHappened);
    EXPECT_TRUE(s.ending->AreConditionsMet());

    // Done: no piece can be taken again.
    const Vector3 before = s.At(2);
    s.Drag(2, before + Vector3{0.0f, 5.0f, 0.0f}, false);
    EXPECT_FALSE(s.pieces[2]->isActive());
    ExpectNear(before, s.At(2));

    // A new scene start (or the engine's reset) clears the shared state.
    engine::Engine::Reset();
    EXPECT_FALSE(TouchHex::hexHasHappened);
    EXPECT_EQ(0.0f, TouchHex::normalizedDrawnLength);
    EXPECT_FALSE(EndingHex::readyForTouch);
}

TEST(EndingHex, IdleRingClampsAndHeldRingScalesByTheUnclampedRatio) {
    HexScene s;  // distances 1, 0.5, 2, 1; piece 0 two units right of the centre
    const Vector3 reference{2.0f, 0.0f, 0.0f};
    ExpectNear(s.centre + reference, s.At(0));
    ExpectNear(s.Turned(reference * 0.5f, 90.0f), s.At(1));
    ExpectNear(s.Turned(reference, 180.0f), s.At(2));  // 2 clamped to 1
    ExpectNear(s.Turned(reference, 270.0f), s.At(3));
    EXPECT_EQ(engine::Quaternion::identity, s.pieces[1]->transform()->rotation());

    // A piece dragged before the ring is ready still follows and adds length; the idle layout goes on.
    s.Drag(2, s.At(2) + Vector3{0.0f, 1.0f, 0.0f}, false);
    EXPECT_GT(TouchHex::normalizedDrawnLength, 0.0f);
    s.world.Step();
    ExpectNear(s.Turned(reference, 180.0f), s.At(2));

    // Ready and held: piece 2 (distance 2) leads; the others take 1/2, 1/2 and 1/4 of its offset.
    s.ending->SetReadyForTouch();
    const Vector3 lead{0.0f, -3.0f, 0.0f};
    s.pieces[2]->transform()->SetPosition(s.centre + lead);
    s.world.Step();
    EXPECT_EQ(s.pieces[2]->transform(), s.ending->mainHexTransform.Get());
    ExpectNear(s.centre + lead, s.At(2));
    ExpectNear(s.Turned(lead * 0.5f, 90.0f), s.At(3));
    ExpectNear(s.Turned(lead * 0.5f, 180.0f), s.At(0));
    ExpectNear(s.Turned(lead * 0.25f, 270.0f), s.At(1));
}

TEST(EndingHex, HeldPiecesOutsideTheRingOrAtTheCentreLeaveTheRingAsItIs) {
    for (const bool outside : {true, false}) {
        SCOPED_TRACE(outside);
        HexScene s(outside ? std::vector<float>{1.0f, 1.0f, 1.0f} : std::vector<float>{1.0f, 0.0f, 1.0f});
        s.ending->SetReadyForTouch();
        if (outside) s.ending->hexes.erase(s.ending->hexes.begin() + 1);
        const Vector3 before0 = s.At(0);
        const Vector3 before2 = s.At(2);
        s.Drag(1, s.At(1) + Vector3{0.0f, 1.0f, 0.0f}, false);
        s.world.Step();
        EXPECT_EQ(outside ? -1 : 1, s.ending->GetHexObjectIndexOfMainHex(s.pieces[1]->transform()));
        ExpectNear(before0, s.At(0));
        ExpectNear(before2, s.At(2));
    }
}

TEST(EndingHex, FirstTouchBookmarkPlaysOnceAndTheProgressClipFollowsTheClampedLength) {
    HexScene s;
    engine::AnimationClip::SetSampleLogEnabled(true);
    auto* marker = s.world.Spawn<engine::Animation>("Marker");
    s.ending->progressMarkerAnimation = marker;
    s.ending->progressMarkerAnimationClip = testkit::MakeClip("Progress", 1.0f, false);
    s.ending->playBookmarkOnFirstTouch = s.BookmarkWithProbe("FirstTouch");
    s.ending->SetReadyForTouch();
    const auto lastSample = [] { return engine::AnimationClip::SampleLog().back().time; };

    const auto plays = [&] {
        int count = 0;
        for (const auto& publication : s.save->publications())
            count += publication.id == s.ending->playBookmarkOnFirstTouch->Id() ? 1 : 0;
        return count;
    };

    for (TouchHex* piece : s.pieces) piece->minLengthToFinish = 4.0f;
    s.Drag(0, s.At(0) + Vector3{0.0f, 1.0f, 0.0f});  // a quarter, let go before the frame
    s.world.Step();
    EXPECT_NEAR(0.25f, lastSample(), kEps);
    EXPECT_EQ(0, plays());

    s.Drag(1, s.At(1) + Vector3{0.0f, 1.0f, 0.0f}, false);  // held over two frames
    s.world.Step();
    EXPECT_NEAR(0.5f, lastSample(), kEps);
    s.world.Step();
    EXPECT_EQ(1, plays());
    GameTouch lift;
    s.pieces[1]->TouchEnded(lift);

    s.Drag(3, s.At(3) + Vector3{0.0f, 12.0f, 0.0f}, false);  // held again, past the end: the clip holds at 1
    s.world.Step();
    EXPECT_NEAR(1.0f, lastSample(), kEps);
    EXPECT_EQ(1, plays());
    engine::AnimationClip::SetSampleLogEnabled(false);
}

TEST(EndingHex, GatherAndFadeRunOverFramesOrJumpToTheirEndUnderTheReplay) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay);
        HexScene s;
        // As in the game: the drag has succeeded, so the ring no longer lays itself out.
        s.ending->SetReadyForTouch();
        TouchHex::hexHasHappened = true;
        const Vector3 from = s.At(1);
        GameStart::FASTFORWARD = replay;
        // time 4/60 s at 1/60-s frames: a quarter of the way each frame, the fourth step lands.
        auto gather = s.ending->StartCoroutine(
            s.ending->MoveToCentre(4.0f * HexScene::Frame(), engine::AnimationCurve::Linear(0, 0, 1, 1)));
        auto fade = s.ending->StartCoroutine(s.ending->FadeHexOut(2.0f * HexScene::Frame(), {}));
        static const int kMaxAlpha = engine::Shader::PropertyToID("_MaxAlpha");
        const auto alpha = [&](int k) {
            return s.ending->hexes[static_cast<std::size_t>(k)].hexRenderer->material()->GetFloat(kMaxAlpha);
        };
        if (replay) {
            EXPECT_FALSE(gather->IsRunning());
            EXPECT_FALSE(fade->IsRunning());
            ExpectNear(s.centre, s.At(1));
            EXPECT_EQ(0.0f, alpha(3));
            continue;
        }
        EXPECT_NEAR(0.5f, alpha(0), kEps);
        ExpectNear(from + (s.centre - from) * 0.25f, s.At(1));
        for (int frame = 1; frame <= 3; ++frame) s.world.Step();
        EXPECT_EQ(0.0f, alpha(2));
        ExpectNear(s.centre, s.At(1));
        ExpectNear(s.centre, s.At(0));
        EXPECT_FALSE(fade->IsRunning());
        s.world.Step();
        EXPECT_FALSE(gather->IsRunning());
    }
}
