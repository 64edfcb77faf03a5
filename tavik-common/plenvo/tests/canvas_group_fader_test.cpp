// The splash fade at quarter-second frames: opaque for a second of game time, then linear to zero.

#include "tavik-common/plenvo/canvas_group_fader.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "testkit/test_world.h"

namespace {

using TavikCommon::PlenvoGames::CanvasGroupFader;

struct FaderScene {
    testkit::TestWorld world{0.25f};
    engine::GameObject* object = world.Create("Splash");
    engine::CanvasGroup* group = object->AddComponent<engine::CanvasGroup>();
    CanvasGroupFader* fader = object->AddComponent<CanvasGroupFader>();
};

TEST(CanvasGroupFaderTest, HoldsForASecondThenFadesLinearlyInGameTime) {
    FaderScene s;
    ASSERT_EQ(s.fader->_canvasGroup.Get(), s.group);  // taken from its own object at set-up
    s.group->SetAlpha(0.3f);
    const double started = engine::Time::timeAsDouble();
    std::shared_ptr<engine::RoutineHandle> fade = s.fader->StartCoroutine(s.fader->StartFade());
    std::vector<float> alphas;
    double endedAfter = -1;
    for (int frame = 0; frame < 16 && endedAfter < 0; ++frame) {
        s.world.Step();
        alphas.push_back(s.group->alpha());
        if (!fade->IsRunning()) endedAfter = engine::Time::timeAsDouble() - started;
    }
    // Opaque while the first second passes (frames at 0.25, 0.5, 0.75 s); the fall starts at 1 s with
    // 1, 0.75, 0.5, 0.25 and 0 (game time at the end), and the routine ends in the first frame past it.
    const std::vector<float> expected{1, 1, 1, 1, 0.75f, 0.5f, 0.25f, 0, 0};
    EXPECT_EQ(alphas, expected);
    EXPECT_DOUBLE_EQ(endedAfter, 2.25);
}

TEST(CanvasGroupFaderTest, HoldsWhileGameTimeStands) {
    FaderScene s;
    s.fader->StartCoroutine(s.fader->StartFade());
    engine::Time::SetTimeScale(0.0f);
    s.world.Step(20);
    EXPECT_EQ(s.group->alpha(), 1.0f);
}

}  // namespace
