/*
 * Registers the message component and the enumerations of this namespace under text names, in one
 * call. The names carry the prefix "Pirsk.", which keeps them apart from types of the same name
 * registered elsewhere.
 */
#include "game/editions/pirsk/register_pirsk_types.h"

#include "game/editions/pirsk/messages/message_center.h"
#include "game/editions/pirsk/records/pirsk_enums.h"
#include "game/foundation/services/registration.h"

namespace Pirsk {

void RegisterPirskTypes() {
    // The only component here; the remaining registrations are enumerations.
    RegisterComponent<MessageCenter>("Pirsk.MessageCenter");
    // The enumerations are the same ones, in the same order, that the round-trip test in
    // pirsk_enums_test.cpp checks. A new enumeration needs its own line in both lists to be
    // registered and tested.
    RegisterEnum<ePlatform>("Pirsk.ePlatform");
    RegisterEnum<eFlag>("Pirsk.eFlag");
    RegisterEnum<eTokenType>("Pirsk.eTokenType");
    RegisterEnum<ePermission>("Pirsk.ePermission");
    RegisterEnum<RealNameAuthErrCode>("Pirsk.RealNameAuthErrCode");
    RegisterEnum<eMSG_NOTICETYPE>("Pirsk.eMSG_NOTICETYPE");
    RegisterEnum<eMSG_CONTENTTYPE>("Pirsk.eMSG_CONTENTTYPE");
    RegisterEnum<eMireloScene>("Pirsk.eMireloScene");
    RegisterEnum<eYoroScene>("Pirsk.eYoroScene");
    RegisterEnum<eADType>("Pirsk.eADType");
    RegisterEnum<ePIRSK_SCREENDIR>("Pirsk.ePIRSK_SCREENDIR");
    RegisterEnum<eFlenkLogLevel>("Pirsk.eFlenkLogLevel");
    RegisterEnum<eIDType>("Pirsk.eIDType");
    RegisterEnum<eApiName>("Pirsk.eApiName");
    RegisterEnum<YoroVersion>("Pirsk.YoroVersion");
    RegisterEnum<XVSelfUpdateStatus>("Pirsk.XVSelfUpdateStatus");
    RegisterEnum<XVSelfUpdateMethod>("Pirsk.XVSelfUpdateMethod");
    RegisterEnum<XVAssistantDownloadTaskState>("Pirsk.XVAssistantDownloadTaskState");
    RegisterEnum<XVSelfUpdateTaskState>("Pirsk.XVSelfUpdateTaskState");
    RegisterEnum<XVQOBInstallState>("Pirsk.XVQOBInstallState");
    RegisterEnum<GameStatusType>("Pirsk.GameStatusType");
}

}  // namespace Pirsk
