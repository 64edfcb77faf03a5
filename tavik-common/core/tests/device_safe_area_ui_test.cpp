/*
 * Exercises a component that sets a panel's anchors to the safe area as fractions of the screen,
 * and another that removes a surplus event system. The fitting tests go through Panel, which sets
 * the screen and the safe area before it activates the object. A test then changes Screen and
 * steps the world, and the fitter compares the new values with its last ones. Screen, the
 * simulated device and the editor hook are static state shared between tests.
 */
#include "tavik-common/core/UI/device_safe_area_ui.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "tavik-common/core/UI/remove_extra_event_system.h"
#include "testkit/test_world.h"

using engine::Rect;
using engine::Screen;
using engine::Vector2;
using TavikCommon::DeviceSafeAreaUI;

namespace {

void ExpectAnchors(const engine::RectTransform* panel, Vector2 min, Vector2 max) {
    EXPECT_NEAR(panel->anchorMin().x, min.x, 1e-5f);
    EXPECT_NEAR(panel->anchorMin().y, min.y, 1e-5f);
    EXPECT_NEAR(panel->anchorMax().x, max.x, 1e-5f);
    EXPECT_NEAR(panel->anchorMax().y, max.y, 1e-5f);
}

/// A panel under a canvas-sized parent; its safe-area fitter is set up after `configure` ran.
struct Panel {
    testkit::TestWorld world;
    engine::RectTransform* rect = nullptr;
    DeviceSafeAreaUI* fitter = nullptr;

    explicit Panel(bool conformX = true) {
        Screen::SetSize(1080, 1920);
        Screen::SetSafeArea(Rect(0.0f, 80.0f, 1080.0f, 1760.0f));
        engine::GameObject* object = world.Create("SafeArea");
        // Held inactive so that the set-up waits for ConformX; on an active object it would run
        // inside AddComponent, before the assignment.
        object->SetActive(false);
        rect = engine::RectTransform::Ensure(object);
        fitter = object->AddComponent<DeviceSafeAreaUI>();
        fitter->ConformX = conformX;
        object->SetActive(true);
    }
    // Both are static and would carry the simulated device into later tests.
    ~Panel() {
        DeviceSafeAreaUI::Sim = TavikCommon::SimDevice::None;
        DeviceSafeAreaUI::isEditor = nullptr;
    }
};

}  // namespace

TEST(DeviceSafeAreaUI, FitsThePanelToTheSafeAreaAndFollowsItOnlyWhenItChangesShapeWithTheScreen) {
    Panel p;
    // 80 / 1920 = 0.041667 at the bottom and (80 + 1760) / 1920 = 0.958333 at the top.
    ExpectAnchors(p.rect, {0.0f, 0.041667f}, {1.0f, 0.958333f});

    // Unchanged: the panel is left as it is, even when someone moved its anchors.
    p.rect->SetAnchorMin({0.2f, 0.2f});
    p.world.Step();
    EXPECT_EQ(p.rect->anchorMin(), Vector2(0.2f, 0.2f));

    // The screen has turned, the safe area not yet: that frame is skipped.
    Screen::SetSize(1920, 1080);
    // One pixel taller than before, so the area counts as changed and the skip must come from its
    // portrait shape on a landscape screen.
    Screen::SetSafeArea(Rect(0.0f, 80.0f, 1080.0f, 1760.0f + 1.0f));
    p.world.Step();
    EXPECT_EQ(p.rect->anchorMin(), Vector2(0.2f, 0.2f));
    Screen::SetSafeArea(Rect(96.0f, 0.0f, 1728.0f, 1080.0f));
    p.world.Step();
    // 96 / 1920 = 0.05 and (96 + 1728) / 1920 = 0.95.
    ExpectAnchors(p.rect, {0.05f, 0.0f}, {0.95f, 1.0f});
    EXPECT_EQ(p.fitter->LastSafeArea.x, 96.0f);
}

TEST(DeviceSafeAreaUI, WithoutConformXThePanelSpansTheWholeWidth) {
    Panel p(/*conformX=*/false);
    Screen::SetSafeArea(Rect(60.0f, 80.0f, 960.0f, 1760.0f));
    p.world.Step();
    // With ConformX the sides would be 60 / 1080 = 0.0556 and 1020 / 1080 = 0.9444; the height is
    // fitted either way.
    ExpectAnchors(p.rect, {0.0f, 0.041667f}, {1.0f, 0.958333f});
}

TEST(DeviceSafeAreaUI, ASimulatedDeviceCountsOnlyInsideTheEditorByOrientation) {
    Panel p;
    p.fitter->TestiPhoneXSafeArea(1);
    ExpectAnchors(p.rect, {0.0f, 0.041667f}, {1.0f, 0.958333f});  // the device's own safe area

    DeviceSafeAreaUI::isEditor = [] { return true; };
    p.fitter->TestiPhoneXSafeArea(1);
    // Differs from the real area by about 0.0002 at the bottom, well above the 1e-5 tolerance of
    // ExpectAnchors.
    ExpectAnchors(p.rect, {0.0f, 0.04187192f}, {1.0f, 0.04187192f + 0.9039409f});
    Screen::SetSize(2436, 1125);
    p.world.Step();
    ExpectAnchors(p.rect, {0.054187193f, 0.056f}, {0.054187193f + 0.8916256f, 1.0f});
    Screen::SetSafeArea(Rect(100.0f, 60.0f, 2236.0f, 1065.0f));
    // No step follows: the call itself has to read the area again.
    p.fitter->TestiPhoneXSafeArea(0);
    EXPECT_EQ(p.fitter->LastSafeArea.width, 2236.0f) << "back to the device's";
}

TEST(DeviceSafeAreaUI, AnObjectWithoutARectangleGoesAtSetUp) {
    testkit::TestWorld world;
    engine::GameObject* object = world.Create("NotUI");
    object->AddComponent<DeviceSafeAreaUI>();
    world.Step();
    EXPECT_EQ(engine::GameObject::Find("NotUI"), nullptr);
}

TEST(RemoveExtraEventSystem, GoesWhenAnotherObjectsEventSystemIsCurrentAndStaysWithItsOwn) {
    for (const bool anotherIsCurrent : {false, true}) {
        SCOPED_TRACE(anotherIsCurrent);
        testkit::TestWorld world;
        engine::GameObject* own = world.Create("SceneEventSystem");
        own->AddComponent<engine::EventSystem>();
        own->AddComponent<TavikCommon::RemoveExtraEventSystem>();
        if (anotherIsCurrent) world.Spawn<engine::EventSystem>("PersistentEventSystem");
        world.Step(2);
        // One comparison covers both runs: gone when another is current, still there when not.
        EXPECT_EQ(engine::GameObject::Find("SceneEventSystem") == nullptr, anotherIsCurrent);
    }
}
