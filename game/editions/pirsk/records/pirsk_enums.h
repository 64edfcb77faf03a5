/*
 * Gives the integer codes of the publisher's interface scoped enums and name tables, and converts
 * between number and name. EnumName and EnumFromName scan the engine::EnumNames table of the enum
 * they are called with; EnumText builds on EnumName and falls back to the number. The record
 * reader casts any 32-bit integer to the enum without asking the tables, so code that switches on
 * these types must expect numbers without a name. Enumerator and table row are tied only by hand:
 * a value added to an enum but not to its table logs as a bare number and cannot be found by name.
 */
#pragma once
// The constant tables of the publisher's interface. Every value is a 32-bit integer on the wire; the
// EnumNames tables beside them give the names the publisher uses, for log lines, the editor mock's
// settings file and registration.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/enum_names.h"

namespace Pirsk {

/// The login channels. 3 and 4 are two further channels of the publisher that the game does not use.
enum class ePlatform : std::int32_t {
    // Zero is a named value here, so a value-initialised ePlatform{} reads as ePlatform_None.
    ePlatform_None = 0,
    ePlatform_Mirelo = 1,
    ePlatform_Yoro = 2,
    ePlatform_Channel3 = 3,
    ePlatform_Channel4 = 4,
    ePlatform_Guest = 5,
};

/// Result codes of the library's answers.
enum class eFlag : std::int32_t {
    // The numbers form blocks: 1000 to 1011 for Yoro, 2000 to 2014 for MR, 3001 to 3005 for login
    // and account states, 4001 to 4003 for guests, with small negative numbers beside them. Zero
    // is success, so a value-initialised eFlag{} reads as a success.
    eFlag_Succ = 0,
    eFlag_Yoro_NoAcessToken = 1000,
    eFlag_Yoro_UserCancel = 1001,
    eFlag_Yoro_LoginFail = 1002,
    eFlag_Yoro_NetworkErr = 1003,
    eFlag_Yoro_NotInstall = 1004,
    eFlag_Yoro_NotSupportApi = 1005,
    eFlag_Yoro_AccessTokenExpired = 1006,
    eFlag_Yoro_PayTokenExpired = 1007,
    eFlag_Yoro_UnRegistered = 1008,
    eFlag_Yoro_MessageTypeErr = 1009,
    eFlag_Yoro_MessageContentEmpty = 1010,
    eFlag_Yoro_MessageContentErr = 1011,
    eFlag_MR_NotInstall = 2000,
    eFlag_MR_NotSupportApi = 2001,
    eFlag_MR_UserCancel = 2002,
    eFlag_MR_UserDeny = 2003,
    eFlag_MR_LoginFail = 2004,
    // Named a success but not equal to eFlag_Succ: a plain test against 0 puts 2005 among the
    // failures.
    eFlag_MR_RefreshTokenSucc = 2005,
    eFlag_MR_RefreshTokenFail = 2006,
    eFlag_MR_AccessTokenExpired = 2007,
    eFlag_MR_RefreshTokenExpired = 2008,
    eFlag_MR_Group_HasNoAuthority = 2009,
    eFlag_MR_Group_ParameterError = 2010,
    eFlag_MR_Group_HadExist = 2011,
    eFlag_MR_Group_AmountBeyond = 2012,
    eFlag_MR_Group_IDNotExist = 2013,
    eFlag_MR_Group_IDHadCreatedToday = 2014,
    eFlag_Error = -1,
    eFlag_Local_Invalid = -2,
    eFlag_Checking_Token = 5001,
    eFlag_NotInWhiteList = -3,
    eFlag_LbsNeedOpenLocationService = -4,
    eFlag_LbsLocateFail = -5,
    eFlag_NeedLogin = 3001,
    eFlag_UrlLogin = 3002,
    eFlag_NeedSelectAccount = 3003,
    eFlag_AccountRefresh = 3004,
    eFlag_Need_Realname_Auth = 3005,
    // The negative codes skip -6, which therefore has no name and logs as "-6".
    eFlag_InvalidOnGuest = -7,
    eFlag_Guest_AccessTokenInvalid = 4001,
    eFlag_Guest_LoginFailed = 4002,
    eFlag_Guest_RegisterFailed = 4003,
};

/// Kinds of token in a login answer.
enum class eTokenType : std::int32_t {
    // Counting starts at 1, so a value-initialised eTokenType{} is 0, which matches no enumerator
    // and logs as "0".
    eToken_Yoro_Access = 1,
    eToken_Yoro_Pay = 2,
    eToken_MR_Access = 3,
    eToken_MR_Code = 4,
    eToken_MR_Refresh = 5,
    eToken_Guest_Access = 6,
};

/// Permissions of the social platform's open interface: 23 single bits and all 24 bits together.
/// Only the first and last bits have names of their own; the others are named by their bit.
enum class ePermission : std::int32_t {
    eOPEN_NONE = 0,
    // This is 1 << 1; bit 0 has no enumerator of its own. The number in the BIT names below is the
    // shift: BIT10 is 1 << 10 = 1024.
    eOPEN_PERMISSION_GET_USER_INFO = 2,
    eOPEN_PERMISSION_BIT02 = 4,
    eOPEN_PERMISSION_BIT03 = 8,
    eOPEN_PERMISSION_BIT04 = 16,
    eOPEN_PERMISSION_BIT05 = 32,
    eOPEN_PERMISSION_BIT06 = 64,
    eOPEN_PERMISSION_BIT07 = 128,
    eOPEN_PERMISSION_BIT08 = 256,
    eOPEN_PERMISSION_BIT09 = 512,
    eOPEN_PERMISSION_BIT10 = 1024,
    eOPEN_PERMISSION_BIT11 = 2048,
    eOPEN_PERMISSION_BIT12 = 4096,
    eOPEN_PERMISSION_BIT13 = 8192,
    eOPEN_PERMISSION_BIT14 = 16384,
    eOPEN_PERMISSION_BIT15 = 32768,
    eOPEN_PERMISSION_BIT16 = 65536,
    eOPEN_PERMISSION_BIT17 = 131072,
    eOPEN_PERMISSION_BIT18 = 262144,
    eOPEN_PERMISSION_BIT19 = 524288,
    eOPEN_PERMISSION_BIT20 = 1048576,
    eOPEN_PERMISSION_BIT21 = 2097152,
    eOPEN_PERMISSION_BIT22 = 4194304,
    // 1 << 23, the highest single bit, well inside the positive range of the signed 32-bit type.
    eOPEN_PERMISSION_GET_APP_FRIENDS = 8388608,
    // (1 << 24) - 1, which includes the unnamed bit 0: joining the 23 single bits above gives
    // 16777214, one less. A scoped enum has no | operator of its own, so combining permissions
    // needs casts to the integer type.
    eOPEN_ALL = 16777215,
};

/// Why a real-name authentication failed.
enum class RealNameAuthErrCode : std::int32_t {
    // There is no enumerator for 0, which is what a value-initialised code holds until an answer
    // sets it.
    eErrCode_SystemError = 1,
    eErrCode_NoAuth = 2,
    eErrCode_RequestFrequently = 3,
    eErrCode_NoRecord = 4,
    eErrCode_AlreadyRegisted = 5,
    eErrCode_BindCountLimit = 6,
    eErrCode_UserNoRegist = 7,
    // A second block starts at 100; the numbers 8 to 99 have no names.
    eErrCode_InvalidParam = 100,
    eErrCode_InvalidIDCard = 101,
    eErrCode_InvalidBirth = 102,
    eErrCode_InvalidChineseName = 103,
    eErrCode_InvalidToken = 104,
};

/// Kinds of notice.
enum class eMSG_NOTICETYPE : std::int32_t {
    eMSG_NOTICETYPE_ALERT = 0,
    eMSG_NOTICETYPE_SCROLL = 1,
    // A value of its own, not a bit mask: ALERT | SCROLL would be 0 | 1 = 1, which is SCROLL.
    // Compare these for equality.
    eMSG_NOTICETYPE_ALL = 2,
};

/// Contents of a notice.
enum class eMSG_CONTENTTYPE : std::int32_t {
    // NoticeInfo keeps its content_type as text, so the record reader does not convert it to this
    // enum.
    eMSG_CONTENTTYPE_TEXT = 0,
    eMSG_CONTENTTYPE_IMAGE = 1,
    eMSG_CONTENTTYPE_WEB = 2,
};

/// Where a Mirelo share goes.
enum class eMireloScene : std::int32_t {
    // The session is 0 here but 2 in eYoroScene, so a scene number must not be carried from one
    // platform to the other.
    MireloScene_Session = 0,
    MireloScene_Timeline = 1,
};

/// Where a Yoro share goes (1: the personal space).
enum class eYoroScene : std::int32_t {
    YoroScene_None = 0,
    YoroScene_Space = 1,
    YoroScene_Session = 2,
};

/// Advertising moments.
enum class eADType : std::int32_t {
    Type_Pause = 1,
    Type_Stop = 2,
};

/// Screen direction of a web page or picture.
enum class ePIRSK_SCREENDIR : std::int32_t {
    // PicInfo starts from this value, so a picture whose answer has no "screenDir" member counts
    // as SENSOR.
    SENSOR = 0,
    PORTRAIT = 1,
    LANDSCAPE = 2,
};

/// Levels of the crash reporter's log.
enum class eFlenkLogLevel : std::int32_t {
    eFlenkLogLevel_S = 0,
    eFlenkLogLevel_E = 1,
    eFlenkLogLevel_W = 2,
    eFlenkLogLevel_I = 3,
    eFlenkLogLevel_D = 4,
    eFlenkLogLevel_V = 5,
};

/// Identity documents of a real-name authentication.
enum class eIDType : std::int32_t {
    // The default of RealNameAuthInfo's identityType; the JSON carries the number 0, not the name.
    IDCards = 0,
    HKMacaoPass = 1,
    HKMacaoTaiwanID = 2,
    Passport = 3,
    PoliceCertificate = 4,
};

/// The four Yoro operations whose support can be queried.
enum class eApiName : std::int32_t {
    eApiName_Api0 = 0,
    eApiName_Api1 = 1,
    eApiName_Api2 = 2,
    eApiName_Api3 = 3,
};

/// Version levels of the Yoro app (0: not installed).
enum class YoroVersion : std::int32_t {
    // The numbers rise with the level, so an ordered comparison such as >= YoroVersion_Level3 also
    // leaves out the not-installed case.
    YoroVersion_NotInstalled = 0,
    YoroVersion_Level1 = 1,
    YoroVersion_Level2 = 2,
    YoroVersion_Level3 = 3,
    YoroVersion_Level4 = 4,
    YoroVersion_Level5 = 5,
    YoroVersion_Level6 = 6,
};

/// Outcome of a self-update check (the "status" of a check-update answer).
enum class XVSelfUpdateStatus : std::int32_t {
    // Zero is the good outcome, so the value must not be tested as a truth value.
    STATUS_OK = 0,
    STATUS_CHECKUPDATE_FAILURE = 1,
    STATUS_CHECKUPDATE_RESPONSE_IS_NULL = 2,
};

/// How an update is applied (the "updateMethod" of a check-update answer).
enum class XVSelfUpdateMethod : std::int32_t {
    UpdateMethod_NoUpdate = 0,
    UpdateMethod_Normal = 1,
    UpdateMethod_ByPatch = 2,
};

/// States of a download.
enum class XVAssistantDownloadTaskState : std::int32_t {
    // Counted from 1, while XVSelfUpdateTaskState counts from 0: the number 2 is DOWNLOADING here
    // and FAILURE there. Cast an incoming number to the right one of the two.
    DownloadSDKTaskState_WAITING = 1,
    DownloadSDKTaskState_DOWNLOADING = 2,
    DownloadSDKTaskState_PAUSED = 3,
    DownloadSDKTaskState_SUCCEED = 4,
    DownloadSDKTaskState_FAILED = 5,
    DownloadSDKTaskState_DELETE = 6,
};

/// States of a self-update.
enum class XVSelfUpdateTaskState : std::int32_t {
    SelfUpdateSDKTaskState_SUCCESS = 0,
    SelfUpdateSDKTaskState_DOWNLOADING = 1,
    SelfUpdateSDKTaskState_FAILURE = 2,
};

/// Install states of the publisher's app store.
enum class XVQOBInstallState : std::int32_t {
    // Zero means installed, so a value-initialised state claims that the store is present; set it
    // explicitly before it is read.
    ALREADY_INSTALLED = 0,
    UN_INSTALLED = 1,
    LOWWER_VERSION_INSTALLED = 2,
};

/// Kinds of game status.
enum class GameStatusType : std::int32_t {
    // Counted from 1; 0 is no kind of status and has no row in the table.
    GAME_STATUS_TYPE_APP = 1,
    GAME_STATUS_TYPE_PIRSK = 2,
    GAME_STATUS_TYPE_GAME = 3,
    GAME_STATUS_TYPE_GAME_EXT = 4,
};

/// The name of a value, or nothing for a number without one.
template <class E>
std::optional<std::string_view> EnumName(E value) {
    // Scans the rows in table order and stops at the first match. The returned view refers to the
    // table's static data, so it stays valid after the call. For eFlag, 1001 gives
    // "eFlag_Yoro_UserCancel" and 1012 gives nothing.
    for (const engine::EnumName& entry : engine::EnumNames<E>::values) {
        // A scoped enum does not convert to an integer by itself, so the cast is needed to compare
        // it with the row's number.
        if (entry.value == static_cast<std::int32_t>(value)) return entry.name;
    }
    return std::nullopt;
}

/// The value of a name, or nothing.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    // The name must match exactly, case and prefix included. A number written as text, such as
    // "1001", is not parsed, so what EnumText writes for an unnamed value cannot be read back
    // here.
    for (const engine::EnumName& entry : engine::EnumNames<E>::values) {
        // The result is an engaged optional even when the value is 0, so test whether it holds
        // something, not what it holds: "eFlag_Succ" gives an optional with 0.
        if (entry.name == name) return static_cast<E>(entry.value);
    }
    return std::nullopt;
}

