// Writing the host's frame dump (--frames-out): one 1080 x 1920 frame of the sample level encoded as
// PNG at the default and at the fast level (the encoder's own cost, one thread), and 600 such frames
// through the host's frame writer (a copy on the calling thread, encoding and in-order file writes on
// its encoder threads), which is what a 600-frame run adds to its frames; that benchmark's time is
// the writer's whole time for the 600, from the first Submit to the last file on disk.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame_writer.h"
#include "app/host.h"
#include "engine/core/engine.h"
#include "engine/io/path.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/png_codec.h"

namespace {

// The sample level's frame 180, drawn once by the host.
const engine::FrameBuffer& SampleFrame() {
    static engine::FrameBuffer frame = [] {
        engine::FrameBuffer copy;
        const std::filesystem::path scratch =
            std::filesystem::temp_directory_path() / "varrow-bench-frames-out";
        app::HostOptions options;
        options.content = VARROW_SOURCE_CONTENT;
        options.scene = "scenes/Sample.json";
        options.data = (scratch / "data").string();
        options.input = engine::Path::Combine(options.content, "input/Sample.json");
        options.frames = 181;
        options.framesOut = (scratch / "frames").string();
        options.every = 180;
        std::FILE* out = std::tmpfile();
        app::RunHost(options, out, [&](int index, bool) {
            if (index != 180) return;
            const engine::FrameBuffer& screen = engine::FrameBuffer::Screen();
            copy.Resize(screen.width(), screen.height(), false);
            std::copy(screen.color().begin(), screen.color().end(), copy.color().begin());
        });
        std::fclose(out);
        std::filesystem::remove_all(scratch);
        return copy;
    }();
    return frame;
}

void Encode(benchmark::State& state, engine::PngCompression compression) {
    const engine::FrameBuffer& frame = SampleFrame();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto png =
            engine::PngCodec::Encode(frame.width(), frame.height(), frame.color(), false, compression);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["KB/frame"] = static_cast<double>(bytes) / 1024.0;
}

void BM_EncodeFrameDefault(benchmark::State& state) {
    Encode(state, engine::PngCompression::Default);
}
void BM_EncodeFrameFast(benchmark::State& state) {
    Encode(state, engine::PngCompression::Fast);
}

void BM_Write600Frames(benchmark::State& state) {
    const engine::FrameBuffer& frame = SampleFrame();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "varrow-bench-600-frames";
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const int encoders = app::FrameWriter::DefaultEncoders();
        app::FrameWriter writer(folder.string(), encoders, 2 * encoders + 2);
        char name[32];
        for (int i = 0; i < 600; ++i) {
            std::snprintf(name, sizeof name, "frame_%06d.png", i);
            writer.Submit(frame, name);
        }
        if (writer.Finish() != 600) state.SkipWithError("frames were lost");
    }
    std::filesystem::remove_all(folder);
    state.counters["encoders"] = app::FrameWriter::DefaultEncoders();
}

}  // namespace

BENCHMARK(BM_EncodeFrameDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeFrameFast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write600Frames)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
