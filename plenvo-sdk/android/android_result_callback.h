#pragma once
// The result-callback objects: each implements the service SDK's result-callback interface (one method,
// onResult, with the answer object) for one request and completes that request's one-shot result with
// the converted answer, on the service's thread. A second answer to the same request is refused by the
// completion source and logged once; nothing is thrown.
//
// SendRequest makes the callback and its proxy, passes the proxy as the request's last argument, and
// returns the result at once. When the bridge cannot hand the request over, the result fails with
// kBridgeErrorCode and one log line.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/threading/completion_source.h"
#include "platform/android/android_bridge.h"
#include "platform/android/java_object.h"
#include "platform/plenvo/plenvo_names.h"
#include "plenvo-sdk/android/android_java_converter.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games {

template <class Result>
class AndroidResultCallback : public platform::android::ProxyHandler {
  public:
    using ResultType = Result;

    engine::Task<Result> GetTask() const { return _tcs.GetTask(); }

    platform::android::CallResult Invoke(std::string_view method,
                                         std::span<const platform::android::JavaValue> args) override {
        if (method != "onResult" || args.size() != 1)
            return platform::android::CallResult::Fail(std::string(Name()) + " has only onResult(answer)");
        platform::android::JavaObject answer(args[0].AsHandle());  // ours to release
        if (_tcs.IsCompleted()) {
            LogRepeated();
            return platform::android::CallResult::Ok();
        }
        Complete(Convert(answer));
        return platform::android::CallResult::Ok();
    }

    /// Completes with a failure of the layer's own (the request never reached the service).
    void Fail(int code, std::string message) { Complete(Result(code, std::move(message))); }

    virtual const char* Name() const = 0;

  protected:
    virtual Result Convert(const platform::android::JavaObject& answer) = 0;

  private:
    void Complete(Result result) {
        if (!_tcs.TrySetResult(std::move(result))) LogRepeated();
    }
    void LogRepeated() const {
        PvLog::Error(std::string(Name()) +
                     ": the service answered the same request again; the answer is ignored");
    }

    engine::CompletionSource<Result> _tcs;
};

/// Sends the request with a new Callback as its last argument and returns the callback's result.
template <class Callback>
engine::Task<typename Callback::ResultType> SendRequest(platform::android::ObjectHandle sdk,
                                                        std::string_view method,
                                                        std::vector<platform::android::JavaValue> args) {
    using platform::android::AndroidBridge;
    auto callback = std::make_shared<Callback>();
    engine::Task<typename Callback::ResultType> task = callback->GetTask();
    const platform::android::ObjectHandle proxy =
        AndroidBridge::Get().MakeProxy(platform::plenvo::kResultCallbackInterface, callback);
    args.push_back(platform::android::JavaValue::Object(proxy));
    const platform::android::CallResult sent = AndroidBridge::Get().Call(sdk, method, std::move(args));
    if (!sent) {
        AndroidBridge::Get().Release(proxy);  // the service never took it
        PvLog::Error("SdkBridge: " + std::string(method) + " failed: " + sent.error);
        callback->Fail(AndroidJavaConverter::kBridgeErrorCode, "The call " + std::string(method) + " failed");
    }
    return task;
}

}  // namespace Plenvo::Games
