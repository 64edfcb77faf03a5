#pragma once
// The SDK layer on Android over the simulated service: the platform switched to Android, the service
// answering at each frame start, the layer's start-up hooks registered (Start runs them).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/io/application.h"
#include "engine/threading/completion_source.h"
#include "platform/android/android_bridge.h"
#include "platform/android/java_record.h"
#include "platform/plenvo/simulated_service.h"
#include "plenvo-sdk/android/android_sdk.h"
#include "plenvo-sdk/android/initialization.h"
#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "testkit/startup.h"
#include "testkit/test_world.h"

namespace Plenvo::Games::testing {

using platform::android::AndroidBridge;
using platform::android::JavaRecord;
using platform::android::JavaValue;
using platform::plenvo::Plan;
using platform::plenvo::SimulatedService;

class AndroidLayerTest : public ::testing::Test {
  protected:
    AndroidLayerTest() { MakeService(); }

    void MakeService() {
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Application::SetPersistentDataPath((world.dataFolder() / "persistent").string());
        service = std::make_unique<SimulatedService>(SimulatedService::Options{ServiceFolder(), 2});
        service->InstallFrameHook();
        service->SetPlayer({"p1", "Ada", "en-US", "legacy-7", "secret-token"});
        Initialization::RegisterStartupHooks();
    }

    /// The process ends; the next one begins with only the service folder left (not started yet).
    void NewProcess() {
        service.reset();
        engine::Engine::Reset();
        MakeService();
    }
    void Restart() {
        NewProcess();
        Start();
    }

    std::string ServiceFolder() const { return (world.dataFolder() / "service").string(); }

    void Start() { testkit::RunStartupHooks(); }

    PlatformSdk& Sdk() { return *dynamic_cast<PlatformSdk*>(PlenvoGamesSdk::Instance()); }

    /// Frames until the task completes (at most `frames`); its result, if it came.
    template <class T>
    std::optional<T> Await(const engine::Task<T>& task, int frames = 4) {
        engine::Engine::RunUntil([&] { return task.IsCompleted(); }, frames);
        return task.TryGetResult();
    }

    testkit::TestWorld world;
    std::unique_ptr<SimulatedService> service;
};

/// An answer object as the service makes them.
inline std::shared_ptr<JavaRecord> ErrorAnswer(int code, const std::string& message) {
    auto error = std::make_shared<JavaRecord>("sdk.PvError");
    error->Set("code", JavaValue::Int(code)).Set("message", JavaValue::Text(message));
    auto answer = std::make_shared<JavaRecord>("sdk.PvResult");
    answer->Set("error", JavaValue::Object(error)).Set("data", JavaValue());
    return answer;
}

inline std::shared_ptr<JavaRecord> DataAnswer(JavaValue data) {
    auto answer = std::make_shared<JavaRecord>("sdk.PvResult");
    answer->Set("error", JavaValue()).Set("data", std::move(data));
    return answer;
}

inline JavaValue Object(std::shared_ptr<platform::android::AndroidObject> object) {
    return JavaValue::Object(std::move(object));
}

/// Hands the answer to a new callback of the kind, as the service would, and gives its result.
template <class Callback>
typename Callback::ResultType Answer(std::shared_ptr<platform::android::AndroidObject> answer) {
    auto callback = std::make_shared<Callback>();
    const platform::android::JavaValue handle =
        JavaValue::Object(AndroidBridge::Get().Add(std::move(answer)));
    EXPECT_TRUE(callback->Invoke("onResult", std::span<const JavaValue>(&handle, 1)).ok);
    EXPECT_TRUE(callback->GetTask().IsCompleted());
    return *callback->GetTask().TryGetResult();
}

}  // namespace Plenvo::Games::testing
