/*
 * Runs the start-up shared by platform implementations and refuses operations that this platform
 * does not offer.
 */
#include "game/editions/pirsk/platform/zq_platform_tavik.h"

#include <string>

#include "game/editions/pirsk/messages/message_center.h"
#include "game/editions/pirsk/messages/pirsk_util.h"
#include "game/editions/pirsk/platform/zq_platform.h"

namespace Pirsk {

void ZQPlatformTavik::Init() {
    const std::string banner = std::string("PIRSK Tavik Version : ") + ZQPlatform::pirskTavikVersion;
    PirskUtil::Log(banner);
    ZQFlenkLog(eFlenkLogLevel::eFlenkLogLevel_D, banner);
    // The callback object is set up before the permissions are sent, the first request after it.
    MessageCenter::Instance()->Init();
    ZQSetPermission(static_cast<int>(ePermission::eOPEN_ALL));
}

void ZQPlatformTavik::PhoneOnly(std::string_view operation) {
    // Logged before the throw, so the refusal leaves a trace even if the exception is swallowed.
    PirskUtil::Log("Error : This interface is only use in iOS!");
    throw NotImplementedError(std::string(operation) + " is only offered on the other platform");
}

}  // namespace Pirsk
