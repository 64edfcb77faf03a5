#pragma once
// A fresh engine for one test: everything process-wide reset, a fixed frame time, a temporary data
// folder, and a log capture that fails the test on an error line it did not announce.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/game_object.h"
#include "testkit/log_capture.h"

namespace testkit {

class TestWorld {
  public:
    /// Tests start at a fixed wall-clock time, 2024-01-01T00:00Z, so runs repeat exactly.
    static constexpr std::int64_t kStartTicks = 638396640000000000;

    explicit TestWorld(float frameTime = 1.0f / 60.0f);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    LogCapture& log() { return _log; }
    /// A fresh folder for files the test writes; removed with the world.
    const std::filesystem::path& dataFolder() const { return _dataFolder; }

    engine::GameObject* Create(std::string_view name = "GameObject", engine::GameObject* parent = nullptr);
    /// A new object carrying one component of T.
    template <class T>
    T* Spawn(std::string_view name = "GameObject", engine::GameObject* parent = nullptr) {
        return Create(name, parent)->AddComponent<T>();
    }

    void Step(int frames = 1);

  private:
    LogCapture _log;
    std::filesystem::path _dataFolder;
};

}  // namespace testkit
