/*
 * Resets the engine, gives it an empty data folder and a fixed clock, and on destruction resets it
 * again and deletes the folder. The log capture is a member, so its lifetime spans both resets.
 */
#include "testkit/test_world.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/math/clock.h"
#include "engine/reflect/type_registry.h"

namespace testkit {

TestWorld::TestWorld(float frameTime) {
    engine::Engine::Reset();
    engine::TypeRegistry::Reset();  // each test registers the types it names
    engine::Time::SetFrameTime(frameTime);
    static std::atomic<int> counter{0};
    // The process id keeps test processes that run side by side apart, and the counter does the
    // same for worlds within one process.
    _dataFolder = std::filesystem::temp_directory_path() /
                  ("varrow-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(_dataFolder);
    std::filesystem::create_directories(_dataFolder);
    engine::Application::UseDataFolder(_dataFolder.string());
    engine::Clock::SetFixedUtcTicks(kStartTicks);
}

TestWorld::~TestWorld() {
    engine::Engine::Reset();
    std::error_code ec;
    // The error_code form is used because an exception leaving a destructor would end the program.
    std::filesystem::remove_all(_dataFolder, ec);
}

engine::GameObject* TestWorld::Create(std::string_view name, engine::GameObject* parent) {
    return engine::GameObject::Create(name, parent != nullptr ? parent->transform() : nullptr);
}

void TestWorld::Step(int frames) {
    engine::Engine::Step(frames);
}

}  // namespace testkit
