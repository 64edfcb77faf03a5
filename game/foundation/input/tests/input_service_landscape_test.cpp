// The input service in landscape: the pointer drives the cursor, and pointer hover reaches drivers.

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

#include "engine/input/input.h"
#include "game/foundation/input/i_hoverable.h"
#include "game/foundation/input/input_service.h"
#include "qn-common/tests/cursor_scene.h"
#include "testkit/game/input_scene.h"

using inputtest::InputScene;
using inputtest::Pixel;
using inputtest::RecordingDriver;

namespace {

// Frames to wait until the cursor's size and fill have come to rest, since the checks compare them
// with tight tolerances.
constexpr int kSettle = 40;

class HoverDriver : public RecordingDriver, public QNCommon::IHoverable {
  public:
    int hovers = 0;
    void OnHover() override { ++hovers; }
    void OnHoverEnd() override {}
};

// Can be hovered but is no touch driver, which is the case the router is expected to report as an
// error.
class HoverOnly : public engine::Behaviour, public QNCommon::IHoverable {
  public:
    int hovers = 0;
    void OnHover() override { ++hovers; }
    void OnHoverEnd() override {}
};

// Brings up the scene in a fixed order: orientation, cursor, input, then the pointer at (2, 3).
// The cursor has to exist before input starts, because the service is expected to have it as its
// listener.
struct LandscapeScene {
    InputScene scene;
    cursortest::CursorRig* rig = nullptr;

    LandscapeScene() {
        cursortest::ForceOrientation(true);
        // The rig is optional so that it can be built here, after the orientation is forced; a
        // plain member would be built before this body runs.
        _rig.emplace(scene.world);
        rig = &*_rig;
        scene.StartInput();
        engine::Input::Device().MovePointer(Pixel(2.0f, 3.0f));
        scene.Hold(kSettle);
    }

  private:
    std::optional<cursortest::CursorRig> _rig;
};

}  // namespace

TEST(InputServiceLandscape, PointerPressesShapeTheCursor) {
    LandscapeScene s;
    engine::InputDevice& device = engine::Input::Device();
    EXPECT_EQ(s.scene.input->cursorListener(), s.rig->cursor);
    EXPECT_NEAR(s.rig->size(), 50.0f, 0.01f);

    device.PressPointer(0);
    s.scene.Hold(kSettle);
    EXPECT_NEAR(s.rig->size(), 20.0f, 0.01f);
    EXPECT_NEAR(s.rig->fill(), 1.0f, 1e-3f);
    device.ReleasePointer(0);
    s.scene.Hold(kSettle);
    EXPECT_NEAR(s.rig->size(), 50.0f, 0.01f);
    EXPECT_NEAR(s.rig->fill(), 0.1f, 1e-3f);

    s.scene.input->Disable();
    EXPECT_FALSE(s.rig->cursor->GameTouchEnabled());
    // At rest the size is 50 and the fill 0.1, and an accepted press gives 20 and 1. While input
    // is disabled the press must leave both at rest, and only alpha drops to 0.5.
    device.PressPointer(0);
    s.scene.Hold(kSettle);
    EXPECT_NEAR(s.rig->size(), 50.0f, 0.01f) << "a locked press shows no change from rest";
    EXPECT_NEAR(s.rig->fill(), 0.1f, 1e-3f);
    EXPECT_FLOAT_EQ(s.rig->alpha(), 0.5f);
    // The button is let go before input returns, so no held press can change the cursor in the
    // last checks.
    device.ReleasePointer(0);
    s.scene.input->Enable();
    s.scene.Hold();
    EXPECT_FLOAT_EQ(s.rig->alpha(), 1.0f);
    EXPECT_EQ(s.rig->mouseRect->anchoredPosition, Pixel(2.0f, 3.0f))
        << "the cursor follows the pointer throughout";
}

TEST(InputServiceLandscape, HoverReachesTheNearestEnabledHoverableDriver) {
    LandscapeScene s;
    s.scene.world.log().ExpectError("No ITouchDriver found on hoverable");
    // The tag only carries the behaviour type to the lambda, so callers pass a typed null that is
    // not read.
    const auto hoverable = [&](const char* name, float z, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        engine::GameObject* object = s.scene.world.Create(name);
        object->transform()->SetPosition({2.0f, 3.0f, z});
        object->AddComponent<engine::BoxCollider>();
        auto* behaviour = object->AddComponent<T>();
        s.scene.collector->RegisterInterface<QNCommon::IHoverable>(behaviour);
        return behaviour;
    };
    // All four boxes lie under the pointer at (2, 3) and differ in depth, a lower z being nearer.
    // The decoy at -4 and the disabled driver at -2 must be passed over, so the one at 0 is
    // hovered, once in each of the 3 frames.
    HoverOnly* decoy = hoverable("Decoy", -4.0f, static_cast<HoverOnly*>(nullptr));
    HoverDriver* disabled = hoverable("Disabled", -2.0f, static_cast<HoverDriver*>(nullptr));
    HoverDriver* hovered = hoverable("Hovered", 0.0f, static_cast<HoverDriver*>(nullptr));
    HoverDriver* behind = hoverable("Behind", 2.0f, static_cast<HoverDriver*>(nullptr));
    disabled->enabledAnswer = false;
    s.scene.Hold(3);
    EXPECT_EQ(hovered->hovers, 3);
    EXPECT_EQ(behind->hovers, 0);
    EXPECT_EQ(disabled->hovers, 0);
    EXPECT_EQ(decoy->hovers, 0);
}
