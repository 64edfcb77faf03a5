// The host's mandala report: a line for each mandala the saved collection gains, in the frame it does,
// and none for what it held when the report began.

#include "app/mandala_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "testkit/test_world.h"

TEST(MandalaReport, ReportsEachMandalaTheCollectionGains) {
    testkit::TestWorld world;
    MandalaController::SavedMandalas& saved = MandalaController::GetSavedMandalas();
    MandalaInputHistory line;
    line.creationTimestamp = 100.0;
    saved.Set("Loaded", line);

    std::vector<std::string> lines;
    app::MandalaReport report([&](const std::string& text) { lines.push_back(text); });
    const auto frame = [&] {
        world.Step();
        report.AfterFrame();
    };
    frame();
    EXPECT_TRUE(lines.empty()) << "held before the report began";

    line.creationTimestamp = 200.0;
    saved.Set("L1", line);
    frame();
    frame();
    ASSERT_EQ(lines.size(), 1u);
    char expected[64];
    std::snprintf(expected, sizeof expected, "frame %4d  mandala saved: L1", engine::Time::frameCount() - 2);
    EXPECT_EQ(lines[0], expected);

    // Drawn again: a new completion time under the same name.
    line.creationTimestamp = 300.0;
    saved.Set("L1", line);
    frame();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("mandala saved: L1"), std::string::npos);
    // Emptied (another account's progress loaded): nothing was saved.
    saved.Clear();
    frame();
    EXPECT_EQ(lines.size(), 2u);
}
