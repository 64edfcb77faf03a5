/*
 * Forwards the facade's operations to AndroidConnector's static calls and turns typed arguments
 * into plain ones on the way: enums become ints, while records, maps and string lists become JSON
 * text. Answers come back as the connector gives them, except the login record and the notice
 * list, which are parsed from JSON into records. No method here keeps state between calls, so
 * pairing and ordering calls is up to the caller. Operations that belong to the other platform end
 * in PhoneOnly, which logs and throws without reaching the connector.
 */
#include "game/editions/pirsk/platform/android_connector.h"
#include "game/editions/pirsk/platform/zq_platform_android.h"
#include "game/editions/pirsk/platform/zq_platform_json.h"

namespace Pirsk {

// The enum's number is what crosses to the connector, so renumbering ePlatform would change which
// platform is asked for. Nothing comes back from the call, so its return says nothing about
// whether the login worked.
void ZQPlatformAndroid::ZQLogin(ePlatform platform) {
    AndroidConnector::Login(static_cast<int>(platform));
}

void ZQPlatformAndroid::ZQQrCodeLogin(ePlatform platform) {
    AndroidConnector::QrCodeLogin(static_cast<int>(platform));
}

bool ZQPlatformAndroid::ZQLogout() {
    return AndroidConnector::Logout();
}

// Asks the connector for the JSON text on each call and parses it into a new LoginRet; nothing is
// cached. A LoginRet starts with flag eFlag_Error and empty ids until the text fills them, so look
// at flag before using the ids.
LoginRet ZQPlatformAndroid::ZQGetLoginRecord() {
    return LoginRet::ParseJson(AndroidConnector::GetLoginRecord());
}

bool ZQPlatformAndroid::ZQSwitchUser(bool flag) {
    return AndroidConnector::SwitchUser(flag);
}

// Takes the permission set as a raw int, not as ePermission. Init sends eOPEN_ALL through here as
// its last step, so a set sent before Init is followed by that one.
void ZQPlatformAndroid::ZQSetPermission(int permissions) {
    AndroidConnector::SetPermission(permissions);
}

void ZQPlatformAndroid::ZQRefreshMRToken() {
    AndroidConnector::RefreshMRToken();
}

// The record travels as one JSON text, so the member names written by its ToJson are part of the
// contract with the receiving side.
void ZQPlatformAndroid::ZQRealNameAuth(const RealNameAuthInfo& info) {
    AndroidConnector::RealNameAuth(info.ToJson());
}

// Five neighbouring parameters are all strings, so the compiler cannot catch two that are swapped.
// Keep the order title, desc, url, musicUrl, imgUrl in step with the connector's.
void ZQPlatformAndroid::ZQSendToYoroWithMusic(eYoroScene scene, const std::string& title,
                                              const std::string& desc, const std::string& url,
                                              const std::string& musicUrl, const std::string& imgUrl) {
    AndroidConnector::SendToYoroWithMusic(static_cast<int>(scene), title, desc, url, musicUrl, imgUrl);
}

// act has no enum and goes through unchecked as a plain int. The eight strings after it are told
// apart by position alone.
bool ZQPlatformAndroid::ZQSendToYoroGameFriend(int act, const std::string& fopenid, const std::string& title,
                                               const std::string& summary, const std::string& targetUrl,
                                               const std::string& imgUrl, const std::string& previewText,
                                               const std::string& gameTag, const std::string& extInfo) {
    return AndroidConnector::SendToYoroGameFriend(act, fopenid, title, summary, targetUrl, imgUrl,
                                                  previewText, gameTag, extInfo);
}

// The bool is the connector's own answer to the request; the player's information is not part of
// what this returns.
bool ZQPlatformAndroid::ZQQueryYoroMyInfo() {
    return AndroidConnector::QueryYoroMyInfo();
}

bool ZQPlatformAndroid::ZQQueryYoroGameFriendsInfo() {
    return AndroidConnector::QueryYoroGameFriendsInfo();
}

void ZQPlatformAndroid::ZQBindYoroGroup(const std::string& unionid, const std::string& unionName,
                                        const std::string& zoneid, const std::string& signature) {
    AndroidConnector::BindYoroGroup(unionid, unionName, zoneid, signature);
}

// The connector's call joins by the key alone, so groupNum is dropped. The overload that takes
// only groupKey makes the same call, and both therefore behave alike on this platform.
void ZQPlatformAndroid::ZQJoinYoroGroup(const std::string& groupNum, const std::string& groupKey) {
    (void)groupNum;
    AndroidConnector::JoinYoroGroup(groupKey);
}

void ZQPlatformAndroid::ZQAddGameFriendToYoro(const std::string& fopenid, const std::string& desc,
                                              const std::string& message) {
    AndroidConnector::AddGameFriendToYoro(fopenid, desc, message);
}

// The thumbnail goes as bytes with no separate length argument. This form has neither a scene nor
// a url; ZQSendToMireloWithUrl takes both.
void ZQPlatformAndroid::ZQSendToMirelo(const std::string& title, const std::string& desc,
                                       const std::string& mediaTagName, const ByteArray& thumbImgData,
                                       const std::string& messageExt) {
    AndroidConnector::SendToMirelo(title, desc, mediaTagName, thumbImgData, messageExt);
}

void ZQPlatformAndroid::ZQSendToMireloWithUrl(eMireloScene scene, const std::string& title,
                                              const std::string& desc, const std::string& url,
                                              const std::string& mediaTagName, const ByteArray& thumbImgData,
                                              const std::string& messageExt) {
    AndroidConnector::SendToMireloWithUrl(static_cast<int>(scene), title, desc, url, mediaTagName,
                                          thumbImgData, messageExt);
}

// Sends the picture's bytes. ZQSendToMireloWithPhotoPath takes the same arguments but names a file
// in place of the bytes.
void ZQPlatformAndroid::ZQSendToMireloWithPhoto(eMireloScene scene, const std::string& mediaTagName,
                                                const ByteArray& imgData, const std::string& messageExt,
                                                const std::string& mediaAction) {
    AndroidConnector::SendToMireloWithPhoto(static_cast<int>(scene), mediaTagName, imgData, messageExt,
                                            mediaAction);
}

// musicUrl comes before musicDataUrl, and both are plain strings, so an exchange of the two would
// compile unnoticed.
void ZQPlatformAndroid::ZQSendToMireloWithMusic(eMireloScene scene, const std::string& title,
                                                const std::string& desc, const std::string& musicUrl,
                                                const std::string& musicDataUrl,
                                                const std::string& mediaTagName, const ByteArray& imgData,
                                                const std::string& messageExt,
                                                const std::string& mediaAction) {
    AndroidConnector::SendToMireloWithMusic(static_cast<int>(scene), title, desc, musicUrl, musicDataUrl,
                                            mediaTagName, imgData, messageExt, mediaAction);
}

// typeInfo and button are turned into two separate JSON values, not one combined object, and take
// the fourth and fifth places, between content and pirskExtInfo.
bool ZQPlatformAndroid::ZQSendMessageToMireloGameCenter(const std::string& fOpenid, const std::string& title,
                                                        const std::string& content,
                                                        const MRMessageTypeInfo& typeInfo,
                                                        const MRMessageButton& button,
                                                        const std::string& pirskExtInfo) {
    return AndroidConnector::SendMessageToMireloGameCenter(fOpenid, title, content, typeInfo.ToJson(),
                                                           button.ToJson(), pirskExtInfo);
}

// Here messageExt comes before mediaTagName, the reverse of ZQSendToMirelo and its variants, where
// the tag comes first. Both are strings, so arguments copied from one call to the other would be
// silently exchanged.
bool ZQPlatformAndroid::ZQSendToMRGameFriend(const std::string& fOpenId, const std::string& title,
                                             const std::string& description, const std::string& mediaId,
                                             const std::string& messageExt, const std::string& mediaTagName,
                                             const std::string& extInfo) {
    return AndroidConnector::SendToMRGameFriend(fOpenId, title, description, mediaId, messageExt,
                                                mediaTagName, extInfo);
}

bool ZQPlatformAndroid::ZQQueryMRMyInfo() {
    return AndroidConnector::QueryMRMyInfo();
}

bool ZQPlatformAndroid::ZQQueryMRGameFriendsInfo() {
    return AndroidConnector::QueryMRGameFriendsInfo();
}

// The room's name is given only here. ZQJoinMRGroup and ZQQueryMRGroupInfo find the group by
// unionid, so the same id has to be used in all three.
void ZQPlatformAndroid::ZQCreateMRGroup(const std::string& unionid, const std::string& chatRoomName,
                                        const std::string& chatRoomNickName) {
    AndroidConnector::CreateMRGroup(unionid, chatRoomName, chatRoomNickName);
}

void ZQPlatformAndroid::ZQJoinMRGroup(const std::string& unionid, const std::string& chatRoomNickName) {
    AndroidConnector::JoinMRGroup(unionid, chatRoomNickName);
}

void ZQPlatformAndroid::ZQQueryMRGroupInfo(const std::string& unionid) {
    AndroidConnector::QueryMRGroupInfo(unionid);
}

// msgType and subType are neighbouring raw ints, so their order matters and no range is checked
// here. As in ZQSendToMRGameFriend, messageExt comes before mediaTagName.
void ZQPlatformAndroid::ZQSendToMRGroup(int msgType, int subType, const std::string& unionid,
                                        const std::string& title, const std::string& description,
                                        const std::string& messageExt, const std::string& mediaTagName,
                                        const std::string& imgUrl, const std::string& extInfo) {
    AndroidConnector::SendToMRGroup(msgType, subType, unionid, title, description, messageExt, mediaTagName,
                                    imgUrl, extInfo);
}

void ZQPlatformAndroid::ZQOpenMireloDeeplink(const std::string& link) {
    AndroidConnector::OpenMireloDeeplink(link);
}

// Of the two overloads, this one reports the connector's bool. The one with a single body text
// goes to FeedbackWithBody and returns nothing.
bool ZQPlatformAndroid::ZQFeedback(const std::string& game, const std::string& txt) {
    return AndroidConnector::Feedback(game, txt);
}

void ZQPlatformAndroid::ZQFeedback(const std::string& body) {
    AndroidConnector::FeedbackWithBody(body);
}

void ZQPlatformAndroid::ZQEnableCrashReport(bool crashReport, bool crashAnalytics) {
    AndroidConnector::EnableCrashReport(crashReport, crashAnalytics);
}

// The parameters become one JSON object whose values are all text: a map of level to 3 is sent as
// {"level":"3"}, and an empty map as {}. Numbers therefore have to be formatted by the caller.
void ZQPlatformAndroid::ZQReportEvent(const std::string& name,
                                      const std::map<std::string, std::string>& params, bool isRealTime) {
    AndroidConnector::ReportEvent(name, TextMapJson(params), isRealTime);
}

std::string ZQPlatformAndroid::ZQGetVersion() {
    return AndroidConnector::GetVersion();
}

std::string ZQPlatformAndroid::ZQGetChannelId() {
    return AndroidConnector::GetChannelId();
}

// Gives the version of the chosen platform's app, whereas ZQGetVersion takes no platform and asks
// through a different connector call.
std::string ZQPlatformAndroid::ZQGetPlatformAPPVersion(ePlatform platform) {
    return AndroidConnector::GetPlatformAPPVersion(static_cast<int>(platform));
}

std::string ZQPlatformAndroid::ZQGetRegisterChannelId() {
    return AndroidConnector::GetRegisterChannelId();
}

bool ZQPlatformAndroid::ZQIsPlatformInstalled(ePlatform platform) {
    return AndroidConnector::IsPlatformInstalled(static_cast<int>(platform));
}

std::string ZQPlatformAndroid::ZQGetPfKey() {
    return AndroidConnector::GetPfKey();
}

std::string ZQPlatformAndroid::ZQGetPf() {
    return AndroidConnector::GetPf();
}

// Takes no platform, unlike ZQLogin, and like it returns nothing, so the outcome cannot be read
// from the call.
void ZQPlatformAndroid::ZQLoginWithLocalInfo() {
    AndroidConnector::LoginWithLocalInfo();
}

void ZQPlatformAndroid::ZQShowNotice(const std::string& scene) {
    AndroidConnector::ShowNotice(scene);
}

// Takes no scene, unlike ZQShowNotice, so a caller cannot limit the hiding to one scene.
void ZQPlatformAndroid::ZQHideScrollNotice() {
    AndroidConnector::HideScrollNotice();
}

void ZQPlatformAndroid::ZQOpenUrl(const std::string& openUrl) {
    AndroidConnector::OpenUrl(openUrl);
}

// The connector has separate names where the facade overloads: the form with a screen direction
// goes to OpenUrlWithScreenDir, the plain one to OpenUrl.
void ZQPlatformAndroid::ZQOpenUrl(const std::string& openUrl, ePIRSK_SCREENDIR screenDir) {
    AndroidConnector::OpenUrlWithScreenDir(openUrl, static_cast<int>(screenDir));
}

std::string ZQPlatformAndroid::ZQGetEncodeUrl(const std::string& openUrl) {
    return AndroidConnector::GetEncodeUrl(openUrl);
}

// NoticeListFromJson turns an unreadable answer into an empty list after logging it, so an empty
// result means either no notices or a failed read, and the caller cannot tell which.
std::vector<NoticeInfo> ZQPlatformAndroid::ZQGetNoticeData(const std::string& scene) {
    return NoticeListFromJson(AndroidConnector::GetNoticeData(scene));
}

bool ZQPlatformAndroid::ZQOpenAmsCenter(const std::string& parameters) {
    return AndroidConnector::OpenAmsCenter(parameters);
}

void ZQPlatformAndroid::ZQGetNearbyPersonInfo() {
    AndroidConnector::GetNearbyPersonInfo();
}

bool ZQPlatformAndroid::ZQCleanLocation() {
    return AndroidConnector::CleanLocation();
}

// Returns only the connector's bool; the coordinates are not part of the result.
bool ZQPlatformAndroid::ZQGetLocationInfo() {
    return AndroidConnector::GetLocationInfo();
}

// No record is kept of which statuses were started, so matching this with ZQEndGameStatus by the
// same status text is the caller's job.
void ZQPlatformAndroid::ZQStartGameStatus(const std::string& status) {
    AndroidConnector::StartGameStatus(status);
}

// The connector takes the outcome as an int, so succ is sent as 1 or 0. errorCode is sent in both
// cases: a success with code 0 goes out as (status, 1, 0).
void ZQPlatformAndroid::ZQEndGameStatus(const std::string& status, bool succ, int errorCode) {
    AndroidConnector::EndGameStatus(status, succ ? 1 : 0, errorCode);
}

void ZQPlatformAndroid::ZQShowAD(eADType type) {
    AndroidConnector::ShowAD(static_cast<int>(type));
}

// Closes by type alone, so it needs the same eADType that was given to ZQShowAD.
void ZQPlatformAndroid::ZQCloseAD(eADType type) {
    AndroidConnector::CloseAD(static_cast<int>(type));
}

void ZQPlatformAndroid::ZQSetPushTag(const std::string& tag) {
    AndroidConnector::SetPushTag(tag);
}

void ZQPlatformAndroid::ZQDeletePushTag(const std::string& tag) {
    AndroidConnector::DeletePushTag(tag);
}

void ZQPlatformAndroid::ZQClearLocalNotifications() {
    AndroidConnector::ClearLocalNotifications();
}

// Init writes its banner through here at level D before it sets up the MessageCenter, so this path
// must not come to depend on the callback object.
void ZQPlatformAndroid::ZQFlenkLog(eFlenkLogLevel level, const std::string& log) {
    AndroidConnector::FlenkLog(static_cast<int>(level), log);
}

void ZQPlatformAndroid::ZQJoinYoroGroup(const std::string& groupKey) {
    AndroidConnector::JoinYoroGroup(groupKey);
}

void ZQPlatformAndroid::ZQQueryYoroGroupInfo(const std::string& unionid, const std::string& zoneid) {
    AndroidConnector::QueryYoroGroupInfo(unionid, zoneid);
}

// groupOpenid comes first and unionid second, while ZQQueryYoroGroupInfo starts with unionid. Both
// are strings, so mind the order.
void ZQPlatformAndroid::ZQUnbindYoroGroup(const std::string& groupOpenid, const std::string& unionid) {
    AndroidConnector::UnbindYoroGroup(groupOpenid, unionid);
}

void ZQPlatformAndroid::ZQQueryYoroGroupKey(const std::string& groupOpenid) {
    AndroidConnector::QueryYoroGroupKey(groupOpenid);
}

void ZQPlatformAndroid::ZQAddCardToMRCardPackage(const std::string& cardId, const std::string& timestamp,
                                                 const std::string& sign) {
    AndroidConnector::AddCardToMRCardPackage(cardId, timestamp, sign);
}

// Only the path is handed over; whether the file exists is not checked here.
void ZQPlatformAndroid::ZQSendToMireloWithPhotoPath(eMireloScene scene, const std::string& mediaTagName,
                                                    const std::string& imgPath, const std::string& messageExt,
                                                    const std::string& mediaAction) {
    AndroidConnector::SendToMireloWithPhotoPath(static_cast<int>(scene), mediaTagName, imgPath, messageExt,
                                                mediaAction);
}

// The overload that works on this platform: the image is given as a text address, not as bytes.
// imgUrlLen is passed on as received and not derived from imgUrl, so the caller has to keep the
// two in step.
bool ZQPlatformAndroid::ZQSendToYoro(eYoroScene scene, const std::string& title, const std::string& desc,
                                     const std::string& url, const std::string& imgUrl, int imgUrlLen) {
    return AndroidConnector::SendToYoro(static_cast<int>(scene), title, desc, url, imgUrl, imgUrlLen);
}

void ZQPlatformAndroid::ZQSendToYoroWithPhoto(eYoroScene scene, const std::string& imgFilePath) {
    AndroidConnector::SendToYoroWithPhoto(static_cast<int>(scene), imgFilePath);
}

// The paths travel as one JSON array, so two files are sent as ["a.png","b.png"] and an empty
// vector as []. Their order is kept.
void ZQPlatformAndroid::ZQSendToYoroWithRichPhoto(const std::string& summary,
                                                  const std::vector<std::string>& imgFilePaths) {
    AndroidConnector::SendToYoroWithRichPhoto(summary, TextListJson(imgFilePaths));
}

void ZQPlatformAndroid::ZQSendToYoroWithVideo(const std::string& summary, const std::string& videoPath) {
    AndroidConnector::SendToYoroWithVideo(summary, videoPath);
}

// The number of eApiName is what the connector receives, so its values must stay matched to the
// receiving side.
bool ZQPlatformAndroid::ZQCheckApiSupport(eApiName apiName) {
    return AndroidConnector::CheckApiSupport(static_cast<int>(apiName));
}

void ZQPlatformAndroid::ZQStartSaveUpdate(bool useYYB) {
    AndroidConnector::StartSaveUpdate(useYYB);
}

void ZQPlatformAndroid::ZQCheckNeedUpdate() {
    AndroidConnector::CheckNeedUpdate();
}

// The connector's int is returned as it is, not reduced to a bool, so callers see its exact value.
int ZQPlatformAndroid::ZQCheckQOBInstalled() {
    return AndroidConnector::CheckQOBInstalled();
}

// The record's type picks the overload: LocalMessageAndroid is sent as JSON and the connector's
// 64-bit result is returned whole, while LocalMessageIOS leads to the throwing form.
std::int64_t ZQPlatformAndroid::ZQAddLocalNotification(const LocalMessageAndroid& message) {
    return AndroidConnector::AddLocalNotification(message.ToJson());
}

int ZQPlatformAndroid::ZQGetPaytokenValidTime() {
    return AndroidConnector::GetPaytokenValidTime();
}

// From here on the operations are not offered on this platform. The casts to void only keep the
// compiler from warning about unused parameters, and no return statement is needed because
// PhoneOnly is [[noreturn]]. A caller with an image address can use the other overload.
bool ZQPlatformAndroid::ZQSendToYoro(eYoroScene scene, const std::string& title, const std::string& desc,
                                     const std::string& url, const std::vector<std::uint8_t>& imgData,
                                     int imgDataLen) {
    (void)scene, (void)title, (void)desc, (void)url, (void)imgData, (void)imgDataLen;
    PhoneOnly("ZQSendToYoro");
}

// Bytes are refused here; the overload that takes a file path is the one that reaches the
// connector.
void ZQPlatformAndroid::ZQSendToYoroWithPhoto(eYoroScene scene, const std::vector<std::uint8_t>& imgData) {
    (void)scene, (void)imgData;
    PhoneOnly("ZQSendToYoroWithPhoto");
}

void ZQPlatformAndroid::ZQSendToMireloWeb(eMireloScene scene, const std::string& title,
                                          const std::string& desc, const std::string& url) {
    (void)scene, (void)title, (void)desc, (void)url;
    PhoneOnly("ZQSendToMireloWeb");
}

// Throws like the other web variants, whereas ZQSendToMireloWithUrl, which takes a thumbnail as
// bytes, is forwarded.
void ZQPlatformAndroid::ZQSendToMireloWebWithUrl(eMireloScene scene, const std::string& title,
                                                 const std::string& desc, const std::string& url,
                                                 const std::string& mediaTagName, const std::string& imgUrl) {
    (void)scene, (void)title, (void)desc, (void)url, (void)mediaTagName, (void)imgUrl;
    PhoneOnly("ZQSendToMireloWebWithUrl");
}

void ZQPlatformAndroid::ZQSendToMireloWebWithPhoto(eMireloScene scene, const std::string& mediaTagName,
                                                   const std::vector<std::uint8_t>& imgData) {
    (void)scene, (void)mediaTagName, (void)imgData;
    PhoneOnly("ZQSendToMireloWebWithPhoto");
}

// Never yields a number: the exception leaves the function first, so callers must be ready to
// catch NotImplementedError.
int ZQPlatformAndroid::ZQGetIphoneYoroVersion() {
    PhoneOnly("ZQGetIphoneYoroVersion");
}

std::int64_t ZQPlatformAndroid::ZQAddLocalNotification(const LocalMessageIOS& message) {
    (void)message;
    PhoneOnly("ZQAddLocalNotification");
}

std::int64_t ZQPlatformAndroid::ZQAddLocalNotificationAtFront(const LocalMessageIOS& message) {
    (void)message;
    PhoneOnly("ZQAddLocalNotificationAtFront");
}

// Clearing one notification by its record throws, while ZQClearLocalNotifications, which takes no
// argument, is forwarded.
void ZQPlatformAndroid::ZQClearLocalNotification(const LocalMessageIOS& message) {
    (void)message;
    PhoneOnly("ZQClearLocalNotification");
}

void ZQPlatformAndroid::ZQOpenPIRSKLog(bool enable) {
    (void)enable;
    PhoneOnly("ZQOpenPIRSKLog");
}

std::string ZQPlatformAndroid::ZQGetGuestID() {
    PhoneOnly("ZQGetGuestID");
}

void ZQPlatformAndroid::ZQResetGuestID() {
    PhoneOnly("ZQResetGuestID");
}

}  // namespace Pirsk
