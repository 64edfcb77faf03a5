// The fading nodes (renderers, canvas groups, the screen overlay) and the camera nodes (shake, size):
// their frame-by-frame values and ends, replay forms, failures, and the display texts of every kind.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/flow/boot/game_start.h"
#include "game/front-end/host/ui_service.h"
#include "game/logic/nodes/alpha_tween.h"
#include "game/logic/nodes/camera_shake_node.h"
#include "game/logic/nodes/camera_size.h"
#include "game/logic/nodes/camera_tween.h"
#include "game/logic/nodes/canvas_group_alpha_tween.h"
#include "game/logic/nodes/move_tween.h"
#include "game/logic/nodes/rect_transform_tween.h"
#include "game/logic/nodes/rotate_tween.h"
#include "game/logic/nodes/scale_tween.h"
#include "game/logic/nodes/screen_fade.h"
#include "game/world/camera/camera_shake.h"
#include "testkit/game/tween_node_scene.h"

namespace {

using engine::Color;
using GameLogic::AlphaTween;
using GameLogic::CameraShakeNode;
using GameLogic::CameraSize;
using GameLogic::CanvasGroupAlphaTween;
using GameLogic::ScreenFade;
using GameLogic::TaskNode;
using logictest::TweenNodeScene;
using Status = TaskNode::Status;

// Each call creates a separate material, named so that the two slots of a renderer can be told
// apart in a failure.
engine::Material* Material(const char* name) {
    engine::Material* material = engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
    material->name = name;
    return material;
}

// A renderer with two shared materials and one fading node. The base scene is constructed before
// the material members, and those before the body, so both exist when the renderer takes them.
struct AlphaScene : TweenNodeScene {
    engine::Material* shared0 = Material("Shared 0");
    engine::Material* shared1 = Material("Shared 1");
    engine::MeshRenderer* renderer = nullptr;
    AlphaTween* node = nullptr;

    AlphaScene() {
        renderer = world.Spawn<engine::MeshRenderer>("Plant");
        // Two slots, so that a node writing only the first would be caught.
        renderer->SetSharedMaterials({shared0, shared1});
        node = Add<AlphaTween>("Fade");
        node->renderers.emplace_back(renderer);
        // Called last, once the scene's node has been added.
        Init();
    }
    /// The alpha in each of the renderer's own materials.
    std::vector<float> Alphas() {
        std::vector<float> out;
        for (engine::Material* material : renderer->materials())
            out.push_back(material->GetFloat(AlphaTween::MAX_ALPHA_PROPERTY));
        return out;
    }
};

}  // namespace

