// DoubleTapButton: the second of two clicks at most 0.5 s of unscaled time apart clicks the button.

#include "game/front-end/widgets/double_tap_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "testkit/game/front_end_scene.h"

TEST(DoubleTapButton, ClicksOnlyOnTheSecondOfTwoQuickClicks) {
    struct Case {
        const char* name;
        std::vector<float> gaps;  // unscaled seconds between consecutive clicks
        int fires;
        int countAfter;
    };
    const Case cases[] = {
        {"0 and 0.5 fire", {0.5f}, 1, 0},
        {"0 and 0.6 do not", {0.6f}, 0, 1},
        {"0, 0.1 and 0.2 fire once", {0.1f, 0.1f}, 1, 1},
        {"one click never fires", {}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Quarter-second frames keep the clock exact, so 0.5 s apart is exactly the limit.
        frontendtest::FrontEndScene s(0.25f);
        engine::Image* face = s.ui.ImageAt("Double", 50, 40, 40, 20, engine::Color(1, 1, 1, 1));
        auto* button = face->gameObject()->AddComponent<DoubleTapButton>();
        int fires = 0;
        button->onClick.AddListener([&] { ++fires; });
        s.world().Step(2);
        std::vector<float> clickFrames = {0.25f};
        clickFrames.insert(clickFrames.end(), c.gaps.begin(), c.gaps.end());
        for (const float frameSpan : clickFrames) {
            // Down and up in two frames that together last the gap.
            engine::Time::SetFrameTime(frameSpan / 2.0f);
            s.ui.Tap({70, 50});
        }
        EXPECT_EQ(fires, c.fires);
        EXPECT_EQ(button->tapCount(), c.countAfter);
    }
}
