// The host's mandala report: a line for each mandala the saved collection gains, in the frame it does,
// and none for what it held when the report began; a line for each write of the mandala file.

#include "app/mandala_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/boot/game_types.h"
#include "game/flow/progress/persistent_data.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "game/front-end/mandala/mandala_serializer.h"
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

TEST(MandalaReport, EachWriteOfTheMandalaFileReportsTheSavesFilesWithTheNamesTheFileHolds) {
    testkit::TestWorld world;
    RegisterGameTypes();
    MandalaController::SavedMandalas& saved = MandalaController::GetSavedMandalas();
    const std::filesystem::path folder = PersistentData::GetSaveFolder();
    std::filesystem::create_directories(folder);
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << text;
    };
    write("Before.json", "{}");  // there before the report began: never listed

    std::vector<std::string> lines;
    app::MandalaReport report([&](const std::string& text) { lines.push_back(text); });
    const auto frame = [&] {
        world.Step();
        report.AfterFrame();
    };
    frame();
    write("PLAYER_PROGRESS.json", "{}");
    frame();
    EXPECT_TRUE(lines.empty()) << "a file other than the mandala file is no save of its own";

    saved.Set("L1", {});
    ASSERT_TRUE(MandalaSerializer::SaveAllMandalas(saved));
    frame();
    ASSERT_EQ(lines.size(), 2u);  // the collection's line, then the save's
    EXPECT_NE(lines[1].find("progress saved: PLAYER_PROGRESS.json, mandala_history.json (L1)"),
              std::string::npos)
        << lines[1];

    // A later save lists only what it wrote; a damaged file is said to be so.
    frame();
    write("mandala_history.json", "not the file's JSON");
    frame();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[2].find("progress saved: mandala_history.json (unreadable)"), std::string::npos)
        << lines[2];
    saved.Clear();
    ASSERT_TRUE(MandalaSerializer::SaveAllMandalas(saved));
    frame();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[3].find("mandala_history.json (no mandalas)"), std::string::npos) << lines[3];
}