// The scene's frames last a quarter of a second, so a one-second fade takes four steps.
TEST(AlphaTween, StepsFromStartToExactlyEndAndWritesEveryOwnMaterial) {
    AlphaScene s;
    s.node->startAlpha = 0.2f;
    s.node->endAlpha = 1.0f;
    s.node->duration = 1.0f;
    s.service->PlayFromNode(s.node);
    EXPECT_EQ(s.Alphas(), (std::vector<float>{0.2f, 0.2f}));  // within the start
    // The blend from 0.2 to 1 at a quarter, a half and three quarters gives 0.4, 0.6 and 0.8.
    const float expected[] = {0.2f + 0.8f * 0.25f, 0.2f + 0.8f * 0.5f, 0.2f + 0.8f * 0.75f};
    for (float alpha : expected) {
        s.world.Step(1);
        EXPECT_FLOAT_EQ(s.Alphas()[0], alpha);
        EXPECT_EQ(s.node->status, Status::Running);
    }
    s.world.Step(1);  // the accumulated time reaches the duration
    // The end is compared exactly, without tolerance, so the node has to write endAlpha itself and
    // not the sum of its steps.
    EXPECT_EQ(s.Alphas(), (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(s.node->status, Status::Finish);
    // The renderer's own copies were written, never the shared materials.
    EXPECT_FALSE(s.shared0->HasProperty(AlphaTween::MAX_ALPHA_PROPERTY));
    EXPECT_FALSE(s.shared1->HasProperty(AlphaTween::MAX_ALPHA_PROPERTY));
}

// The first scene jumps to the end alpha in both materials; the second puts an empty entry after a
// good one.
TEST(AlphaTween, TheReplayFormAppliesTheEndAndAMissingRendererFails) {
    {
        AlphaScene s;
        s.node->endAlpha = 0.4f;
        GameStart::FASTFORWARD = true;
        s.service->PlayFromNode(s.node);
        EXPECT_EQ(s.node->status, Status::Finish);
        EXPECT_EQ(s.Alphas(), (std::vector<float>{0.4f, 0.4f}));
    }
    {
        AlphaScene s;
        // The list already holds a good renderer at index 0, so the message names index 1.
        s.node->renderers.emplace_back();  // an empty entry in the designer's list
        s.world.log().ExpectError("renderer 1 of the list is missing");
        s.service->PlayFromNode(s.node);
        EXPECT_EQ(s.node->status, Status::Error);
        // The good renderer must stay untouched: the whole list has to be checked before the first
        // write.
        EXPECT_FALSE(s.renderer->material()->HasProperty(AlphaTween::MAX_ALPHA_PROPERTY));
    }
}

namespace {

// A canvas group starting at alpha 0 and a node that takes it to 1 in one second.
struct GroupScene : TweenNodeScene {
    engine::CanvasGroup* group = nullptr;
    CanvasGroupAlphaTween* node = nullptr;

    GroupScene() {
        group = world.Spawn<engine::CanvasGroup>("Menu");
        group->SetAlpha(0.0f);
        node = Add<CanvasGroupAlphaTween>("Show Menu");
        node->canvasGroup = engine::Ref<engine::CanvasGroup>(group);
        node->destinationAlpha = 1.0f;
        node->duration = 1.0f;
        Init();
    }
    // The time scale is global state, so it is put back even for tests that never change it.
    ~GroupScene() { engine::Time::SetTimeScale(1.0f); }
};

}  // namespace

// With the time scale at 0 scaled time stands still, so any progress shows that unscaled time is
// used.
TEST(CanvasGroupAlphaTween, RunsOnUnscaledTimeAndAdvancesOncePerFrame) {
    GroupScene s;
    engine::Time::SetTimeScale(0.0f);
    // A node finishing on its first tick, started before the tween, restarts the sequencer's pass.
    logictest::ProbeNode* other = s.Probe("Other", 1);
    // Repeated because the probe was added after the scene's constructor had made its own call.
    s.Init();
    s.service->PlayFromNode(other);
    // Started second on purpose: the probe's finish restarts the pass with the tween still in it.
    s.service->PlayFromNode(s.node);
    EXPECT_FLOAT_EQ(s.group->alpha(), 0.0f);
    s.world.Step(1);
    // One frame's share is 0.25. A tween advanced twice by the restarted pass would show 0.5.
    EXPECT_FLOAT_EQ(s.group->alpha(), 0.25f);
    // Three more frames complete the four that one second takes.
    s.world.Step(3);
    EXPECT_FLOAT_EQ(s.group->alpha(), 1.0f);
    EXPECT_EQ(s.node->status, Status::Finish);
}

// Four separate scenes: no duration, replay, a curve without keys, and no canvas group.
TEST(CanvasGroupAlphaTween, ZeroDurationReplayAndAMissingCurve) {
    {
        GroupScene s;
        s.node->duration = 0.0f;
        s.node->destinationAlpha = 0.6f;
        s.service->PlayFromNode(s.node);
        // The end value shows without a frame being stepped, so a zero duration is not divided by.
        EXPECT_FLOAT_EQ(s.group->alpha(), 0.6f);
        EXPECT_EQ(s.node->status, Status::Finish);
    }
    {
        GroupScene s;
        GameStart::FASTFORWARD = true;
        s.service->PlayFromNode(s.node);
        EXPECT_FLOAT_EQ(s.group->alpha(), 1.0f);
        EXPECT_EQ(s.node->status, Status::Finish);
    }
    {
        GroupScene s;
        s.node->animationCurve = engine::AnimationCurve();  // no keys: made linear at the start
        s.service->PlayFromNode(s.node);
        s.world.Step(2);
        // Two of four frames with a linear curve give half of the destination alpha.
        EXPECT_FLOAT_EQ(s.group->alpha(), 0.5f);
    }
    {
        GroupScene s;
        s.node->canvasGroup = {};
        s.world.log().ExpectError("no canvas group");
        s.service->PlayFromNode(s.node);
        EXPECT_EQ(s.node->status, Status::Error);
    }
}

namespace {

// An overlay under a UI host and a one-second fade from opaque to transparent black; without the
// host, the node has no image to use.
struct FadeScene : TweenNodeScene {
    UIService* host = nullptr;
    engine::Image* overlay = nullptr;
    ScreenFade* node = nullptr;

    // Passing false leaves host and overlay null, so such a scene suits only tests that do not
    // touch them.
    explicit FadeScene(bool withHost = true) {
        if (withHost) {
            host = world.Spawn<UIService>("UI Host");
            overlay = world.Spawn<engine::Image>("Fade Image", host->gameObject());
            host->fadeImage = engine::Ref<engine::Image>(overlay);
            // Hidden at first, so an active overlay after the start shows that the node activated
            // it.
            overlay->gameObject()->SetActive(false);
        }
        node = Add<ScreenFade>("Fade");
        node->startColor = {0, 0, 0, 1};
        node->targetColor = {0, 0, 0, 0};
        node->duration = 1.0f;
        Init();
    }
};

}  // namespace

// Compares a transparent target with an opaque one; only the alpha of the target decides whether
// the overlay is switched off at the end.
TEST(ScreenFade, FadesTheOverlayAndDeactivatesItOnlyWhenTheTargetIsTransparent) {
    struct Case {
        const char* name;
        Color target;
        bool activeAtEnd;
    };
    const Case cases[] = {{"to transparent black", {0, 0, 0, 0}, false},
                          {"to opaque white", {1, 1, 1, 1}, true}};
    for (const Case& c : cases) {
        FadeScene s;
        s.node->targetColor = c.target;
        s.service->PlayFromNode(s.node);
        EXPECT_TRUE(s.overlay->gameObject()->activeSelf()) << c.name;
        // The first step, inside the start, already adds one frame's time.
        EXPECT_FLOAT_EQ(s.overlay->color.a, c.target.a == 0.0f ? 0.75f : 1.0f) << c.name;
        // These steps bring the time to the full second: the target colour is showing, but the
        // routine has not yet run its end check.
        s.world.Step(3);
        EXPECT_EQ(s.overlay->color, c.target) << c.name;
        EXPECT_EQ(s.node->status, Status::Running) << c.name;
        // The fifth step finds the time used up, finishes the node and settles whether the overlay
        // stays active.
        s.world.Step(1);
        EXPECT_EQ(s.node->status, Status::Finish) << c.name;
        EXPECT_EQ(s.overlay->gameObject()->activeSelf(), c.activeAtEnd) << c.name;
    }
}

// The routine belongs to the sequencer service, so switching off the node's object right after the
// start must not stop it.
TEST(ScreenFade, GoesOnWhenTheNodesObjectIsSwitchedOff) {
    FadeScene s;
    s.service->PlayFromNode(s.node);
    s.node->gameObject()->SetActive(false);
    // Four frames after the step inside the start are what an undisturbed fade needs, so the fade
    // was not delayed either.
    s.world.Step(4);
    EXPECT_EQ(s.node->status, Status::Finish);
    EXPECT_FALSE(s.overlay->gameObject()->activeSelf());
}

// An opaque grey target shows the jump with the overlay left on; a last scene covers the
// transparent target in replay.
TEST(ScreenFade, ZeroDurationAndReplayShowTheTargetAtOnce) {
    for (bool replay : {false, true}) {
        FadeScene s;
        s.node->targetColor = {0.5f, 0.5f, 0.5f, 1};
        // Zero for the first pass; the replay pass sets a full second again, so that its jump is
        // due to the flag alone.
        s.node->duration = 0.0f;
        if (replay) {
            s.node->duration = 1.0f;
            GameStart::FASTFORWARD = true;
        }
        s.service->PlayFromNode(s.node);
        EXPECT_EQ(s.node->status, Status::Finish) << replay;
        EXPECT_EQ(s.overlay->color, s.node->targetColor) << replay;
        EXPECT_TRUE(s.overlay->gameObject()->activeSelf()) << replay;
    }
    FadeScene s;
    GameStart::FASTFORWARD = true;
    s.service->PlayFromNode(s.node);  // to transparent: switched off at once
    EXPECT_EQ(s.overlay->color, (Color{0, 0, 0, 0}));
    EXPECT_FALSE(s.overlay->gameObject()->activeSelf());
}

// The image is resolved before either form does anything else, so both fail with the same message.
TEST(ScreenFade, WithoutAHostOrImageFails) {
    for (bool replay : {false, true}) {
        FadeScene s(false);
        GameStart::FASTFORWARD = replay;
        s.world.log().ExpectError("no fade image");
        s.service->PlayFromNode(s.node);
        EXPECT_EQ(s.node->status, Status::Error) << replay;
    }
}

namespace {

// A shake component above a camera transform whose pose is neither zero nor unrotated, so that a
// reset to the origin would not pass for a restored pose.
struct ShakeScene : TweenNodeScene {
    CameraShake* shake = nullptr;
    engine::Transform* moved = nullptr;
    CameraShakeNode* node = nullptr;
    const engine::Vector3 pose{0.5f, -0.25f, -10.0f};
    const engine::Quaternion turn = engine::Quaternion::Euler(5, 10, 0);

    ShakeScene() {
        shake = world.Spawn<CameraShake>("Shake");
        // At rest before the node runs, so any later shake value was written by the node.
        shake->shake = 0.0f;
        moved = world.Create("Camera", shake->gameObject())->transform();
        moved->SetLocalPositionAndRotation(pose, turn);
        shake->cameraMovementTransform = engine::Ref<engine::Transform>(moved);
        node = Add<CameraShakeNode>("Shake Node");
        node->shake = engine::Ref<CameraShake>(shake);
        node->duration = 1.0f;
        // Rises from 0 to 1 over the shake.
        node->severityCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        node->maxRotationDeg = 3.0f;
        node->maxOffsetTrans = 0.5f;
        // Translation is off while an offset limit is set, so the test can see that both settings
        // are passed on independently.
        node->shakeTrans = false;
        node->timeScale = 2.0f;
        Init();
    }
};

}  // namespace

// Checks the copied settings halfway through, then the end, where the camera must be back at its
// original pose without a rounding error.
TEST(CameraShakeNode, DrivesTheShakeThenPutsTheMovedTransformBackExactly) {
    ShakeScene s;
    s.service->PlayFromNode(s.node);
    s.world.Step(2);
    // Two frames are 0.5 s of one second, and the rising line gives 0.5 there.
    EXPECT_FLOAT_EQ(s.shake->shake, 0.5f);
    // The node's single rotation limit goes to all three axes, and its single offset limit to both
    // x and y.
    EXPECT_EQ(s.shake->maxYaw, 3.0f);
    EXPECT_EQ(s.shake->maxPitch, 3.0f);
    EXPECT_EQ(s.shake->maxRoll, 3.0f);
    EXPECT_EQ(s.shake->maxXOffset, 0.5f);
    EXPECT_EQ(s.shake->maxYOffset, 0.5f);
    EXPECT_FALSE(s.shake->useTranslation);
    EXPECT_TRUE(s.shake->useRotation);
    EXPECT_EQ(s.shake->timeScale, 2.0f);
    EXPECT_NE(s.moved->localRotation(), s.turn);  // shaken in the late step
    s.world.Step(1);
    EXPECT_EQ(s.node->status, Status::Running);
    s.world.Step(1);  // the elapsed time reaches the duration
    EXPECT_EQ(s.node->status, Status::Finish);
    EXPECT_EQ(s.shake->shake, 0.0f);
    EXPECT_EQ(s.moved->localPosition(), s.pose);
    EXPECT_EQ(s.moved->localRotation(), s.turn);
    // One more frame shows that the shake component does not move the camera again after the pose
    // was restored.
    s.world.Step(1);
    EXPECT_EQ(s.moved->localRotation(), s.turn);
}

// The replay has to finish without touching the shake, and a missing shake must not hold up the
// graph.
TEST(CameraShakeNode, AReplayNeverMovesTheCameraAndNoShakeIsAnError) {
    {
        ShakeScene s;
        GameStart::FASTFORWARD = true;
        s.service->PlayFromNode(s.node);
        EXPECT_EQ(s.node->status, Status::Finish);
        // Cleared before stepping, so the two frames run as normal play and would reveal a shake
        // left behind by the replay.
        GameStart::FASTFORWARD = false;
        s.world.Step(2);
        EXPECT_EQ(s.shake->shake, 0.0f);
        EXPECT_EQ(s.moved->localRotation(), s.turn);
    }
    {
        ShakeScene s;
        s.node->shake = {};
        logictest::ProbeNode* after = s.Probe("After");
        // A node connected behind the failing one shows whether the sequencer goes on.
        logictest::Connect(s.node, after);
        s.Init();
        s.world.log().ExpectError(
            "CameraShakeNode doesn't have a valid CameraShake transform; getting the default one");
        s.service->PlayFromNode(s.node);
        EXPECT_EQ(s.node->status, Status::Error);
        // The next node began once although this one ended in Error.
        EXPECT_EQ(after->begins, 1);
        EXPECT_TRUE(s.world.log().Contains("Sequencer"));
    }
}

namespace {

// A camera of size 4 and a node that takes it to 8 in one second.
struct SizeScene : TweenNodeScene {
    engine::Camera* camera = nullptr;
    CameraSize* node = nullptr;

    SizeScene() {
        camera = world.Spawn<engine::Camera>("Game Camera");
        // The tag goes on the camera's object because the node has no camera set here and has to
        // find one itself.
        camera->gameObject()->tag = engine::Camera::kMainCameraTag;
        camera->orthographicSize = 4.0f;
        node = Add<CameraSize>("Zoom");
        node->targetSize = 8.0f;
        node->duration = 1.0f;
        Init();
    }
};

}  // namespace

// Plays the same node twice, to catch a start size or an elapsed time kept from the first run.
TEST(CameraSize, EachRunStartsFromTheCurrentSizeAndTakesTheFullDuration) {
    SizeScene s;
    s.service->PlayFromNode(s.node);
    s.world.Step(2);
    // Halfway between 4 and 8 after two of four frames.
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 6.0f);
    s.world.Step(2);
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 8.0f);
    EXPECT_EQ(s.node->status, Status::Finish);

    // A different start size for the second run: from 2 to 8, the first quarter adds 1.5 and gives
    // 3.5.
    s.camera->orthographicSize = 2.0f;
    s.service->PlayFromNode(s.node);
    s.world.Step(1);
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 3.5f);
    s.world.Step(2);
    // Three frames in, the node is still Running, so the second run did not begin with time left
    // over from the first.
    EXPECT_EQ(s.node->status, Status::Running);
    s.world.Step(1);
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 8.0f);
    EXPECT_EQ(s.node->status, Status::Finish);
}

