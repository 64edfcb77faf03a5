/*
 * Drives the results panel from recorded sections to the rows it shows. The fixture wires a
 * canvas, a parent for the rows and an inactive row template by hand; a test then passes results
 * to DisplayPerformanceData and reads the texts, colours and active states back through Rows.
 * SectionDropping is tuned to the fixture's target rate of 100, so the two must change together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/text.h"
#include "tavik-common/core/register_tavik_core_types.h"
#include "tavik-common/performance/performance_test_results_panel.h"
#include "tavik-common/performance/register_performance_types.h"
#include "testkit/test_world.h"

namespace TavikCommon {
namespace {

/// A section of `frames` frames against `expected` at 100 fps: all but one frame take 10 ms and the
/// last one makes the sum 10 ms per expected frame (whole numbers, so the sums are exact).
PerformanceTestSectionData SectionDropping(int frames, int expected, std::string name) {
    PerformanceTestSectionData section(std::move(name), 0);
    // Needs at least one frame, because the count is converted to an unsigned size.
    section.sectionFrameTimes.assign(frames - 1, 10.0f);
    // For 900 frames against 1000, 899 frames take 8990 ms and the last takes 10 * (1000 - 899) =
    // 1010 ms. The sum of 10000 ms at 100 fps expects 1000 frames, so 10 % are dropped.
    section.sectionFrameTimes.push_back(10.0f * static_cast<float>(expected - (frames - 1)));
    // Constant times make all five averages equal, so a row's expected text does not depend on how
    // ranks are picked.
    section.sectionCPUTimes.assign(frames, 5.0f);
    section.sectionGPUTimes.assign(frames, 3.0f);
    section.sectionCaptureTimes.assign(frames, 0.0);
    return section;
}

// Holds the hand-built panel and its row template; the raw pointers refer to objects created
// through the world member.
class ResultsPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterCoreTypes();
        engine::RegisterUiTypes();
        RegisterPerformanceTypes();
        // At this rate one expected frame lasts 10 ms, the unit SectionDropping counts in.
        engine::Application::SetTargetFrameRate(100);
        panelObject = world.Create("Results");
        canvas = panelObject->AddComponent<engine::Canvas>();
        parent = world.Create("Rows", panelObject);
        panel = panelObject->AddComponent<PerformanceTestResultsPanel>();
        panel->resultsCanvas = canvas;
        panel->sectionResultsParent = parent->transform();

        // The row template lives outside the panel, inactive, as a template asset would.
        row = world.Create("Row");
        auto* rowPanel = row->AddComponent<PerformanceTestSectionPanel>();
        rowPanel->title = world.Create("Title", row)->AddComponent<engine::Text>();
        rowPanel->droppedFramesResults = world.Create("Dropped", row)->AddComponent<engine::Text>();
        rowPanel->cpuResults = world.Create("Cpu", row)->AddComponent<engine::Text>();
        rowPanel->gpuResults = world.Create("Gpu", row)->AddComponent<engine::Text>();
        rowPanel->averages = world.Create("Averages", row);
        // Rows made from the template must be switched on by the panel, which the test checks
        // through activeSelf.
        row->SetActive(false);
        panel->sectionDataUiPrefab = row;
    }

    std::vector<PerformanceTestSectionPanel*> Rows() const {
        // The search starts at the rows' parent, so the template outside it is not counted.
        return parent->GetComponentsInChildren<PerformanceTestSectionPanel>(true);
    }

    testkit::TestWorld world;
    engine::GameObject* panelObject = nullptr;
    engine::GameObject* parent = nullptr;
    engine::GameObject* row = nullptr;
    engine::Canvas* canvas = nullptr;
    PerformanceTestResultsPanel* panel = nullptr;
};

TEST_F(ResultsPanelTest, ColoursEachSectionAgainstTheFailThresholdAndReplacesAnEarlierRun) {
    // The canvas is hidden only once the panel has started, and the later check that displaying
    // results shows it means something only from that hidden state.
    world.Step();
    EXPECT_FALSE(canvas->enabled()) << "hidden at start";

    PerformanceTestResults results;
    results.AddSectionData(SectionDropping(10, 10, "Calm"));       // 0 %
    results.AddSectionData(SectionDropping(9001, 10000, "Busy"));  // 9.99 %
    results.AddSectionData(SectionDropping(900, 1000, "Slow"));    // 10 %
    panel->DisplayPerformanceData(results);
    EXPECT_TRUE(canvas->enabled());

    const std::vector<PerformanceTestSectionPanel*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    struct Expected {
        const char* name;
        const char* pct;
        engine::Color color;
    };
    // No drops give green, a share below the threshold orange, and a share that reaches it red:
    // 9.99 and 10 lie on either side of the default limit.
    const Expected expected[] = {{"Calm", "0.00%", {0, 1, 0, 1}},
                                 {"Busy", "9.99%", {1, 0.5f, 0, 1}},
                                 {"Slow", "10.00%", {1, 0, 0, 1}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_TRUE(rows[i]->gameObject()->activeSelf());
        EXPECT_EQ(rows[i]->title->text, expected[i].name);
        EXPECT_EQ(rows[i]->droppedFramesResults->text, expected[i].pct);
        EXPECT_EQ(rows[i]->droppedFramesResults->color, expected[i].color);
        EXPECT_EQ(rows[i]->cpuResults->text, "5.00ms \n5.00ms \n5.00ms \n5.00ms \n5.00ms \n");
    }

    // Toggling flips the averages of the active rows only.
    panel->ToggleAverages();
    // The averages start out active in a new row, so the first toggle hides them and the second
    // brings them back.
    for (PerformanceTestSectionPanel* r : rows) EXPECT_FALSE(r->averages->activeSelf());
    panel->ToggleAverages();
    EXPECT_TRUE(rows[0]->averages->activeSelf());

    // A second run destroys the first run's rows before it makes its own.
    PerformanceTestResults second;
    second.AddSectionData(SectionDropping(900, 1000, "Again"));
    // The 10 % that was red under the default threshold turns orange under 20, which shows that
    // the argument takes effect.
    panel->DisplayPerformanceData(second, 20.0f);
    // The step lets the destroyed rows leave the hierarchy before they are counted; one row must
    // remain, not four.
    world.Step();
    const std::vector<PerformanceTestSectionPanel*> after = Rows();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]->title->text, "Again");
    EXPECT_EQ(after[0]->droppedFramesResults->color, engine::Color(1, 0.5f, 0, 1))
        << "below the given threshold 20";
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST(SectionPanel, FormatAveragesListsTheFiguresFromTheNinetyNinthPercentileDown) {
    // The arguments run from the minimum up to the 99th percentile and the text runs the other
    // way. Each figure, the last included, ends with a space and a line break.
    EXPECT_EQ(PerformanceTestSectionPanel::FormatAverages({1.0f, 2.5f, 3.125f, 4.0f, 16.666f}),
              "16.67ms \n4.00ms \n3.13ms \n2.50ms \n1.00ms \n");
}

}  // namespace
}  // namespace TavikCommon
