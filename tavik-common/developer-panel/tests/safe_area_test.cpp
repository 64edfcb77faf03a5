/*
 * Checks how the component turns the screen's safe area into anchors, with pixels divided by the
 * screen size. Each test sets the screen, lets the fixture build a fitted object, then steps
 * frames and reads the anchors through the shared rect pointer. Screen values go in before Fit,
 * because activating the object already fits it once.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"
#include "tavik-common/developer-panel/dev_panel_safe_area.h"
#include "tavik-common/developer-panel/register_developer_panel_types.h"
#include "testkit/test_world.h"

namespace TavikCommon {
namespace {

class SafeAreaTest : public ::testing::Test {
  protected:
    SafeAreaTest() { RegisterDeveloperPanelTypes(); }

    // Leaves the RectTransform in rect for the assertions, so a second call in one test would
    // redirect them to the new object.
    DevPanelSafeArea* Fit(bool conformX = true) {
        engine::GameObject* object = world.Create("Content");
        object->SetActive(false);  // fields first: the set-up step fits at once
        rect = engine::RectTransform::Ensure(object);
        auto* fit = object->AddComponent<DevPanelSafeArea>();
        fit->ConformX = conformX;
        object->SetActive(true);
        return fit;
    }

    testkit::TestWorld world;
    engine::RectTransform* rect = nullptr;
};

TEST_F(SafeAreaTest, AreaOfTheScreensShapeBecomesAnchorsAndIsNotReappliedUnchanged) {
    engine::Screen::SetSize(1000, 2000);
    engine::Screen::SetSafeArea(engine::Rect(50, 100, 900, 1700));
    Fit();
    // 50/1000 and 100/2000 both give 0.05; the far corner is (50+900)/1000 = 0.95 and
    // (100+1700)/2000 = 0.9.
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.05f, 0.05f));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(0.95f, 0.9f));

    // The zero acts as a marker: a refit would put 0.05 back.
    rect->SetAnchorMin({0, 0});  // the same area next frame: left alone
    world.Step();
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));

    engine::Screen::SetSafeArea(engine::Rect(0, 200, 1000, 1600));
    world.Step();
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.0f, 0.1f));
}

TEST_F(SafeAreaTest, AreaOfTheOtherShapeWaitsForTheScreenToTurn) {
    engine::Screen::SetSize(1000, 2000);
    engine::Screen::SetSafeArea(engine::Rect(0, 0, 1000, 2000));
    Fit();
    // Applied at once, this area would put the right anchor at (100+1800)/1000 = 1.9, far outside
    // the parent.
    engine::Screen::SetSafeArea(engine::Rect(100, 0, 1800, 1000));  // wide, on a tall screen
    world.Step(2);
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));

    engine::Screen::SetSize(2000, 1000);
    world.Step();
    // On the turned screen the same area divides by 2000: 100/2000 = 0.05 and 1900/2000 = 0.95.
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.05f, 0.0f));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(0.95f, 1.0f));
}

TEST_F(SafeAreaTest, WithoutConformXTheWholeWidthIsKept) {
    engine::Screen::SetSize(1000, 2000);
    engine::Screen::SetSafeArea(engine::Rect(50, 100, 900, 1700));
    Fit(false);
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.0f, 0.05f));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1.0f, 0.9f));
}

TEST_F(SafeAreaTest, SimulatedNotchAppliesOnlyWhereTheEditorIsStoodIn) {
    engine::Screen::SetSize(1125, 2436);
    auto* fit = Fit();
    fit->TestiPhoneXSafeArea(true);
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));  // a player build: the device's own area

    DevPanelSafeArea::SetEditorForTests(true);
    world.Step();
    // The simulated area runs from 102 to 2304 of the 2436 pixels in height and takes the full
    // width.
    EXPECT_NEAR(rect->anchorMin().x, 0.0f, 1e-6f);
    EXPECT_NEAR(rect->anchorMin().y, 0.04187192f, 1e-6f);
    EXPECT_NEAR(rect->anchorMax().x, 1.0f, 1e-6f);
    EXPECT_NEAR(rect->anchorMax().y, 0.94581282f, 1e-6f);

    // Switching the simulation off refits inside the call, so no step is needed before the check.
    fit->TestiPhoneXSafeArea(false);
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));
}

TEST_F(SafeAreaTest, WithoutARectTransformItsObjectGoes) {
    engine::GameObject* plain = world.Create("Plain");
    plain->AddComponent<DevPanelSafeArea>();
    // The raw pointer must not be used after the step; the Ref can still be asked whether the
    // object lives.
    const engine::Ref<engine::GameObject> ref(plain);
    world.Step();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace TavikCommon
