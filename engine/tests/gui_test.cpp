// The immediate-mode GUI: the pass's events, what its repaint records and draws, scripted presses,
// areas and the skin's styles.

#include "engine/gui/gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui_pass.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/texture_2d.h"
#include "testkit/log_capture.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

/// Records the events it is sent and draws a texture, a label and a button in an area.
class Panel : public Behaviour, public IGUIClient {
  public:
    // The pass keeps its own list of clients, so the panel has to take itself off it when
    // destroyed.
    void Awake() override { GUIPass::Add(*this, *this); }
    void OnDestroy() override { GUIPass::Remove(*this); }
    void OnGUI() override {
        // This runs once for each event of a pass, so the list shows which events came and in what
        // order.
        events.push_back(Event::current().type);
        // Coordinates up to EndArea are relative to the area's corner at (10, 20).
        GUI::BeginArea(Rect(10, 20, 100, 100));
        GUI::DrawTexture(Rect(1, 2, 3, 4), texture, ScaleMode::StretchToFill, true, 0, {1, 0, 0, 0.5f}, 0, 0);
        GUI::Label(Rect(0, 0, 50, 10), "Title");
        if (GUI::Button(Rect(0, 10, 50, 10), "Go")) ++presses;
        GUI::EndArea();
    }
    std::vector<EventType> events;
    Texture2D* texture = nullptr;
    int presses = 0;
};

}  // namespace

TEST(GUI, APassSendsLayoutThenRepaintAndRecordsOnlyTheRepaint) {
    testkit::TestWorld world;
    auto* panel = world.Spawn<Panel>("Panel");
    panel->texture = Texture2D::Create(2, 2);
    GUIPass::Run();
    EXPECT_EQ(panel->events, (std::vector<EventType>{EventType::Layout, EventType::Repaint}));
    const auto& drawn = GUI::drawCommands();
    // The panel drew its three items on both events, so three commands mean that the layout
    // recorded none.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, GUIDrawKind::Texture);
    EXPECT_EQ(drawn[0].rect, Rect(11, 22, 3, 4)) << "placed in the area";
    EXPECT_EQ(drawn[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(drawn[0].alphaBlend);
    EXPECT_EQ(drawn[1].kind, GUIDrawKind::Label);
    EXPECT_EQ(drawn[1].text, "Title");
    EXPECT_EQ(drawn[2].kind, GUIDrawKind::Button);
    EXPECT_EQ(drawn[2].rect, Rect(10, 30, 50, 10));
    EXPECT_EQ(Event::current().type, EventType::Layout) << "outside a pass";

    // Outside a repaint nothing is recorded; a disabled client is not visited.
    GUI::DrawTexture(Rect(0, 0, 1, 1), panel->texture);
    // The commands of the last pass stay readable after it ends, and the draw outside a pass is
    // not added to them.
    EXPECT_EQ(GUI::drawCommands().size(), 3u);
    panel->SetEnabled(false);
    panel->events.clear();
    // A pass with nobody to visit still empties the list of the previous one.
    GUIPass::Run();
    EXPECT_TRUE(panel->events.empty());
    EXPECT_TRUE(GUI::drawCommands().empty());
}

TEST(GUI, AScriptedPressReachesItsButtonOnceAtTheMouseUp) {
    testkit::TestWorld world;
    testkit::LogCapture log;
    auto* panel = world.Spawn<Panel>("Panel");
    // The press is only queued here. The next pass delivers it as a MouseUp between layout and
    // repaint, and on that event the button with this label returns true.
    GUI::SimulatePress("Go");
    GUIPass::Run();
    EXPECT_EQ(panel->presses, 1);
    EXPECT_EQ(panel->events,
              (std::vector<EventType>{EventType::Layout, EventType::MouseUp, EventType::Repaint}));
    // The press was used up by the first pass, so a second one must not count it again.
    GUIPass::Run();
    EXPECT_EQ(panel->presses, 1);

    // A label that matches no button ends in a warning and does not press the other button.
    GUI::SimulatePress("Stop");
    GUIPass::Run();
    EXPECT_EQ(panel->presses, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no button labelled 'Stop'"), 1);
}

TEST(GUI, TheRepaintDrawsTexturesStretchedTintedAndBlendedOverTheFrame) {
    testkit::TestWorld world;
    auto* panel = world.Spawn<Panel>("Panel");
    // Left column white, right column transparent.
    panel->texture = Texture2D::Create(2, 1);
    const Color32 texels[] = {{255, 255, 255, 255}, {255, 255, 255, 0}};
    panel->texture->SetPixels32(texels);
    panel->texture->Apply();
    GUIPass::Run();

    FrameBuffer frame(40, 40, false);
    // Opaque blue makes both the blending and the untouched pixels easy to tell apart.
    frame.Clear({0, 0, 255, 255});
    GUIPass::Draw(frame);
    // The texture's rectangle: x 11..14, GUI rows 22..26, i.e. buffer rows 14..17.
    const Color32 blended = frame.GetPixel(11, 40 - 1 - 22);
    // The tint turns the white texel red at alpha 0.5. Over blue that gives 255 * 0.5 = 127.5 for
    // red and for blue, rounded to 128.
    EXPECT_EQ(blended, Color32(128, 0, 128, 255)) << "red at half alpha over blue";
    // Two texels are stretched over three pixels, 11 to 13, so the last pixel falls in the
    // transparent right one and the blue stays.
    EXPECT_EQ(frame.GetPixel(13, 40 - 1 - 22), Color32(0, 0, 255, 255)) << "transparent texel";
    // Four rows from 22 end at row 25, so row 26 is the first one outside. Buffer rows count from
    // the bottom, hence the 40 - 1 - row.
    EXPECT_EQ(frame.GetPixel(11, 40 - 1 - 26), Color32(0, 0, 255, 255)) << "below the rectangle";
    EXPECT_EQ(frame.GetPixel(15, 40 - 1 - 22), Color32(0, 0, 255, 255)) << "right of it";
}

TEST(GUI, SkinStylesAreCopiesAndAreasMustClose) {
    testkit::TestWorld world;
    testkit::LogCapture log;
    // The style is taken by value; if it were a reference, the changes below would reach the
    // shared skin.
    GUIStyle bold = GUI::skin().label;
    bold.fontSize = 30;
    bold.fontStyle = FontStyle::Bold;
    EXPECT_NE(GUI::skin().label.fontSize, 30);
    EXPECT_EQ(GUI::skin().button.alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(GUI::skin().textArea.wordWrap);

    log.ExpectError("EndArea without a matching BeginArea");
    GUI::EndArea();
}
