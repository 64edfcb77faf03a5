/*
 * Checks the screen components by running them in small test worlds and reading back what they
 * wrote to rectangles, scalers, images and texts. Most tests set the screen and fields first, add
 * the component, then step the world so that Start runs. The point layout and the info label are
 * called directly instead, and the last test looks the types up in the registry by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/math/clock.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boot/game_types.h"
#include "game/front-end/screen/max_aspect_ratio_controller.h"
#include "game/front-end/screen/print_info.h"
#include "game/front-end/screen/set_canvas_bounds.h"
#include "game/front-end/screen/set_platform_icon.h"
#include "game/front-end/screen/set_ui_position_from_game_object.h"
#include "game/front-end/screen/set_y_offset_from_safe_area.h"
#include "game/front-end/screen/ui_line_point_container.h"
#include "game/front-end/screen/ui_scaling_controller.h"
#include "testkit/game/input_scene.h"
#include "testkit/test_world.h"

using engine::Rect;
using engine::RectTransform;
using engine::Screen;
using engine::Vector2;

namespace {

// Creates an object and makes sure it has a rectangle, which the components look for on their own
// object.
RectTransform* Rectangle(testkit::TestWorld& world, const char* name, engine::GameObject* parent = nullptr) {
    return RectTransform::Ensure(world.Create(name, parent));
}

}  // namespace

TEST(MaxAspectRatioController, PillarBoxesBeyondSevenToThreeAndFollowsTheParentsSize) {
    testkit::TestWorld world;
    RectTransform* parent = Rectangle(world, "Canvas");
    // The ratio is 2.4, just above the cap: 2400 - 2333.33 leaves 66.67, or 33.33 for each side.
    parent->SetSizeDelta({2400.0f, 1000.0f});
    RectTransform* own = Rectangle(world, "FrontEnd", parent->gameObject());
    // With the anchors on the parent's corners, the offsets are insets from its edges, so a
    // positive minimum and a negative maximum narrow both sides.
    own->SetAnchorMin({0.0f, 0.0f});
    own->SetAnchorMax({1.0f, 1.0f});
    own->SetOffsetMin({0.0f, 12.0f});
    own->gameObject()->AddComponent<MaxAspectRatioController>();
    world.Step();
    EXPECT_NEAR(own->offsetMin().x, 33.33f, 0.01f);
    EXPECT_NEAR(own->offsetMax().x, -33.33f, 0.01f);
    EXPECT_EQ(own->offsetMin().y, 12.0f) << "vertical offsets stay";

    // No step follows the resize, so the new offsets must come from the size notice itself. At
    // 2000 the parent is narrower than the cap and the pillars return to 0.
    parent->SetSizeDelta({2000.0f, 1000.0f});
    EXPECT_EQ(own->offsetMin().x, 0.0f);
    EXPECT_EQ(own->offsetMax().x, 0.0f);
    // Here 3000 - 2333.33 leaves 666.67, half of which is 333.33.
    parent->SetSizeDelta({3000.0f, 1000.0f});
    EXPECT_NEAR(own->offsetMin().x, 333.33f, 0.01f);
}

TEST(SetCanvasBounds, TakesTheSafeAreaOnceAndKeepsItAfterARotation) {
    testkit::TestWorld world;
    Screen::SetSafeArea(Rect(0.0f, 80.0f, 1080.0f, 1760.0f));
    RectTransform* rect = Rectangle(world, "Bounds");
    rect->gameObject()->AddComponent<SetCanvasBounds>();
    world.Step();
    // The expected fractions rest on a screen height of 1920; the top edge is 80 + 1760 = 1840.
    EXPECT_NEAR(rect->anchorMin().y, 80.0f / 1920.0f, 1e-6f);
    EXPECT_NEAR(rect->anchorMax().y, 1840.0f / 1920.0f, 1e-6f);
    // The turned screen would give a minimum anchor of 80/1920 in x and 0 in y. The checks below
    // expect the reverse, which shows that the first result was kept.
    Screen::SetSize(1920, 1080);
    Screen::SetSafeArea(Rect(80.0f, 0.0f, 1760.0f, 1080.0f));
    world.Step(2);
    EXPECT_EQ(rect->anchorMin().x, 0.0f);
    EXPECT_NEAR(rect->anchorMin().y, 80.0f / 1920.0f, 1e-6f);
}

TEST(SetYOffsetFromSafeArea, MovesDownByTheCutOutOrElseTheBottomInset) {
    struct Case {
        const char* name;
        float bottomInset;
        std::vector<Rect> cutouts;
        float expectedY;
    };
    // With an authored y of -50, the cases give -(80 + 50), then -(100 + 50) from the cut-out, and
    // last no move at all.
    const Case cases[] = {
        {"bottom inset", 80.0f, {}, -130.0f},
        {"cut-out height wins", 80.0f, {Rect(400.0f, 1820.0f, 280.0f, 100.0f)}, -150.0f},
        {"neither", 0.0f, {}, -50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TestWorld world;
        // The height shrinks by the inset, so the area's top stays at 1920 and only the bottom
        // differs between cases.
        Screen::SetSafeArea(Rect(0.0f, c.bottomInset, 1080.0f, 1920.0f - c.bottomInset));
        Screen::SetCutouts(c.cutouts);
        RectTransform* rect = Rectangle(world, "Label");
        rect->SetAnchoredPosition({20.0f, -50.0f});
        rect->gameObject()->AddComponent<SetYOffsetFromSafeArea>();
        world.Step();
        EXPECT_EQ(rect->anchoredPosition(), Vector2(20.0f, c.expectedY));
    }
}

TEST(UIScalingController, MatchesHeightOnWideOrLandscapeScreensAndWidthOnUprightPhones) {
    struct Case {
        int width, height;
        float dpi;
        float match;
        bool tablet;
    };
    // The widths are 2.7, 4.8, infinite and about 5.8 inches. Only the first is under 3 inches,
    // and it is also upright, so it alone matches width.
    const Case cases[] = {
        {1080, 1920, 400.0f, 0.0f, false},
        {1920, 1080, 400.0f, 1.0f, true},
        {1080, 1920, 0.0f, 1.0f, true},
        {1536, 2048, 264.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.dpi));
        testkit::TestWorld world;
        Screen::SetSize(c.width, c.height);
        Screen::SetDpi(c.dpi);
        // Two scalers show that the controller reaches more than one canvas.
        auto* first = world.Spawn<engine::CanvasScaler>("CanvasA");
        auto* second = world.Spawn<engine::CanvasScaler>("CanvasB");
        // Starting at 0.5, which is neither possible result, proves that both values were written.
        first->matchWidthOrHeight = second->matchWidthOrHeight = 0.5f;
        world.Spawn<UIScalingController>("Scaling");
        world.Step();
        EXPECT_EQ(first->matchWidthOrHeight, c.match);
        EXPECT_EQ(second->matchWidthOrHeight, c.match);
        EXPECT_EQ(UIScalingController::IsTablet(), c.tablet);
    }
}

TEST(SetUIPositionFromGameObject, PutsTheElementAtTheObjectsViewportHeightOnTheCanvas) {
    inputtest::InputScene s;  // the camera service's camera: orthographic size 5 at the origin
    engine::GameObject* canvasObject = s.world.Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    // The expected 480 below is a quarter of this height, so the test stops here if the canvas has
    // another size.
    ASSERT_EQ(scaler->rect().height, 1920.0f);
    engine::GameObject* source = s.world.Create("Totem");
    // The view spans y from -5 to 5, so -2.5 lies at (-2.5 + 5) / 10 = 0.25.
    source->transform()->SetPosition({1.0f, -2.5f, 0.0f});  // a quarter of the view's height
    RectTransform* target = Rectangle(s.world, "Marker", canvasObject);
    // The x of 30 must survive, while the y of 7 must be replaced rather than added to.
    target->SetAnchoredPosition({30.0f, 7.0f});
    auto* placer = s.world.Spawn<SetUIPositionFromGameObject>("Placer");
    // The references are set before the step because Start reads them once.
    placer->canvasScaler = scaler;
    placer->source = source->transform();
    placer->target = target;
    s.world.Step();
    EXPECT_NEAR(target->anchoredPosition().x, 30.0f, 1e-4f);
    EXPECT_NEAR(target->anchoredPosition().y, 480.0f, 1e-3f);
}

TEST(UILinePointContainer, SpreadsThePointsFromBottomToTopAndPutsALonePointAtTheBottom) {
    // Five points give even steps of a quarter; one point covers the case where count - 1 would be
    // a zero divisor.
    for (const int count : {5, 1}) {
        SCOPED_TRACE(count);
        testkit::TestWorld world;
        RectTransform* container = Rectangle(world, "Points");
        std::vector<RectTransform*> points;
        for (int i = 0; i < count; ++i) {
            RectTransform* point = Rectangle(world, "Point", container->gameObject());
            // Each point gets its own x, a separate maximum anchor and a size, so the checks can
            // tell that x is kept, the anchors are joined and the size is cleared.
            point->SetAnchorMin({0.1f * static_cast<float>(i), 0.7f});
            point->SetAnchorMax({0.9f, 0.9f});
            point->SetSizeDelta({40.0f, 20.0f});
            points.push_back(point);
        }
        auto* layout = world.Spawn<UILinePointContainer>("Layout");
        layout->pointsContaner = container->transform();
        layout->DistributeButtonsVertically();
        for (int i = 0; i < count; ++i) {
            // Quarters are exact in binary floating point, so the anchors can be compared for
            // equality.
            const float y = count == 1 ? 0.0f : 0.25f * static_cast<float>(i);
            EXPECT_EQ(points[i]->anchorMin(), Vector2(0.1f * static_cast<float>(i), y)) << i;
            EXPECT_EQ(points[i]->anchorMax(), points[i]->anchorMin()) << i;
            EXPECT_EQ(points[i]->sizeDelta(), Vector2(0.0f, 0.0f)) << i;
        }
    }
}

TEST(SetPlatformIconAndPrintInfo, ShowTheAndroidIconAndTheSceneFileWithTheLocalTime) {
    testkit::TestWorld world;
    // Both callbacks just answer true, so the scene loads without a file or any content.
    engine::SceneManager::SetSceneSource(
        {[](const std::string&) { return true; }, [](engine::Scene&, const std::string&) { return true; }});
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("menus/FrontEnd.json"));
    // The fixed 21:06:07 UTC with an offset of 60 minutes reads 22:06:07 local time, so the text
    // does not depend on the machine's clock or zone.
    engine::Clock::SetFixedUtcTicks(engine::Clock::DateToTicks(2026, 3, 4, 21, 6, 7));
    engine::Clock::SetUtcOffsetMinutes(60);

    engine::GameObject* icon = world.Create("Icon");
    auto* image = icon->AddComponent<engine::Image>();
    auto* platform = icon->AddComponent<SetPlatformIcon>();
    world.log().AllowError("made without a texture");  // the icons only need to be told apart
    platform->iOS_Icon = engine::Sprite::Create(nullptr, Rect(0.0f, 0.0f, 1.0f, 1.0f));
    platform->android_Icon = engine::Sprite::Create(nullptr, Rect(0.0f, 0.0f, 2.0f, 2.0f));
    auto* info = world.Spawn<PrintInfo>("Info");
    info->sceneName = world.Spawn<engine::Text>("Scene");
    info->dateTime = world.Spawn<engine::Text>("Time");
    world.Step();
    // The sprites are compared by pointer, so this holds only if the very object in android_Icon
    // was assigned.
    EXPECT_EQ(image->sprite.Get(), platform->android_Icon.Get());

    info->UpdateInfo();
    // The folder is gone and the extension is present: the scene's name carries neither, and
    // UpdateInfo adds the extension.
    EXPECT_EQ(info->sceneName->text, "FrontEnd.json");
    EXPECT_EQ(info->dateTime->text, "03/04/2026 22:06:07");
    // The clock and scene source are shared by the whole process, so they are put back for the
    // tests that follow.
    engine::Clock::Reset();
    engine::SceneManager::SetSceneSource({});
}

TEST(ScreenRegistration, ControlsAndLogicReachTheHelpersByName) {
    RegisterGameTypes();
    const std::pair<const char*, const char*> methods[] = {
        {"PrintInfo", "UpdateInfo"},
        {"UILinePointContainer", "DistributeButtonsVertically"},
        {"TavikCommon.DeviceSafeAreaUI", "TestiPhoneXSafeArea"},
        {"UIScalingController", "IsTablet"},
    };
    // The assertion on the type ends the test at a null result, because the next check
    // dereferences it.
    for (const auto& [type, method] : methods) {
        const engine::TypeInfo* info = engine::TypeRegistry::Find(type);
        ASSERT_NE(info, nullptr) << type;
        EXPECT_NE(info->FindMethod(method), nullptr) << type << "." << method;
    }
    // For these types the test asks only that the registry can create them by name.
    for (const char* name :
         {"MaxAspectRatioController", "SetCanvasBounds", "SetYOffsetFromSafeArea",
          "SetUIPositionFromGameObject", "SetPlatformIcon", "TavikCommon.RemoveExtraEventSystem"}) {
        const engine::TypeInfo* info = engine::TypeRegistry::Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->CanCreate()) << name;
    }
}
