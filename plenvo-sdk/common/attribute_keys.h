/*
 * Fixed key strings under which the crash reporter files its client attributes; the same constants
 * build the attribute list and pick out the player id when that list is logged, so both places
 * agree on the text.
 */
#pragma once
// The names of the crash attributes.

namespace Plenvo::Games::Performance::CrashReporting {

struct AttributeKeys {
    static constexpr const char* NativeSdkVersion = "plenvo.native_sdk_version";
    static constexpr const char* PlayerID = "plenvo.player.id";
    static constexpr const char* ApplicationForeground = "plenvo.application.foreground";
    static constexpr const char* ApplicationVersion = "plenvo.application.version";
    static constexpr const char* ApplicationBuildVersion = "plenvo.application.build_version";
    static constexpr const char* ApplicationId = "plenvo.application.id";
    static constexpr const char* DeviceModel = "plenvo.device.model";
    static constexpr const char* DeviceOSVersion = "plenvo.device.os_version";
};

}  // namespace Plenvo::Games::Performance::CrashReporting
