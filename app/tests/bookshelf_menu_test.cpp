// The development scene "BookshelfMenu" as the host plays it with its input script: the middle row slid
// sideways, the shelf slid up, the centred book opened, closed with its back button, opened again and
// played: the fade-out bookmark, then the book's scene through the loading scene.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/tests/host_run.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/path.h"
#include "game/front-end/bookshelf/book_shelf_item.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

/// What the shelf showed after one frame of the run.
struct ShelfState {
    float middleRowX = 0.0f;
    float shelfY = 0.0f;
    bool sampleOpen = false;
    float sampleScale = 0.0f;
};

TEST(BookshelfMenu, TheScriptSlidesTheRowAndShelfOpensClosesAndPlaysTheCentredBook) {
    const hosttest::ScratchDataFolder data("bookshelf");

    testkit::TestWorld world;
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = data.string();
    options.scene = "BookshelfMenu";
    options.input = engine::Path::Combine(options.content, "input/BookshelfMenu.json");
    options.frames = 500;

    // The frames just before each of the script's steps, and one while the book stands open.
    std::map<int, ShelfState> seen;
    const std::vector<int> watched = {19, 99, 179, 229, 279, 329};
    auto observe = [&](int frame, bool) {
        if (std::find(watched.begin(), watched.end(), frame) == watched.end()) return;
        ShelfState state;
        if (engine::GameObject* row = engine::GameObject::Find("Row 1"))
            state.middleRowX = row->transform()->localPosition().x;
        if (engine::GameObject* vertical = engine::GameObject::Find("Vertical"))
            state.shelfY = vertical->transform()->localPosition().y;
        if (engine::GameObject* book = engine::GameObject::Find("Book Sample")) {
            state.sampleOpen = book->GetComponent<BookShelfItem>()->focussed();
            state.sampleScale = book->transform()->localScale().x;
        }
        seen[frame] = state;
    };

    const hosttest::HostRun run = hosttest::RunHostForReport(options, observe);
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string>& lines = run.lines;

    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].starts_with("scene loaded: BookshelfMenu")) << lines[0];

    // The row's second book (x 2.2) snapped to the centre; the shelf rose one row spacing, bringing the
    // bottom row, whose second book is the sample's, to the centre.
    ASSERT_EQ(seen.size(), watched.size());
    EXPECT_NEAR(seen[19].middleRowX, 0.0f, 1e-4f);
    EXPECT_NEAR(seen[99].middleRowX, -2.2f, 1e-4f);
    EXPECT_NEAR(seen[99].shelfY, 0.0f, 1e-4f);
    EXPECT_NEAR(seen[179].shelfY, 3.2f, 1e-4f);
    EXPECT_FALSE(seen[179].sampleOpen);
    // Opened, closed by its back button, opened again, each in full before the next tap.
    EXPECT_TRUE(seen[229].sampleOpen);
    EXPECT_FLOAT_EQ(seen[229].sampleScale, 1.5f);
    EXPECT_FALSE(seen[279].sampleOpen);
    EXPECT_FLOAT_EQ(seen[279].sampleScale, 1.0f);
    EXPECT_TRUE(seen[329].sampleOpen);

    // The play button: the fade-out bookmark, then 0.9 s later the loading scene, then the book's scene.
    int bookmark = -1, loading = -1, sample = -1;
    for (const std::string& line : lines) {
        int frame = 0;
        if (line.find("bookmark: FadeOut") != std::string::npos && bookmark < 0 &&
            std::sscanf(line.c_str(), "frame %d", &frame) == 1)
            bookmark = frame;
        if (std::sscanf(line.c_str(), "road: frame %d", &frame) == 1) {
            if (line.ends_with(" scene scenes/Loading.json") && loading < 0) loading = frame;
            if (line.find(" scene scenes/Sample.json") != std::string::npos && sample < 0) sample = frame;
        }
    }
    EXPECT_GE(bookmark, 330) << "the fade-out plays at the play button's tap, not before";
    EXPECT_LE(bookmark, 332);
    // 0.9 s at 60 frames a second: the load request falls in the 54th frame after the tap.
    EXPECT_GE(loading - bookmark, 54);
    EXPECT_LE(loading - bookmark, 56);
    EXPECT_GT(sample, loading);
}

}  // namespace
