// The sample level's mandala on the road: the exit shows it, the road's script lifts once early (the line
// rewinds to its first point), then draws round the centre until it completes; the completion saves it
// under the level's name, shows the level-complete screen, and the screen's mandala button opens the
// captured figure in photo mode's preview, whose back ends the level as the exit used to; the progress
// saved at the level's completion writes the mandala file with the entry. The screen's continue ends the
// level without the preview.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/tests/host_run.h"
#include "engine/core/object_search.h"
#include "engine/io/path.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/image.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "game/front-end/mandala/mandala_serializer.h"
#include "game/front-end/photo/camera_menu_controller.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;
using Strings = std::vector<std::string>;

/// The sample level's mandala as seen after each frame.
struct Drawing {
    std::vector<std::size_t> points;   ///< the line's point count per frame, from the exit on
    float completedLength = 0.0f;      ///< the line's length in the frame it completed
    bool previewShowsCapture = false;  ///< the preview's picture was the captured figure while shown
};

struct RoadRun {
    Strings lines;         ///< the report's lines from the exit on, frame prefixes removed
    Strings mandalaPosts;  ///< the mandala's sound events, in order
    std::string savedFile;
    Drawing drawing;
};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Boot, then the sample level with the given script (counted from its first frame), for 2100 frames: the
/// level, its end card and the way back to the front end.
RoadRun RunRoad(const hosttest::ScratchDataFolder& data, const std::string& input) {
    testkit::TestWorld world;
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = data.string();
    options.serviceData = data.string() + "-service";
    options.input = input;
    options.inputScene = "Sample";
    options.frames = 2100;
    options.audioTrace = (data.path() / "audio_trace.txt").string();

    RoadRun run;
    bool complete = false;
    const hosttest::HostRun host = hosttest::RunHostForReport(options, [&](int, bool) {
        const MandalaController* mandala = engine::FindObjectOfType<MandalaController>();
        if (mandala == nullptr || !mandala->isActiveAndEnabled()) return;
        run.drawing.points.push_back(mandala->lineHistory.points.size());
        if (mandala->isComplete() && !complete) {
            complete = true;
            run.drawing.completedLength = mandala->lineHistory.points.back().lineLength;
        }
        const CameraMenuController* photo = engine::FindObjectOfType<CameraMenuController>();
        const engine::Image* preview =
            photo != nullptr ? photo->captureScreenshot.screenshotPreview.Get() : nullptr;
        const engine::Sprite* picture =
            preview != nullptr && preview->isActiveAndEnabled() ? preview->activeSprite() : nullptr;
        if (picture != nullptr && picture->texture() != nullptr)
            run.drawing.previewShowsCapture =
                picture->texture() == photo->captureScreenshot.mandalaScreenshot.Get();
    });
    EXPECT_EQ(host.exitCode, 0);
    bool exited = false;
    for (const std::string& line : host.lines) {
        // "frame N  text" and "card: frame N text": the text alone.
        std::string text;
        if (line.starts_with("frame ") && line.size() > 12)
            text = line.substr(12);
        else if (line.starts_with("card: frame "))
            text = "card: " + line.substr(line.find(' ', 12) + 1);
        else if (line.starts_with("road: frame "))
            text = "road: " + line.substr(line.find(' ', 12) + 1);
        exited = exited || text.starts_with("trigger trg-exit");
        if (exited && !text.empty() && !text.starts_with("logic: ") &&
            text.find(" at (") == std::string::npos && !text.starts_with("  link ") &&
            !text.starts_with("Second Walker"))
            run.lines.push_back(text);
    }
    for (std::ifstream trace(options.audioTrace); trace;) {
        std::string line;
        std::getline(trace, line);
        const std::size_t at = line.find("event='mandala_");
        if (line.starts_with("PostEvent ") && at != std::string::npos)
            run.mandalaPosts.push_back(line.substr(at + 7, line.find('\'', at + 7) - at - 7));
    }
    run.savedFile = ReadText(data.path() / "persistent" / "CloudSave" / "Default" / "mandala_history.json");
    return run;
}

/// The road's script with the level-complete screen's mandala button and the preview's back replaced by
/// one tap on the screen's continue, at the mandala button's frame.
std::string ContinueScript(const std::filesystem::path& folder) {
    std::string script = ReadText(engine::Path::Combine(ContentFolder(), "input/SampleRoad.json"));
    const std::string mandalaButton = R"({"frame": 1450, "tap": {"x": 540, "y": 440}},)";
    const std::string back = R"({"frame": 1510, "tap": {"x": 150, "y": 160}},)";
    const std::size_t at = script.find(mandalaButton);
    const std::size_t backAt = script.find(back);
    EXPECT_NE(at, std::string::npos) << "the road's script taps the mandala button at frame 1450";
    EXPECT_NE(backAt, std::string::npos) << "and the preview's back at frame 1510";
    if (at == std::string::npos || backAt == std::string::npos) return {};
    script.erase(backAt, back.size());
    script.replace(at, mandalaButton.size(), R"({"frame": 1450, "tap": {"x": 540, "y": 240}},)");
    const std::filesystem::path path = folder / "continue.json";
    std::ofstream(path, std::ios::binary) << script;
    return path.string();
}

