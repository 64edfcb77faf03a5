/*
 * Gives the fuzz targets a shared process setup, a clean engine, a scratch folder and a way to
 * stop. Initialise installs a sink that drops log text but counts error lines, and TakeErrorCount
 * reads that same counter. ResetEngine roots the data folder under ScratchFolder, whose first call
 * creates the directory and registers its removal at exit.
 */
#include "fuzz/support/fuzz_support.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/host.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/application.h"
#include "engine/io/path.h"
#include "engine/threading/main_thread.h"
#include "game/foundation/services/game_execution_order.h"

namespace fuzz {
namespace {

class QuietSink final : public engine::ILogSink {
  public:
    void Write(const engine::LogLine& line) override {
        // Relaxed order is enough, as the count stands alone and no other data is published
        // through it.
        if (line.level == engine::LogLevel::Error) errors.fetch_add(1, std::memory_order_relaxed);
    }
    std::atomic<int> errors{0};
};

QuietSink& Sink() {
    static QuietSink sink;
    return sink;
}

}  // namespace

void Initialise() {
    // The initialiser of the static runs once, so later calls do nothing. The sink goes in before
    // the types are registered, so error lines from registration are counted too.
    static const bool done = [] {
        engine::MainThread::Record();
        engine::Log::SetSink(&Sink());
        app::RegisterHostTypes();
        ResetEngine();
        return true;
    }();
    (void)done;
}

void ResetEngine() {
    engine::Engine::Reset();
    ApplyGameExecutionOrder();
    engine::Application::UseDataFolder(engine::Path::Combine(ScratchFolder(), "data"));
}

int TakeErrorCount() {
    // Reading and zeroing are one atomic step, so an error logged by another thread in between is
    // not lost.
    return Sink().errors.exchange(0, std::memory_order_relaxed);
}

const std::string& AssetsFolder() {
    static const std::string folder = VARROW_FUZZ_ASSETS;
    return folder;
}

const std::string& ScratchFolder() {
    // Never destroyed: the exit handler below still reads it.
    static const std::string& folder = *[] {
        // In memory where the system has such a folder: the readers under test flush every write to the
        // disk, which on a real disk would cost most of each input's time.
        std::error_code probe;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", probe)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        const auto path = base / ("varrow-fuzz-" + std::to_string(::getpid()));
        std::error_code ec;
        // Process ids are reused and abort() in Violated skips exit handlers, so a folder left by
        // a stopped run may already have this name.
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path, ec);
        // Not left behind by a campaign that ends normally.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return new std::string(path.string());
    }();
    return folder;
}

bool WriteScratchFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

void ClearScratch() {
    std::error_code ec;
    // If the folder cannot be opened, this constructor sets ec and yields the end iterator, so the
    // loop does not run. The folder itself stays.
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

void Violated(const std::string& what) {
    std::fprintf(stderr, "fuzz: property broken: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
