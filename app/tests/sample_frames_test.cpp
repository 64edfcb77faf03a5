// What the sample level looks like: lit block faces, the same pixels from the worker pool as from
// one thread, and the host's frame dump of a whole run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/tests/host_run.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/io/path.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/png_codec.h"
#include "engine/render/renderer_system.h"
#include "game/foundation/util/camera_util.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

app::HostOptions SampleRun(const testkit::TestWorld& world, int frames) {
    app::HostOptions options;
    options.scene = "scenes/Sample.json";
    options.content = ContentFolder();
    options.data = (world.dataFolder() / "data").string();
    options.input = engine::Path::Combine(options.content, "input/Sample.json");
    options.frames = frames;
    options.framesOut = (world.dataFolder() / "frames").string();
    return options;
}

int RunQuietly(const app::HostOptions& options, const app::FrameObserver& observer) {
    return hosttest::RunHostForReport(options, observer).exitCode;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Brightness(engine::Color32 c) {
    return c.r + c.g + c.b;
}

// The floor's corner block nearest the camera shows its top and its two sides toward the viewer: the
// top brightest, the side on the screen's left next, the right one darkest but still in colour.
TEST(SampleFrames, TheThreeVisibleFacesOfABlockShowThreeTonesAndNoneIsBlack) {
    testkit::TestWorld world;
    // The first frame after the game start's one-second fade in from black.
    constexpr int kFrames = 62;
    app::HostOptions options = SampleRun(world, kFrames);
    options.input.clear();  // the script drags the lift beside the block in its first second
    engine::Color32 top, left, right;
    ASSERT_EQ(0, RunQuietly(options, [&](int frame, bool drawn) {
                  ASSERT_TRUE(drawn);
                  if (frame != kFrames - 1) return;
                  const engine::Camera* camera = CameraUtil::GetCamera();
                  ASSERT_NE(camera, nullptr);
                  const auto at = [&](engine::Vector3 point) {
                      const engine::Vector3 screen = camera->WorldToScreenPoint(point);
                      return engine::FrameBuffer::Screen().GetPixel(static_cast<int>(screen.x),
                                                                    static_cast<int>(screen.y));
                  };
                  top = at({0.0f, 0.5f, 0.0f});
                  left = at({-0.5f, 0.0f, 0.0f});
                  right = at({0.0f, 0.0f, -0.5f});
              }));
    EXPECT_GT(Brightness(top), Brightness(left));
    EXPECT_GT(Brightness(left), Brightness(right));
    for (engine::Color32 face : {top, left, right}) {
        EXPECT_GT(face.g, 64) << "a face as dark as a silhouette";
        EXPECT_GT(face.g, face.r) << "the floor's green-grey, not the background";
    }
}

// At frame 380 the lift has moved under the walker and the tap ping plays: blocks, boxes, particles
// and the blended ping over the walker.
TEST(SampleFrames, APoolFrameOfTheSampleLevelIsTheOneThreadFrame) {
    testkit::TestWorld world;
    app::HostOptions options = SampleRun(world, 381);
    options.every = 1000;  // the render system is installed; only frame 0 is written
    int differing = -1;
    ASSERT_EQ(0, RunQuietly(options, [&](int frame, bool) {
                  if (frame != 380) return;
                  engine::RenderSystem::SetWorkerThreads(0);
                  engine::RenderSystem::RenderFrame();
                  const auto pixels = engine::FrameBuffer::Screen().color();
                  const std::vector<engine::Color32> one(pixels.begin(), pixels.end());
                  engine::RenderSystem::SetWorkerThreads(6);
                  engine::RenderSystem::RenderFrame();
                  differing = 0;
                  for (std::size_t i = 0; i < one.size(); ++i) differing += one[i] == pixels[i] ? 0 : 1;
                  engine::RenderSystem::SetWorkerThreads(0);
              }));
    EXPECT_EQ(0, differing);
}

// A quarter of the game's screen on each side keeps the test quick under the sanitizers; the dump's
// bookkeeping does not depend on the size.
TEST(SampleFrames, TheFrameDumpHoldsEveryFrameInOrderEachAReadableImage) {
    testkit::TestWorld world;
    engine::Screen::SetSize(270, 480);
    const app::HostOptions options = SampleRun(world, 600);
    ASSERT_EQ(0, RunQuietly(options, {}));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(options.framesOut))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(600u, files.size());
    std::filesystem::file_time_type previous = std::filesystem::file_time_type::min();
    for (int i = 0; i < 600; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", i);
        ASSERT_EQ(name, files[static_cast<std::size_t>(i)].filename().string());
        const auto time = std::filesystem::last_write_time(files[static_cast<std::size_t>(i)]);
        EXPECT_LE(previous, time) << name << " was written before the frame ahead of it";
        previous = time;
        const auto image = engine::PngCodec::Decode(ReadBytes(files[static_cast<std::size_t>(i)]));
        ASSERT_TRUE(image.has_value()) << name;
        EXPECT_EQ(270, image->width);
        EXPECT_EQ(480, image->height);
    }
}

}  // namespace

// With the screen-zone switch given on the command line, a drawn frame shows the grid's green lines
// over the level; without it, none of those pixels is pure overlay green.
TEST(SampleFrames, TheScreenZoneSwitchDrawsTheGridOverTheLevel) {
    auto greenPixels = [](bool grid) {
        testkit::TestWorld world;
        app::HostOptions options = SampleRun(world, 2);
        if (grid) options.prefs.emplace_back("Varrow_NavShowScreenZones", 1);
        int green = 0;
        EXPECT_EQ(0, RunQuietly(options, [&](int index, bool drawn) {
                      if (index != 1 || !drawn) return;
                      for (const engine::Color32 c : engine::FrameBuffer::Screen().color())
                          if (c.g == 255 && c.r == 0 && c.b == 0) ++green;
                  }));
        return green;
    };
    EXPECT_EQ(greenPixels(false), 0);
    EXPECT_GT(greenPixels(true), 1000);
}
