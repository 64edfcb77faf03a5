// MultiGraphicButton: a press tints every source graphic to the pressed colour in unscaled time; the
// button's own graphic is left alone.

#include "game/front-end/widgets/multi_graphic_button.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_renderer.h"
#include "testkit/game/front_end_scene.h"

// The time scale is set to 0 during the press, so a fade running on scaled time would never leave
// the normal colour.
TEST(MultiGraphicButton, APressCrossFadesEverySourceGraphicInUnscaledTime) {
    frontendtest::FrontEndScene s(0.05f);
    const engine::Color normal(0, 1, 0, 1);
    const engine::Color pressed(1, 0, 0, 0.5f);
    engine::Image* face = s.ui.ImageAt("Button", 50, 40, 40, 20, engine::Color(1, 1, 1, 1));
    engine::GameObject* object = face->gameObject();
    // Colours and source graphics are set while the object is inactive, because enabling it
    // applies the normal colour to the graphics listed at that moment.
    object->SetActive(false);
    auto* button = object->AddComponent<MultiGraphicButton>();
    button->colors.normalColor = normal;
    button->colors.pressedColor = pressed;
    button->colors.fadeDuration = 0.2f;
    engine::Image* left = s.ui.ImageAt("Left", 10, 40, 20, 20, engine::Color(1, 1, 1, 1));
    engine::Image* right = s.ui.ImageAt("Right", 150, 40, 20, 20, engine::Color(1, 1, 1, 1));
    // The side images take no touches; the press at (70, 50) lands on the button's own image.
    left->raycastTarget = false;
    right->raycastTarget = false;
    button->sourceImages() = {engine::Ref<engine::Graphic>(left), engine::Ref<engine::Graphic>(right)};
    object->SetActive(true);
    EXPECT_EQ(left->canvasRenderer()->GetColor(), normal) << "the enable's transition is instant";
    EXPECT_EQ(right->canvasRenderer()->GetColor(), normal);

    engine::Time::SetTimeScale(0.0f);
    engine::Input::Device().Touch(0, {70, 50}, engine::TouchPhase::Began);
    s.world().Step();
    EXPECT_NE(left->canvasRenderer()->GetColor(), pressed) << "a fade, not a jump";
    // Six frames of 0.05 s have now passed since the touch, 0.3 s in all, which leaves a margin
    // over the 0.2-s fade.
    s.world().Step(5);
    EXPECT_EQ(left->canvasRenderer()->GetColor(), pressed) << "done in 0.2 s of unscaled time";
    EXPECT_EQ(right->canvasRenderer()->GetColor(), pressed);
    EXPECT_EQ(face->canvasRenderer()->GetColor(), engine::Color(1, 1, 1, 1))
        << "its own graphic is not tinted";
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}