/// The name of a value, or its number when it has none (log lines).
template <class E>
std::string EnumText(E value) {
    // This never fails on an unknown number, which lets the record text forms log whatever a
    // message contained.
    const auto name = EnumName(value);
    // A named value is copied out of the table into a new string; any other is written in decimal,
    // so ePermission 6 (bits 1 and 2) gives "6".
    return name ? std::string(*name) : std::to_string(static_cast<std::int32_t>(value));
}

/// Status names passed to ZQStartGameStatus and ZQEndGameStatus: "PIRSK" followed by the state.
namespace GameStatus {
// These are C strings: compare their text, since == on two const char* compares addresses.
inline constexpr const char* kFront = "PIRSKFront";
inline constexpr const char* kLogin = "PIRSKLogin";
inline constexpr const char* kGamePause = "PIRSKGamePause";
}  // namespace GameStatus

}  // namespace Pirsk

// The specialisations stand at global scope, after Pirsk is closed, because a template of engine
// can only be specialised from a namespace that encloses it. The lookup templates above can still
// use them, as they are instantiated only when called with a concrete enum.
template <>
struct engine::EnumNames<Pirsk::ePlatform> {
    // A static constexpr member is implicitly inline, so the table needs no definition in a source
    // file and can be included anywhere.
    static constexpr engine::EnumName values[] = {
        {"ePlatform_None", 0},     {"ePlatform_Mirelo", 1},   {"ePlatform_Yoro", 2},
        {"ePlatform_Channel3", 3}, {"ePlatform_Channel4", 4}, {"ePlatform_Guest", 5},
    };
};
template <>
struct engine::EnumNames<Pirsk::eFlag> {
    // Row order matters only if a number appears twice: EnumName would then give the first name,
    // while EnumFromName would still accept both. Spelling is part of the key, so 1000 is found as
    // "eFlag_Yoro_NoAcessToken", letter for letter.
    static constexpr engine::EnumName values[] = {
        {"eFlag_Succ", 0},
        {"eFlag_Yoro_NoAcessToken", 1000},
        {"eFlag_Yoro_UserCancel", 1001},
        {"eFlag_Yoro_LoginFail", 1002},
        {"eFlag_Yoro_NetworkErr", 1003},
        {"eFlag_Yoro_NotInstall", 1004},
        {"eFlag_Yoro_NotSupportApi", 1005},
        {"eFlag_Yoro_AccessTokenExpired", 1006},
        {"eFlag_Yoro_PayTokenExpired", 1007},
        {"eFlag_Yoro_UnRegistered", 1008},
        {"eFlag_Yoro_MessageTypeErr", 1009},
        {"eFlag_Yoro_MessageContentEmpty", 1010},
        {"eFlag_Yoro_MessageContentErr", 1011},
        {"eFlag_MR_NotInstall", 2000},
        {"eFlag_MR_NotSupportApi", 2001},
        {"eFlag_MR_UserCancel", 2002},
        {"eFlag_MR_UserDeny", 2003},
        {"eFlag_MR_LoginFail", 2004},
        {"eFlag_MR_RefreshTokenSucc", 2005},
        {"eFlag_MR_RefreshTokenFail", 2006},
        {"eFlag_MR_AccessTokenExpired", 2007},
        {"eFlag_MR_RefreshTokenExpired", 2008},
        {"eFlag_MR_Group_HasNoAuthority", 2009},
        {"eFlag_MR_Group_ParameterError", 2010},
        {"eFlag_MR_Group_HadExist", 2011},
        {"eFlag_MR_Group_AmountBeyond", 2012},
        {"eFlag_MR_Group_IDNotExist", 2013},
        {"eFlag_MR_Group_IDHadCreatedToday", 2014},
        {"eFlag_Error", -1},
        {"eFlag_Local_Invalid", -2},
        {"eFlag_Checking_Token", 5001},
        {"eFlag_NotInWhiteList", -3},
        {"eFlag_LbsNeedOpenLocationService", -4},
        {"eFlag_LbsLocateFail", -5},
        {"eFlag_NeedLogin", 3001},
        {"eFlag_UrlLogin", 3002},
        {"eFlag_NeedSelectAccount", 3003},
        {"eFlag_AccountRefresh", 3004},
        {"eFlag_Need_Realname_Auth", 3005},
        {"eFlag_InvalidOnGuest", -7},
        {"eFlag_Guest_AccessTokenInvalid", 4001},
        {"eFlag_Guest_LoginFailed", 4002},
        {"eFlag_Guest_RegisterFailed", 4003},
    };
};
template <>
struct engine::EnumNames<Pirsk::eTokenType> {
    static constexpr engine::EnumName values[] = {
        {"eToken_Yoro_Access", 1}, {"eToken_Yoro_Pay", 2},   {"eToken_MR_Access", 3},
        {"eToken_MR_Code", 4},     {"eToken_MR_Refresh", 5}, {"eToken_Guest_Access", 6},
    };
};
template <>
struct engine::EnumNames<Pirsk::ePermission> {
    // Rows are matched as whole numbers and a mask is not split into its bits: 4 gives
    // "eOPEN_PERMISSION_BIT02", but 12 (bits 2 and 3) gives no name.
    static constexpr engine::EnumName values[] = {
        {"eOPEN_NONE", 0},
        {"eOPEN_PERMISSION_GET_USER_INFO", 2},
        {"eOPEN_PERMISSION_BIT02", 4},
        {"eOPEN_PERMISSION_BIT03", 8},
        {"eOPEN_PERMISSION_BIT04", 16},
        {"eOPEN_PERMISSION_BIT05", 32},
        {"eOPEN_PERMISSION_BIT06", 64},
        {"eOPEN_PERMISSION_BIT07", 128},
        {"eOPEN_PERMISSION_BIT08", 256},
        {"eOPEN_PERMISSION_BIT09", 512},
        {"eOPEN_PERMISSION_BIT10", 1024},
        {"eOPEN_PERMISSION_BIT11", 2048},
        {"eOPEN_PERMISSION_BIT12", 4096},
        {"eOPEN_PERMISSION_BIT13", 8192},
        {"eOPEN_PERMISSION_BIT14", 16384},
        {"eOPEN_PERMISSION_BIT15", 32768},
        {"eOPEN_PERMISSION_BIT16", 65536},
        {"eOPEN_PERMISSION_BIT17", 131072},
        {"eOPEN_PERMISSION_BIT18", 262144},
        {"eOPEN_PERMISSION_BIT19", 524288},
        {"eOPEN_PERMISSION_BIT20", 1048576},
        {"eOPEN_PERMISSION_BIT21", 2097152},
        {"eOPEN_PERMISSION_BIT22", 4194304},
        {"eOPEN_PERMISSION_GET_APP_FRIENDS", 8388608},
        {"eOPEN_ALL", 16777215},
    };
};
template <>
struct engine::EnumNames<Pirsk::RealNameAuthErrCode> {
    // With no row for 0, an answer that lacks "errorCode" shows as "errorCode:0" in the text form
    // of RealNameAuthRet.
    static constexpr engine::EnumName values[] = {
        {"eErrCode_SystemError", 1},          {"eErrCode_NoAuth", 2},
        {"eErrCode_RequestFrequently", 3},    {"eErrCode_NoRecord", 4},
        {"eErrCode_AlreadyRegisted", 5},      {"eErrCode_BindCountLimit", 6},
        {"eErrCode_UserNoRegist", 7},         {"eErrCode_InvalidParam", 100},
        {"eErrCode_InvalidIDCard", 101},      {"eErrCode_InvalidBirth", 102},
        {"eErrCode_InvalidChineseName", 103}, {"eErrCode_InvalidToken", 104},
    };
};
template <>
struct engine::EnumNames<Pirsk::eMSG_NOTICETYPE> {
    // Each lookup sees one enum's table, so numbers may repeat between tables: 2 is
    // eMSG_NOTICETYPE_ALL here and eMSG_CONTENTTYPE_WEB in the next.
    static constexpr engine::EnumName values[] = {
        {"eMSG_NOTICETYPE_ALERT", 0},
        {"eMSG_NOTICETYPE_SCROLL", 1},
        {"eMSG_NOTICETYPE_ALL", 2},
    };
};
template <>
struct engine::EnumNames<Pirsk::eMSG_CONTENTTYPE> {
    static constexpr engine::EnumName values[] = {
        {"eMSG_CONTENTTYPE_TEXT", 0},
        {"eMSG_CONTENTTYPE_IMAGE", 1},
        {"eMSG_CONTENTTYPE_WEB", 2},
    };
};
template <>
struct engine::EnumNames<Pirsk::eMireloScene> {
    static constexpr engine::EnumName values[] = {
        {"MireloScene_Session", 0},
        {"MireloScene_Timeline", 1},
    };
};
template <>
struct engine::EnumNames<Pirsk::eYoroScene> {
    static constexpr engine::EnumName values[] = {
        {"YoroScene_None", 0},
        {"YoroScene_Space", 1},
        {"YoroScene_Session", 2},
    };
};
template <>
struct engine::EnumNames<Pirsk::eADType> {
    static constexpr engine::EnumName values[] = {
        {"Type_Pause", 1},
        {"Type_Stop", 2},
    };
};
template <>
struct engine::EnumNames<Pirsk::ePIRSK_SCREENDIR> {
    // These names carry no prefix. They appear in log text only, as in "screenDir:PORTRAIT"; the
    // JSON writer puts the number 1 instead.
    static constexpr engine::EnumName values[] = {
        {"SENSOR", 0},
        {"PORTRAIT", 1},
        {"LANDSCAPE", 2},
    };
};
template <>
struct engine::EnumNames<Pirsk::eFlenkLogLevel> {
    static constexpr engine::EnumName values[] = {
        {"eFlenkLogLevel_S", 0}, {"eFlenkLogLevel_E", 1}, {"eFlenkLogLevel_W", 2},
        {"eFlenkLogLevel_I", 3}, {"eFlenkLogLevel_D", 4}, {"eFlenkLogLevel_V", 5},
    };
};
template <>
struct engine::EnumNames<Pirsk::eIDType> {
    static constexpr engine::EnumName values[] = {
        {"IDCards", 0}, {"HKMacaoPass", 1}, {"HKMacaoTaiwanID", 2}, {"Passport", 3}, {"PoliceCertificate", 4},
    };
};
template <>
struct engine::EnumNames<Pirsk::eApiName> {
    static constexpr engine::EnumName values[] = {
        {"eApiName_Api0", 0},
        {"eApiName_Api1", 1},
        {"eApiName_Api2", 2},
        {"eApiName_Api3", 3},
    };
};
template <>
struct engine::EnumNames<Pirsk::YoroVersion> {
    static constexpr engine::EnumName values[] = {
        {"YoroVersion_NotInstalled", 0}, {"YoroVersion_Level1", 1}, {"YoroVersion_Level2", 2},
        {"YoroVersion_Level3", 3},       {"YoroVersion_Level4", 4}, {"YoroVersion_Level5", 5},
        {"YoroVersion_Level6", 6},
    };
};
template <>
struct engine::EnumNames<Pirsk::XVSelfUpdateStatus> {
    static constexpr engine::EnumName values[] = {
        {"STATUS_OK", 0},
        {"STATUS_CHECKUPDATE_FAILURE", 1},
        {"STATUS_CHECKUPDATE_RESPONSE_IS_NULL", 2},
    };
};
template <>
struct engine::EnumNames<Pirsk::XVSelfUpdateMethod> {
    static constexpr engine::EnumName values[] = {
        {"UpdateMethod_NoUpdate", 0},
        {"UpdateMethod_Normal", 1},
        {"UpdateMethod_ByPatch", 2},
    };
};
template <>
struct engine::EnumNames<Pirsk::XVAssistantDownloadTaskState> {
    // The prefix differs from the enum's own name, so a lookup needs the full
    // "DownloadSDKTaskState_PAUSED" to get 3.
    static constexpr engine::EnumName values[] = {
        {"DownloadSDKTaskState_WAITING", 1}, {"DownloadSDKTaskState_DOWNLOADING", 2},
        {"DownloadSDKTaskState_PAUSED", 3},  {"DownloadSDKTaskState_SUCCEED", 4},
        {"DownloadSDKTaskState_FAILED", 5},  {"DownloadSDKTaskState_DELETE", 6},
    };
};
template <>
struct engine::EnumNames<Pirsk::XVSelfUpdateTaskState> {
    static constexpr engine::EnumName values[] = {
        {"SelfUpdateSDKTaskState_SUCCESS", 0},
        {"SelfUpdateSDKTaskState_DOWNLOADING", 1},
        {"SelfUpdateSDKTaskState_FAILURE", 2},
    };
};
template <>
struct engine::EnumNames<Pirsk::XVQOBInstallState> {
    // The names are matched as spelled here: "LOWWER_VERSION_INSTALLED" gives 2, and any other
    // spelling gives nothing.
    static constexpr engine::EnumName values[] = {
        {"ALREADY_INSTALLED", 0},
        {"UN_INSTALLED", 1},
        {"LOWWER_VERSION_INSTALLED", 2},
    };
};
template <>
struct engine::EnumNames<Pirsk::GameStatusType> {
    static constexpr engine::EnumName values[] = {
        {"GAME_STATUS_TYPE_APP", 1},
        {"GAME_STATUS_TYPE_PIRSK", 2},
        {"GAME_STATUS_TYPE_GAME", 3},
        {"GAME_STATUS_TYPE_GAME_EXT", 4},
    };
};