// Both shortcuts must reach the target size within the start, and a scene without a camera must
// end in Error.
TEST(CameraSize, ZeroDurationOrReplayJumpsAndNoCameraFails) {
    for (bool replay : {false, true}) {
        SizeScene s;
        if (replay)
            GameStart::FASTFORWARD = true;
        else
            s.node->duration = 0.0f;
        s.service->PlayFromNode(s.node);
        EXPECT_EQ(s.camera->orthographicSize, 8.0f) << replay;
        EXPECT_EQ(s.node->status, Status::Finish) << replay;
    }
    SizeScene s;
    // Destroyed immediately, so the camera is already gone when the node starts in the same frame.
    engine::Object::DestroyImmediate(s.camera->gameObject());
    s.world.log().ExpectError("no game camera");
    s.service->PlayFromNode(s.node);
    EXPECT_EQ(s.node->status, Status::Error);
}

// Builds one node of each kind, some with and some without a target, then compares their texts and
// icons in one table. Nothing is played.
TEST(TweenAndCameraNodes, DisplayTextsAndIcons) {
    TweenNodeScene s;
    engine::Transform* box = s.Target("Box");
    auto* move = s.Tween<GameLogic::MoveTween>("m", box);
    // No target, so the text must be the kind's name alone, without the line break and second
    // line.
    auto* rotate = s.Tween<GameLogic::RotateTween>("r", nullptr);
    auto* scale = s.Tween<GameLogic::ScaleTween>("s", box);
    auto* rect = s.Tween<GameLogic::RectTransformTween>("Resize Panel", box);
    auto* alpha = s.Add<AlphaTween>("a");
    // Shown with one decimal. 0.25 is an exact tie that has to round up to 0.3, where rounding
    // ties to even would give 0.2; 0.96 becomes 1.0.
    alpha->startAlpha = 0.25f;
    alpha->endAlpha = 0.96f;
    alpha->duration = 2.0f;
    auto* group = s.Add<CanvasGroupAlphaTween>("g");
    auto* groupNamed = s.Add<CanvasGroupAlphaTween>("g2");
    groupNamed->canvasGroup = engine::Ref<engine::CanvasGroup>(s.world.Spawn<engine::CanvasGroup>("Title"));
    auto* fade = s.Add<ScreenFade>("Fade In");
    // Keeps the default duration, shown as "4 s" without decimals, while the second shake has a
    // fraction that must be kept.
    auto* shake = s.Add<CameraShakeNode>("sh");
    auto* shakeHalf = s.Add<CameraShakeNode>("sh2");
    shakeHalf->duration = 2.5f;
    auto* size = s.Add<CameraSize>("Zoom Out");
    auto* blend = s.Add<GameLogic::CameraTween>("Blend");

    // One icon in UTF-8 bytes, shared by the move, rotate, scale and rect tweens.
    const std::string kArrows = "\xEF\x8A\x9D";
    struct Case {
        const TaskNode* node;
        std::string info;
        std::string icon;
    };
    const Case cases[] = {
        {move, "MoveTween\nBox", kArrows},
        {rotate, "RotateTween", kArrows},
        {scale, "ScaleTween\nBox", kArrows},
        {rect, "Resize Panel", kArrows},
        {alpha, "Alpha Tween: 0.3 - 1.0 in 2.0 seconds", ""},
        {group, "CanvasAlphaTween", ""},
        {groupNamed, "CanvasAlphaTween\nTitle", ""},
        {fade, "Fade In", ""},
        {shake, "Camera Shake 4 s", "\xEF\x80\x97"},
        {shakeHalf, "Camera Shake 2.5 s", "\xEF\x80\x97"},
        {size, "Zoom Out", "\xEF\x80\xBD"},
        {blend, "Blend", "\xEF\x80\xB0"},
    };
    // The calls go through TaskNode pointers, so the overrides of each kind are what is tested.
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->info(), c.info);
        EXPECT_EQ(c.node->icon(), c.icon) << c.info;
    }
}
