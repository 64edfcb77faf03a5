// The host's frame writer: every submitted frame reaches its own file, whole and in order, however
// few slots and however many encoders, and nothing is lost when the run ends.

#include "app/frame_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/frame_buffer.h"
#include "engine/render/png_codec.h"
#include "testkit/test_world.h"

namespace {

// Reads the whole file through stream iterators. A file that cannot be opened yields an empty
// vector rather than an error, so the test checks that the file exists first.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Frame i: every pixel (i, row, column, 255), so a frame written from the wrong slot shows.
engine::FrameBuffer Frame(int index, int width, int height) {
    engine::FrameBuffer frame(width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.SetPixel(x, y,
                           engine::Color32(static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(y),
                                           static_cast<std::uint8_t>(x), 255));
    return frame;
}

// Starting at 1000 keeps the numbers four digits wide, so names sort in frame order: index 0 gives
// frame_1000.png and index 39 gives frame_1039.png.
std::string Name(int index) {
    return "frame_" + std::to_string(1000 + index) + ".png";
}

TEST(FrameWriter, EverySubmittedFrameIsWrittenWholeToItsOwnFileInOrder) {
    struct Case {
        const char* name;
        int encoders, slots;
    };
    // The cases cover a single slot that all 40 frames must share, fewer slots than encoders, and
    // more slots than encoders.
    const Case cases[] = {{"one encoder, one slot", 1, 1},
                          {"three encoders, two slots", 3, 2},
                          {"three encoders, eight slots", 3, 8}};
    constexpr int kFrames = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TestWorld world;
        const std::filesystem::path folder = world.dataFolder() / "frames";
        std::filesystem::create_directories(folder);
        // Declared outside the block so the count outlives the writer, which is destroyed before
        // the folder is examined.
        int written = 0;
        {
            app::FrameWriter writer(folder.string(), c.encoders, c.slots);
            // The width cycles through 7, 8 and 9 (frame 4 is 8 wide), so neighbouring frames
            // differ in size as well as in pixels.
            for (int i = 0; i < kFrames; ++i) writer.Submit(Frame(i, 7 + i % 3, 5), Name(i));
            written = writer.Finish();
        }
        EXPECT_EQ(kFrames, written);
        std::filesystem::file_time_type previous = std::filesystem::file_time_type::min();
        for (int i = 0; i < kFrames; ++i) {
            const std::filesystem::path file = folder / Name(i);
            ASSERT_TRUE(std::filesystem::exists(file)) << file;
            const auto image = engine::PngCodec::Decode(ReadBytes(file));
            ASSERT_TRUE(image.has_value()) << file;
            const engine::FrameBuffer expected = Frame(i, 7 + i % 3, 5);
            ASSERT_EQ(expected.width(), image->width);
            EXPECT_TRUE(std::equal(image->pixels.begin(), image->pixels.end(), expected.color().begin()))
                << "frame " << i << " holds another frame's pixels";
            const auto time = std::filesystem::last_write_time(file);
            // Equal times pass, because files written close together can share a timestamp on a
            // coarse file clock; only a step backwards fails.
            EXPECT_LE(previous, time) << "frame " << i << " was written before the one ahead of it";
            previous = time;
        }
        // Counts every entry in the folder, so one leftover beside the 40 frames makes the total
        // 41.
        EXPECT_EQ(kFrames, std::distance(std::filesystem::directory_iterator(folder), {}))
            << "temporary files left behind";
    }
}

TEST(FrameWriter, AFrameThatCannotBeWrittenIsLoggedAndNotCounted) {
    testkit::TestWorld world;
    world.log().ExpectError("frames-that-do-not-exist");
    // The folder is named but not created, so both frames have nowhere to go.
    app::FrameWriter writer((world.dataFolder() / "frames-that-do-not-exist").string(), 2, 2);
    writer.Submit(Frame(0, 4, 4), Name(0));
    writer.Submit(Frame(1, 4, 4), Name(1));
    EXPECT_EQ(0, writer.Finish());
    // Read after Finish, once both frames have been dealt with: one error for each frame, not one
    // for the run.
    EXPECT_EQ(2, world.log().Count(engine::LogLevel::Error, "frames-that-do-not-exist"));
}

}  // namespace