/// Whether `expected` appear in `lines` in that order (others between them allowed).
::testing::AssertionResult InOrder(const Strings& lines, const Strings& expected) {
    auto at = lines.begin();
    for (const std::string& line : expected) {
        at = std::find_if(at, lines.end(), [&](const std::string& seen) { return seen.starts_with(line); });
        if (at == lines.end())
            return ::testing::AssertionFailure() << "no \"" << line << "\" after the lines before it in "
                                                 << ::testing::PrintToString(lines);
        ++at;
    }
    return ::testing::AssertionSuccess();
}

std::size_t Count(const Strings& lines, const std::string& prefix) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
}

TEST(SampleMandalaRoad, AnEarlyLiftRewindsThenTheDrawnMandalaIsSavedPreviewedAndEndsTheLevel) {
    const hosttest::ScratchDataFolder data("mandala-road");
    const RoadRun run = RunRoad(data, engine::Path::Combine(ContentFolder(), "input/SampleRoad.json"));

    EXPECT_TRUE(InOrder(run.lines, {
                                       "trigger trg-exit fired On",
                                       "bookmark: ShowMandala",
                                       "mandala saved: L1",
                                       "screen: LevelComplete",
                                       "bookmark: HideLevelCompleteAndShowMandala",
                                       "screen closed: LevelComplete",
                                       "screen: SharePanel",
                                       "level ended: L1",
                                       "card: end card starts",
                                       "screen closed: SharePanel",
                                       "card: end card continue accepted",
                                       "progress saved: SaveSlot1_1.sav, ",
                                       "road: scene scenes/Loading.json",
                                   }));
    for (const char* once : {"mandala saved: ", "screen: LevelComplete", "screen: SharePanel",
                             "level ended: ", "progress saved: "})
        EXPECT_EQ(Count(run.lines, once), 1u) << once;
    // The level's one progress save writes the mandala file with the level's entry, and the file holds it.
    const auto saved = std::find_if(run.lines.begin(), run.lines.end(),
                                    [](const std::string& l) { return l.starts_with("progress saved: "); });
    ASSERT_NE(saved, run.lines.end());
    EXPECT_NE(saved->find("mandala_history.json (L1)"), std::string::npos) << *saved;
    MandalaController::SavedMandalas stored;
    std::string reason;
    ASSERT_TRUE(MandalaSerializer::FromJson(run.savedFile, stored, reason)) << reason;
    EXPECT_EQ(stored.Keys(), Strings{"L1"});
    ASSERT_FALSE(stored.Values()[0].points.empty());
    EXPECT_GE(stored.Values()[0].points.back().lineLength, 80.0f);

    // The first stroke grows the line, the lift rewinds it to its first point, the second stroke draws it
    // to completion: two starts, one rewind, one completion, and a stop for every lift.
    EXPECT_EQ(run.mandalaPosts, (Strings{"mandala_draw_start", "mandala_draw_stop",
                                         "mandala_draw_reverse_start", "mandala_draw_reverse_stop",
                                         "mandala_draw_start", "mandala_complete", "mandala_draw_stop"}));
    const std::vector<std::size_t>& points = run.drawing.points;
    const auto drawn = std::find_if(points.begin(), points.end(), [](std::size_t n) { return n > 1; });
    const auto rewound = std::find(drawn, points.end(), 1u);
    ASSERT_NE(rewound, points.end()) << "the lift rewinds the line to its first point";
    const std::size_t firstPeak = *std::max_element(drawn, rewound);
    EXPECT_GT(firstPeak, 5u) << "the early stroke draws";
    EXPECT_GT(*std::max_element(rewound, points.end()), 4 * firstPeak) << "the second stroke draws on";
    EXPECT_GE(run.drawing.completedLength, 80.0f);
    EXPECT_TRUE(run.drawing.previewShowsCapture) << "the preview shows the figure captured at completion";
}

TEST(SampleMandalaRoad, TheLevelCompleteScreensContinueEndsTheLevelWithoutThePreview) {
    const hosttest::ScratchDataFolder data("mandala-continue");
    std::filesystem::create_directories(data.path());
    const std::string script = ContinueScript(data.path());
    ASSERT_FALSE(script.empty());
    const RoadRun run = RunRoad(data, script);
    EXPECT_TRUE(InOrder(run.lines, {
                                       "mandala saved: L1",
                                       "screen: LevelComplete",
                                       "bookmark: HideLevelCompleteAndContinue",
                                       "level ended: L1",
                                       "card: end card starts",
                                       "progress saved: ",
                                   }));
    // The screen fades out, then the level ends, in one frame.
    EXPECT_TRUE(InOrder(run.lines, {"bookmark: HideLevelCompleteAndContinue", "screen closed: LevelComplete",
                                    "card: end card starts"}));
    EXPECT_EQ(Count(run.lines, "screen: SharePanel"), 0u);
    EXPECT_EQ(Count(run.lines, "level ended: "), 1u);
}

}  // namespace
