/*
 * Exercises a console made by BuildDebugConsole through its services and components: log capture,
 * panel visibility, tabs, the pinned canvas, the trigger button and the options. The fixture
 * registers the types and builds a new console for each test. Notices are checked by adding
 * handlers that write to local variables, which the test then compares with the expected sequence
 * or count.
 */
#include "platform/debug-console/debug_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "platform/debug-console/build_debug_console.h"
#include "platform/debug-console/register_debug_console_types.h"
#include "testkit/test_world.h"

namespace platform::debug_console {
namespace {

// Members are initialised before the constructor body runs, so the test world already exists when
// the types are registered and the console is built.
class DebugConsoleTest : public ::testing::Test {
  protected:
    DebugConsoleTest() {
        RegisterDebugConsoleTypes();
        console = BuildDebugConsole();
    }

    testkit::TestWorld world;
    DebugConsole* console = nullptr;
};

// Two lines arrive through the engine's log and one through the console's own Add, and all three
// must land in the same list.
TEST_F(DebugConsoleTest, EngineLinesBecomeEntriesInOrderAndStillReachTheSinkBeforeIt) {
    engine::Log::Warning("low fuel");
    engine::Log::Info("hello");
    console->log().Add(LogType::Exception, "boom", "A\nB");

    const std::vector<LogEntry> entries = console->log().Entries();
    // ASSERT ends the test on a wrong count, which keeps the indexing below in range.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].type, LogType::Warning);
    EXPECT_EQ(entries[0].message, "low fuel");
    EXPECT_EQ(entries[1].type, LogType::Log);
    EXPECT_EQ(entries[2].stackTrace, "A\nB");
    EXPECT_TRUE(world.log().Contains("low fuel"));

    // Gone with its object: lines stop reaching it, and the test's capture is back in place.
    engine::Object::DestroyImmediate(console->gameObject());
    // The console pointer must not be used from here on, so only the world's log is consulted.
    engine::Log::Info("after");
    EXPECT_TRUE(world.log().Contains("after"));
}

// Both handlers append to one list, so the final comparison checks the order between them as well
// as the count: on each change the console's own notice comes before the panel service's.
TEST_F(DebugConsoleTest, VisibilityNoticesComeOncePerChangeAndDriveThePanelCanvas) {
    std::vector<std::string> heard;
    console->OnPanelVisibilityChanged.Add(
        [&](bool visible) { heard.push_back(visible ? "debug on" : "debug off"); });
    console->panelService().OnVisibilityChanged.Add(
        [&](PanelService&, bool visible) { heard.push_back(visible ? "panel on" : "panel off"); });
    engine::Canvas* canvas = console->panelRoot->canvas.Get();
    EXPECT_FALSE(canvas->enabled());

    console->ShowPanel();
    // The repeated call is recorded in Calls() but raises no notice. That gives three recorded
    // calls, yet only four entries in heard: two changes with two notices each.
    console->ShowPanel();
    EXPECT_TRUE(console->IsPanelVisible());
    EXPECT_TRUE(canvas->enabled());
    console->HidePanel();

    EXPECT_EQ(heard, (std::vector<std::string>{"debug on", "panel on", "debug off", "panel off"}));
    EXPECT_EQ(console->Calls(), (std::vector<std::string>{"ShowPanel", "ShowPanel", "HidePanel"}));
}

TEST_F(DebugConsoleTest, TabsAreKeyedInSidebarOrderAndActivatingOneHidesTheOthers) {
    TabController* controller = console->panelRoot->tabController.Get();
    std::vector<std::string> keys;
    for (ConsoleTab* tab : controller->Tabs()) keys.push_back(tab->key);
    EXPECT_EQ(keys, (std::vector<std::string>{"SystemInformation", "Options", "Console", "Profiler"}));

    // Index 1 is the Options tab in the key order checked just above.
    ConsoleTab* options = controller->Tabs()[1];
    controller->SetActiveTab(options);
    EXPECT_EQ(controller->ActiveTab(), options);
    EXPECT_TRUE(options->gameObject()->activeSelf());
    EXPECT_FALSE(controller->Tabs()[0]->gameObject()->activeSelf());

    controller->AddTab(options, false);  // held already: keeps its place and side-bar flag
    EXPECT_EQ(controller->Tabs().size(), 4u);
    EXPECT_TRUE(controller->ShownInSidebar(options));
}

TEST_F(DebugConsoleTest, PinnedCanvasIsMadeOnceWithAContentChildAndTheTriggerSwitchesItsRoot) {
    int notices = 0;
    engine::RectTransform* noticed = nullptr;
    // The handler has to be added before the first PinnedUiCanvas() call, since that call makes
    // the canvas and raises the notice.
    console->OnPinnedUiCanvasCreated.Add([&](engine::RectTransform* canvas) {
        ++notices;
        noticed = canvas;
    });
    engine::RectTransform* canvas = console->PinnedUiCanvas();
    // The second call must return the same pointer without another notice, which is why the count
    // stays at 1.
    EXPECT_EQ(console->PinnedUiCanvas(), canvas);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(noticed, canvas);
    EXPECT_EQ(canvas->gameObject()->transform()->childCount(), 1);

    console->SetTriggerEnabled(false);
    EXPECT_FALSE(console->triggerRoot->gameObject()->activeSelf());
    EXPECT_FALSE(console->triggerEnabled());
}

TEST_F(DebugConsoleTest, TriggerPositionsPlaceTheButtonFlushWithTheirCornerOrEdge) {
    engine::RectTransform* button = console->triggerRoot->triggerRect.Get();
    EXPECT_EQ(button->anchorMin(), engine::Vector2(0, 0));  // bottom-left until told otherwise
    struct Case {
        TriggerPosition position;
        engine::Vector2 anchor;
    };
    // BottomLeft is left out because it is the default, already checked above. Equal anchors and
    // pivot make the button flush: for TopCentre, (0.5, 1) puts the middle of the button's top
    // edge on the middle of the screen's top edge.
    for (const Case c :
         {Case{TriggerPosition::TopLeft, {0, 1}}, Case{TriggerPosition::TopRight, {1, 1}},
          Case{TriggerPosition::BottomRight, {1, 0}}, Case{TriggerPosition::CentreLeft, {0, 0.5f}},
          Case{TriggerPosition::CentreRight, {1, 0.5f}}, Case{TriggerPosition::TopCentre, {0.5f, 1}},
          Case{TriggerPosition::BottomCentre, {0.5f, 0}}}) {
        console->triggerService().SetPosition(c.position);
        EXPECT_EQ(console->triggerService().position(), c.position);
        EXPECT_EQ(button->anchorMin(), c.anchor);
        EXPECT_EQ(button->anchorMax(), c.anchor);
        EXPECT_EQ(button->pivot(), c.anchor);
    }
}

TEST_F(DebugConsoleTest, OptionsRunByNameAndAnUnknownNameRunsNothing) {
    int cleared = 0;
    console->options->AddOption("Clear", [&] { ++cleared; });
    // The increments tell the outcomes apart: 1 would mean the first action was kept, 11 that both
    // ran, and 10 that only the replacement did.
    console->options->AddOption("Clear", [&] { cleared += 10; });
    EXPECT_TRUE(console->options->Invoke("Clear"));
    EXPECT_FALSE(console->options->Invoke("Mail"));
    EXPECT_EQ(cleared, 10);
    EXPECT_EQ(console->options->OptionNames(), std::vector<std::string>{"Clear"});
}

}  // namespace
}  // namespace platform::debug_console
