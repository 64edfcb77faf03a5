/*
 * Checks two camera components: one gives an orthographic camera a sheared projection, the other
 * switches a camera off and destroys objects after a number of renders. Both fixtures add the
 * component to an inactive object, fill in its values and then activate it, so the first enable
 * already sees them. The projection tests compare matrix entries. The disposal tests call Render
 * in place of the renderer and step the world to let destruction take effect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/math/matrix4x4.h"
#include "game/world/camera/frustum_modifier.h"
#include "game/world/camera/render_and_dispose.h"
#include "testkit/test_world.h"

namespace frustum {

using engine::Camera;
using engine::Matrix4x4;

/// A camera of the given size with a modifier added while its object is inactive, so the designer
/// values are in place when it is first enabled.
struct ObliqueCamera {
    testkit::TestWorld world;
    Camera* camera = nullptr;
    FrustumModifier* modifier = nullptr;

    ObliqueCamera(float size, float angle, float zScale, float zOffset) {
        engine::GameObject* object = world.Create("Camera");
        object->SetActive(false);
        camera = object->AddComponent<Camera>();
        camera->orthographicSize = size;
        camera->SetAspect(0.5f);
        modifier = object->AddComponent<FrustumModifier>();
        modifier->angle = angle;
        modifier->zScale = zScale;
        modifier->zOffset = zOffset;
        object->SetActive(true);
    }

    // The projection before the shear: the half height is the orthographic size and the half width
    // is half of that, so size 10 spans -5..5 by -10..10.
    Matrix4x4 PlainOrtho() const {
        const float top = camera->orthographicSize;
        return Matrix4x4::Ortho(-top * 0.5f, top * 0.5f, -top, top, camera->nearClipPlane,
                                camera->farClipPlane);
    }
};

}  // namespace frustum

using namespace frustum;

TEST(FrustumModifier, ShearsDepthIntoColumnTwoAndOffsetsColumnThree) {
    struct ShearCase {
        const char* label;
        float size, angle, zScale, zOffset;
        // Entries run down the columns, index = row + 4 * column, so e8 is row 0 of column 2 and
        // e13 is row 1 of column 3.
        float e8, e9, e12, e13;  // [0,2], [1,2], [0,3], [1,3]
    };
    // The shear is -zScale / size times the sine of the angle for x and the cosine for y: 0.5 / 10
    // * 0.70711 = 0.035355. The offset entry is -zOffset times the shear, so an offset of 2 gives
    // 0.07071.
    const ShearCase cases[] = {
        {"no strength is plain orthographic", 10, 45, 0, 0, 0, 0, 0, 0},
        {"45 degrees at half strength", 10, 45, 0.5f, 0, -0.035355f, -0.035355f, 0, 0},
        {"zero depth moved back", 10, 45, 0.5f, 2, -0.035355f, -0.035355f, 0.07071f, 0.07071f},
        {"straight down at angle 0", 4, 0, 1, 0, 0, -0.25f, 0, 0},
        {"sideways at 90 degrees", 4, 90, 1, 0, -0.25f, 0, 0, 0},
    };
    for (const ShearCase& c : cases) {
        SCOPED_TRACE(c.label);
        ObliqueCamera oblique(c.size, c.angle, c.zScale, c.zOffset);
        ASSERT_TRUE(oblique.camera->hasCustomProjection());
        EXPECT_TRUE(oblique.camera->orthographic);
        Matrix4x4 expected = oblique.PlainOrtho();
        expected[8] = c.e8;
        expected[9] = c.e9;
        expected[12] = c.e12;
        expected[13] = c.e13;
        const Matrix4x4 actual = oblique.camera->projectionMatrix();
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(expected[i], actual[i], 1e-6f) << "entry " << i;
    }
}

TEST(FrustumModifier, DisablingGivesTheCameraItsDefaultProjectionAndReenablingRecomputes) {
    ObliqueCamera oblique(10, 45, 0.5f, 0);
    oblique.modifier->SetEnabled(false);
    EXPECT_FALSE(oblique.camera->hasCustomProjection());

    // The shear is taken from the size at the time it is applied.
    oblique.camera->orthographicSize = 5.0f;
    // Enabling at size 5 gives -0.5 / 5 * 0.70711 = -0.070711, twice the shear at size 10. The
    // later change to 20 leaves that value in place.
    oblique.modifier->SetEnabled(true);
    EXPECT_NEAR(oblique.camera->projectionMatrix()[9], -0.5f / 5.0f * 0.70710677f, 1e-6f);
    oblique.camera->orthographicSize = 20.0f;
    EXPECT_NEAR(oblique.camera->projectionMatrix()[9], -0.5f / 5.0f * 0.70710677f, 1e-6f);
}

TEST(FrustumModifier, WithoutACameraOrASizeItReportsAndLeavesTheProjection) {
    testkit::TestWorld world;
    world.log().ExpectError("FrustumModifier needs a Camera");
    world.Spawn<FrustumModifier>("No Camera");

    world.log().ExpectError("FrustumModifier needs a positive orthographic size");
    engine::GameObject* object = world.Create("Flat Camera");
    object->SetActive(false);
    // The size is set before the modifier is enabled, because the shear divides by it at that
    // moment.
    object->AddComponent<Camera>()->orthographicSize = 0.0f;
    object->AddComponent<FrustumModifier>();
    object->SetActive(true);
    EXPECT_FALSE(object->GetComponent<Camera>()->hasCustomProjection());
}

namespace frustum {

/// A camera that renders, a second camera and two objects to clear away.
struct DisposableSetUp {
    testkit::TestWorld world;
    Camera* camera = nullptr;
    Camera* other = nullptr;
    RenderAndDispose* dispose = nullptr;
    // Lets a test see whether the objects still exist: a reference turns false once its object is
    // destroyed.
    std::vector<engine::Ref<engine::GameObject>> objects;

    explicit DisposableSetUp(int liveFrames, bool disposeOwnCamera) {
        engine::GameObject* object = world.Create("Render Camera");
        object->SetActive(false);
        camera = object->AddComponent<Camera>();
        dispose = object->AddComponent<RenderAndDispose>();
        other = world.Spawn<Camera>("Other Camera");
        objects = {world.Create("Backdrop"), world.Create("Props")};
        dispose->disposeObjects = objects;
        dispose->disposeCamera = disposeOwnCamera ? camera : other;
        dispose->liveFrames = liveFrames;
        object->SetActive(true);
    }

    /// One render of the camera, as the renderer ends it.
    void Render() {
        // A disabled camera is not rendered, so no more renders are counted once the component has
        // switched off its own camera.
        if (camera->isActiveAndEnabled()) camera->InvokeAfterRender();
    }
};

}  // namespace frustum

TEST(RenderAndDispose, DisposesAfterLiveFramesPlusOneRenders) {
    // With liveFrames = 2 the first two renders change nothing and the third disposes; with 0 the
    // first one does.
    const std::pair<int, int> cases[] = {{0, 1}, {2, 3}};
    for (const auto& [liveFrames, rendersToDispose] : cases) {
        SCOPED_TRACE(liveFrames);
        DisposableSetUp setUp(liveFrames, true);
        for (int render = 1; render < rendersToDispose; ++render) setUp.Render();
        // Gives a disposal that came too early the chance to show before the objects are checked.
        setUp.world.Step();
        EXPECT_TRUE(setUp.camera->enabled());
        EXPECT_TRUE(setUp.objects[0] && setUp.objects[1]);

        setUp.Render();
        // The camera goes off within the render, while the objects go with the next frame.
        EXPECT_FALSE(setUp.camera->enabled());
        setUp.world.Step();
        EXPECT_FALSE(setUp.objects[0] || setUp.objects[1]);
    }
}

TEST(RenderAndDispose, AnotherCameraSwitchedOffLetsTheDisposalRepeatHarmlessly) {
    DisposableSetUp setUp(0, false);
    setUp.Render();
    EXPECT_FALSE(setUp.other->enabled());
    setUp.world.Step();
    // The rendering camera stays on, so the second and third renders dispose again, with the
    // objects already gone, and the count goes on to 3.
    setUp.Render();
    setUp.Render();
    EXPECT_EQ(setUp.dispose->frameCount(), 3);
    EXPECT_TRUE(setUp.camera->enabled());
}

TEST(RenderAndDispose, DisabledItCountsNoRenders) {
    DisposableSetUp setUp(0, true);
    // With liveFrames = 0 a single counted render would switch the camera off, so the camera
    // staying on shows that none was counted.
    setUp.dispose->SetEnabled(false);
    setUp.Render();
    EXPECT_EQ(setUp.dispose->frameCount(), 0);
    EXPECT_TRUE(setUp.camera->enabled());
}
