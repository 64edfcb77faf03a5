#pragma once
// The simulated service with a bare client of our own over the bridge: the SDK object made and
// initialised, an event callback and a configuration listener that record what they are sent, and
// result callbacks that record each answer with the thread it came on.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/threading/completion_source.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_player.h"
#include "platform/android/java_object.h"
#include "platform/plenvo/plenvo_names.h"
#include "platform/plenvo/simulated_service.h"
#include "testkit/test_world.h"

namespace platform::plenvo::testing {

using android::AndroidBridge;
using android::CallResult;
using android::JavaObject;
using android::JavaValue;

/// One answer as the client saw it.
struct Answered {
    std::optional<int> errorCode;
    std::string errorMessage;
    std::string dataClass;  ///< the data object's class, "" for null data, "<text>" for a text's value
    std::string thread;     ///< the bridge's label of the answering thread
    bool onMainThread = false;
};

/// A shared, ordered record of what reached the client from the service's threads.
struct Journal {
    std::mutex mutex;
    std::vector<std::string> entries;
    void Add(std::string entry) {
        std::lock_guard lock(mutex);
        entries.push_back(std::move(entry));
    }
    std::vector<std::string> Entries() {
        std::lock_guard lock(mutex);
        return entries;
    }
};

/// A result callback: completes its task with each answer (the second of a doubled answer is refused).
class ResultProbe final : public android::ProxyHandler {
  public:
    ResultProbe(std::shared_ptr<Journal> journal, std::string name)
        : _journal(std::move(journal)), _name(std::move(name)) {}

    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override {
        JavaObject answer(args[0].AsHandle());
        Answered answered;
        answered.thread = AndroidBridge::ThreadLabel();
        answered.onMainThread = engine::MainThread::IsMainThread();
        android::Read<JavaObject> error = answer.GetObject("error");
        if (!error.value.IsNull()) {
            answered.errorCode = error.value.GetInt("code").value;
            answered.errorMessage = error.value.GetText("message").value.value_or("");
        }
        android::Read<JavaObject> data = answer.GetObject("data");
        if (!data.value.IsNull()) {
            answered.dataClass = AndroidBridge::Get().ClassNameOf(data.value.handle());
            if (answered.dataClass == "java.lang.String")
                answered.dataClass = "<" + *data.value.CallText("toString").value + ">";
            lastData = std::move(data.value);
        }
        {
            std::lock_guard lock(mutex);
            ++calls;
        }
        _journal->Add("result " + _name);
        source.TrySetResult(answered);
        return CallResult::Ok();
    }

    std::mutex mutex;
    int calls = 0;
    JavaObject lastData;  ///< the last answer's data object, kept for tests that read it further
    engine::CompletionSource<Answered> source;

  private:
    std::shared_ptr<Journal> _journal;
    std::string _name;
};

/// The event callback and the configuration listener.
class EventProbe final : public android::ProxyHandler {
  public:
    explicit EventProbe(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}
    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override {
        std::string text;
        if (auto value = args[0].AsText()) {
            text = *value;
        } else {
            JavaObject config(args[0].AsHandle());
            text = "playerId=" + config.GetText("playerId").value.value_or("") +
                   " foreground=" + (config.GetBool("applicationIsInForeground").value ? "true" : "false");
        }
        _journal->Add(std::string(method) + " " + text + " [" + AndroidBridge::ThreadLabel() + "]");
        return CallResult::Ok();
    }

  private:
    std::shared_ptr<Journal> _journal;
};

class ServiceTest : public ::testing::Test {
  protected:
    ServiceTest() {
        service = std::make_unique<SimulatedService>(SimulatedService::Options{ServiceFolder(), 2});
        service->InstallFrameHook();
        service->SetPlayer({"p1", "Ada", "en-US", "legacy-1", "token-1"});
        Connect();
    }

    std::string ServiceFolder() const { return (world.dataFolder() / "service").string(); }

    /// Makes the SDK object, initialises it and registers the probes, as the layer does.
    void Connect() {
        sdk = JavaObject::New(kSdkEntryClass).value;
        JavaObject activity =
            JavaObject::GetStaticObject(android::kPlayerClass, android::kCurrentActivityField).value;
        JavaObject context = activity.CallObject("getApplicationContext").value;
        ASSERT_TRUE(sdk.Call("init", {JavaValue::Object(context.handle())}).ok);
        events =
            AndroidBridge::Get().MakeProxy(kEventCallbackInterface, std::make_shared<EventProbe>(journal));
        ASSERT_TRUE(sdk.Call("registerPlenvoCallback", {JavaValue::Object(events)}).ok);
    }

    /// A result callback handed to the service with the request; the service releases it after answering.
    std::shared_ptr<ResultProbe> Probe(const std::string& name = "") {
        auto probe = std::make_shared<ResultProbe>(journal, name);
        probeHandles.push_back(AndroidBridge::Get().MakeProxy(kResultCallbackInterface, probe));
        return probe;
    }
    JavaValue Last() const { return JavaValue::Object(probeHandles.back()); }

    /// Sends the request with a fresh probe as its last argument.
    std::shared_ptr<ResultProbe> Ask(const std::string& method, std::vector<JavaValue> args,
                                     const std::string& name = "") {
        auto probe = Probe(name.empty() ? method : name);
        args.push_back(Last());
        const CallResult sent = sdk.Call(method, std::move(args));
        EXPECT_TRUE(sent.ok) << sent.error;
        return probe;
    }

    /// Runs frames until the probe has an answer (at most `frames`).
    std::optional<Answered> Await(const std::shared_ptr<ResultProbe>& probe, int frames = 3) {
        const engine::Task<Answered> task = probe->source.GetTask();
        engine::Engine::RunUntil([&] { return task.IsCompleted(); }, frames);
        return task.TryGetResult();
    }

    testkit::TestWorld world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::unique_ptr<SimulatedService> service;
    JavaObject sdk;
    android::ObjectHandle events;
    std::vector<android::ObjectHandle> probeHandles;
};

}  // namespace platform::plenvo::testing
