#include "game/editions/pirsk/platform/zq_platform_android.h"

#include <string>

#include "engine/core/log.h"
#include "game/editions/pirsk/messages/message_center.h"
#include "game/editions/pirsk/platform/android_connector.h"
#include "game/editions/pirsk/platform/zq_platform.h"
#include "platform/android/android_bridge.h"

namespace Pirsk {
namespace {

constexpr const char* kDataReportClass = "com.dravel.pirsk.request.PirskDataReport";
// The codes the publisher's data report expects with the version text.
constexpr int kReportKind = 2;
constexpr int kReportId = 1001;

}  // namespace

void ZQPlatformAndroid::Init() {
    ZQPlatformTavik::Init();
    AndroidConnector::setBridge(&MessageCenter::NativeMessageConsumer);
    ReportVersion();
}

void ZQPlatformAndroid::ReportVersion() {
    // The publisher's own telemetry: the version and the stored login's id go to its data-report class.
    using platform::android::JavaValue;
    const LoginRet login = ZQGetLoginRecord();
    const std::string text = std::string(ZQPlatform::pirskTavikVersion) + "_" + login.open_id;
    auto& bridge = platform::android::AndroidBridge::Get();
    const auto made = bridge.New(kDataReportClass);
    if (!made) {
        engine::Log::Error("ZQPlatformAndroid: reportData failed: " + made.error);
        return;
    }
    const auto report = made.value.AsHandle();
    const auto called =
        bridge.Call(report, "reportData",
                    {JavaValue::Text(text), JavaValue::Int(kReportKind), JavaValue::Int(kReportId)});
    if (!called) engine::Log::Error("ZQPlatformAndroid: reportData failed: " + called.error);
    bridge.Release(report);
}

}  // namespace Pirsk
