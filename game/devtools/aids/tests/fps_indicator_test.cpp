#include "game/devtools/aids/fps_indicator.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "testkit/test_world.h"

namespace {

constexpr float Needle(float fps) {
    return fps / 90.0f * 2.0f - 1.0f;
}

class FPSIndicatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _meter = _world.Spawn<FPSIndicator>("Meter");
        _avg = _world.Spawn<engine::MeshRenderer>("Avg", _meter->gameObject());
        _min = _world.Spawn<engine::MeshRenderer>("Min", _meter->gameObject());
        _grandchild = _world.Spawn<engine::MeshRenderer>("Deeper", _avg->gameObject());
        _meter->avgDial = _avg->transform();
        _meter->minDial = _min->transform();
        _avg->transform()->SetLocalPosition({0.5f, 2.0f, 3.0f});
        _min->transform()->SetLocalPosition({0.5f, -4.0f, 5.0f});
        _world.Step();
        // Half a frame out of phase, so no frame lands exactly on a whole second of the window.
        engine::Time::SetFrameTime(1.0f / 120.0f);
        _world.Step();
    }
    void Run(float fps, int frames) {
        engine::Time::SetFrameTime(1.0f / fps);
        _world.Step(frames);
    }
    float AvgX() const { return _avg->transform()->localPosition().x; }
    float MinX() const { return _min->transform()->localPosition().x; }

    testkit::TestWorld _world;
    FPSIndicator* _meter = nullptr;
    engine::MeshRenderer* _avg = nullptr;
    engine::MeshRenderer* _min = nullptr;
    engine::MeshRenderer* _grandchild = nullptr;
};

TEST_F(FPSIndicatorTest, HiddenUntilToggledAndOnlyDirectChildrenFollow) {
    EXPECT_FALSE(_meter->isVisible());
    EXPECT_FALSE(_avg->enabled());
    EXPECT_FALSE(_min->enabled());
    EXPECT_TRUE(_grandchild->enabled());
    Run(60.0f, 120);
    EXPECT_EQ(AvgX(), 0.5f);  // not measuring while hidden
    _meter->ToggleVisibility();
    EXPECT_TRUE(_avg->enabled());
    EXPECT_TRUE(_min->enabled());
    _meter->ToggleVisibility();
    EXPECT_FALSE(_avg->enabled());
    EXPECT_TRUE(_grandchild->enabled());
}

TEST_F(FPSIndicatorTest, NeedlesAtSteadyRates) {
    struct Case {
        float fps;
        float avgX;
        float minX;
    };
    const Case cases[] = {
        {60.0f, Needle(60.0f), Needle(60.0f)}, {120.0f, 1.0f, 1.0f}, {30.0f, Needle(30.0f), Needle(30.0f)}};
    _meter->ToggleVisibility();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        Run(c.fps, static_cast<int>(c.fps) * 3);
        EXPECT_NEAR(AvgX(), c.avgX, 1e-4f);
        EXPECT_NEAR(MinX(), c.minX, 1e-3f);
    }
    EXPECT_EQ(_avg->transform()->localPosition().y, 2.0f);
    EXPECT_EQ(_avg->transform()->localPosition().z, 3.0f);
    EXPECT_EQ(_min->transform()->localPosition().y, -4.0f);
    EXPECT_EQ(_min->transform()->localPosition().z, 5.0f);
}

TEST_F(FPSIndicatorTest, AfterAStallTheAverageWindowCatchesUpOneSecondPerFrame) {
    _meter->ToggleVisibility();
    Run(60.0f, 150);
    Run(1.0f / 3.0f, 1);  // a 3-second frame
    EXPECT_NEAR(MinX(), Needle(1.0f / 3.0f), 1e-4f);
    // The window still lags by about two seconds: the next two frames each close a window of one frame.
    Run(60.0f, 1);
    EXPECT_NEAR(AvgX(), Needle(1.0f), 1e-4f);
    _avg->transform()->SetLocalPosition({0.5f, 2.0f, 3.0f});
    Run(60.0f, 1);
    EXPECT_NEAR(AvgX(), Needle(1.0f), 1e-4f);
    // Caught up: the needle rests until a whole second of frames has been counted.
    _avg->transform()->SetLocalPosition({0.5f, 2.0f, 3.0f});
    Run(60.0f, 20);
    EXPECT_EQ(AvgX(), 0.5f);
    Run(60.0f, 120);
    EXPECT_NEAR(AvgX(), Needle(60.0f), 1e-4f);
}

TEST_F(FPSIndicatorTest, ShowingRestartsBothWindows) {
    Run(60.0f, 300);  // five seconds hidden
    _meter->ToggleVisibility();
    Run(60.0f, 1);
    EXPECT_NEAR(MinX(), Needle(60.0f), 1e-3f);  // one frame since showing, not five seconds
    EXPECT_EQ(AvgX(), 0.5f);                    // and no average window closed yet
}

}  // namespace
