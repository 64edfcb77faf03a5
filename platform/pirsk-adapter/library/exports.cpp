// The 74 exports of the stand-in login library, in the order of the wrapper's stubs, with the C calling
// convention. Each records its call and arguments; those the game and its start-up use behave as the
// publisher's library does as far as the wrapper can see (adapter.h). Text results are allocated with
// malloc (Adapter::AllocateText) and released by the wrapper's stub with free.

#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/pirsk-adapter/library/adapter.h"

// Turns C calls into entries of the call log and gives back scripted or default results. Each
// export fetches the shared Adapter and records its name and arguments before doing anything else,
// so the log shows a call ahead of its effects. Most then just return; the int ones look up
// IntResult under their own name, and text ones usually go through TextResult, which hands over a
// fresh malloc'd copy. Only setBridge and the two login calls reach the adapter's callback thread.
// The macro keeps names unmangled and visible even when the build hides symbols by default.
#define PIRSK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using pirsk_adapter::Adapter;

// A null pointer is logged as JSON null and "" as an empty string, so the log keeps the two apart.
// The text is copied, so the caller's buffer is needed only during the call.
nlohmann::json Text(const char* text) {
    return text == nullptr ? nlohmann::json() : nlohmann::json(std::string(text));
}

/// The bytes as a list (null for a null pointer); the length travels as its own argument.
nlohmann::json Bytes(const unsigned char* bytes, int length) {
    // A null pointer with length 5 is logged as null followed by 5; the length is not used to read
    // anything.
    if (bytes == nullptr) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    // Bytes become numbers: {0, 255} with length 2 gives [0, 255]. A length of zero or less gives
    // an empty list, not null. The caller's buffer must hold at least length bytes.
    for (int i = 0; i < length; ++i) list.push_back(bytes[i]);
    return list;
}

// The fallback must not be null, because it is converted to std::string even when a scripted text
// exists.
char* TextResult(Adapter& a, const char* name, const char* fallback) {
    bool isNull = false;
    const std::string text = a.TextResult(name, fallback, &isNull);
    // A scripted null must reach the caller as a null pointer; allocating here would turn it into
    // "".
    return isNull ? nullptr : a.AllocateText(text);
}

}  // namespace

PIRSK_EXPORT void setBridge(const char* (*bridge)(const char*)) {
    Adapter& a = Adapter::Get();
    // The log holds only true or false for the pointer, so entries do not depend on where the
    // callback was loaded.
    a.Record("setBridge", nlohmann::json::array({bridge != nullptr}));
    a.SetBridge(bridge);
}

// Returns before the outcome is known; the callback gets it later on another thread. Login(2) with
// nothing scripted logs [2], stores a login with flag 0 and platform 2, and queues that message.
// Before setBridge the login is still stored, but no message follows.
PIRSK_EXPORT void Login(int platform) {
    Adapter& a = Adapter::Get();
    a.Record("Login", nlohmann::json::array({platform}));
    a.Login(platform);
}

// Takes the same path as Login, so the message does not show which was called; only the logged
// name does.
PIRSK_EXPORT void QrCodeLogin(int platform) {
    Adapter& a = Adapter::Get();
    a.Record("QrCodeLogin", nlohmann::json::array({platform}));
    a.Login(platform);
}

// Bypasses TextResult, so a text scripted under this name has no effect here; SetStoredLogin is
// the way to change the answer. Before a successful login the caller gets the default record with
// flag -1, not null.
PIRSK_EXPORT char* GetLoginRecord() {
    Adapter& a = Adapter::Get();
    a.Record("GetLoginRecord", nlohmann::json::array({}));
    return a.AllocateText(a.LoginRecord());
}

// Queues no message. A test that expects an answer to this call has to send one with Push.
PIRSK_EXPORT void LoginWithLocalInfo() {
    Adapter& a = Adapter::Get();
    a.Record("LoginWithLocalInfo", nlohmann::json::array({}));
}

PIRSK_EXPORT int Logout() {
    Adapter& a = Adapter::Get();
    a.Record("Logout", nlohmann::json::array({}));
    // Cleared whatever the result says: a scripted 0 is returned with the stored login already
    // gone. No message is sent.
    a.Logout();
    return static_cast<int>(a.IntResult("Logout", 1));
}

// Leaves the stored login as it is and sends no message; only the returned number can be scripted.
PIRSK_EXPORT int SwitchUser(int flag) {
    Adapter& a = Adapter::Get();
    a.Record("SwitchUser", nlohmann::json::array({flag}));
    return static_cast<int>(a.IntResult("SwitchUser", 1));
}

PIRSK_EXPORT void SetPermission(int permissions) {
    Adapter& a = Adapter::Get();
    a.Record("SetPermission", nlohmann::json::array({permissions}));
}

PIRSK_EXPORT int GetPaytokenValidTime() {
    Adapter& a = Adapter::Get();
    a.Record("GetPaytokenValidTime", nlohmann::json::array({}));
    // Falls back to 0, where the other int results here fall back to 1. Scripted values are 64-bit
    // and narrowed by the cast, so they should fit an int: 2^32 + 7 would come back as 7.
    return static_cast<int>(a.IntResult("GetPaytokenValidTime", 0));
}

PIRSK_EXPORT void RefreshMRToken() {
    Adapter& a = Adapter::Get();
    a.Record("RefreshMRToken", nlohmann::json::array({}));
}

PIRSK_EXPORT void RealNameAuth(const char* info) {
    Adapter& a = Adapter::Get();
    // json::array makes even a lone argument a one-element list, so a reader can index arguments
    // the same way for every export.
    a.Record("RealNameAuth", nlohmann::json::array({Text(info)}));
}

PIRSK_EXPORT int QueryYoroMyInfo() {
    Adapter& a = Adapter::Get();
    a.Record("QueryYoroMyInfo", nlohmann::json::array({}));
    return static_cast<int>(a.IntResult("QueryYoroMyInfo", 1));
}

PIRSK_EXPORT int QueryYoroGameFriendsInfo() {
    Adapter& a = Adapter::Get();
    a.Record("QueryYoroGameFriendsInfo", nlohmann::json::array({}));
    return static_cast<int>(a.IntResult("QueryYoroGameFriendsInfo", 1));
}

// imgUrlLen is only logged and does not shorten imgUrl, which must be NUL-terminated: "abc" with
// length 2 is logged as "abc" and 2.
PIRSK_EXPORT int SendToYoro(int scene, const char* title, const char* desc, const char* url,
                            const char* imgUrl, int imgUrlLen) {
    Adapter& a = Adapter::Get();
    a.Record("SendToYoro",
             nlohmann::json::array({scene, Text(title), Text(desc), Text(url), Text(imgUrl), imgUrlLen}));
    return static_cast<int>(a.IntResult("SendToYoro", 1));
}

PIRSK_EXPORT void SendToYoroWithMusic(int scene, const char* title, const char* desc, const char* url,
                                      const char* musicUrl, const char* imgUrl) {
    Adapter& a = Adapter::Get();
    a.Record("SendToYoroWithMusic", nlohmann::json::array({scene, Text(title), Text(desc), Text(url),
                                                           Text(musicUrl), Text(imgUrl)}));
}

PIRSK_EXPORT int SendToYoroGameFriend(int act, const char* fopenid, const char* title, const char* summary,
                                      const char* targetUrl, const char* imgUrl, const char* previewText,
                                      const char* gameTag, const char* extInfo) {
    Adapter& a = Adapter::Get();
    // Arguments are logged in parameter order, and readers of the log rely on position: act is
    // element 0 and extInfo element 8. A new parameter in the middle would shift those after it.
    a.Record("SendToYoroGameFriend",
             nlohmann::json::array({act, Text(fopenid), Text(title), Text(summary), Text(targetUrl),
                                    Text(imgUrl), Text(previewText), Text(gameTag), Text(extInfo)}));
    return static_cast<int>(a.IntResult("SendToYoroGameFriend", 1));
}

PIRSK_EXPORT void SendToYoroWithPhoto(int scene, const char* imgFilePath) {
    Adapter& a = Adapter::Get();
    a.Record("SendToYoroWithPhoto", nlohmann::json::array({scene, Text(imgFilePath)}));
}

// imgFilePaths is logged as the one string it arrives as; it is not split and no file is opened.
PIRSK_EXPORT void SendToYoroWithRichPhoto(const char* summary, const char* imgFilePaths) {
    Adapter& a = Adapter::Get();
    a.Record("SendToYoroWithRichPhoto", nlohmann::json::array({Text(summary), Text(imgFilePaths)}));
}

PIRSK_EXPORT void SendToYoroWithVideo(const char* summary, const char* videoPath) {
    Adapter& a = Adapter::Get();
    a.Record("SendToYoroWithVideo", nlohmann::json::array({Text(summary), Text(videoPath)}));
}

PIRSK_EXPORT void BindYoroGroup(const char* unionid, const char* unionName, const char* zoneid,
                                const char* signature) {
    Adapter& a = Adapter::Get();
    a.Record("BindYoroGroup",
             nlohmann::json::array({Text(unionid), Text(unionName), Text(zoneid), Text(signature)}));
}

PIRSK_EXPORT void JoinYoroGroup(const char* groupKey) {
    Adapter& a = Adapter::Get();
    a.Record("JoinYoroGroup", nlohmann::json::array({Text(groupKey)}));
}

// The group id comes first here and unionid second, while BindYoroGroup starts with unionid. Both
// are plain strings, so a swap would compile and show only in the log.
PIRSK_EXPORT void UnbindYoroGroup(const char* groupOpenid, const char* unionid) {
    Adapter& a = Adapter::Get();
    a.Record("UnbindYoroGroup", nlohmann::json::array({Text(groupOpenid), Text(unionid)}));
}

PIRSK_EXPORT void QueryYoroGroupInfo(const char* unionid, const char* zoneid) {
    Adapter& a = Adapter::Get();
    a.Record("QueryYoroGroupInfo", nlohmann::json::array({Text(unionid), Text(zoneid)}));
}

PIRSK_EXPORT void QueryYoroGroupKey(const char* groupOpenid) {
    Adapter& a = Adapter::Get();
    a.Record("QueryYoroGroupKey", nlohmann::json::array({Text(groupOpenid)}));
}

// Returns nothing and queues no message, so the log entry is its only effect.
PIRSK_EXPORT void AddGameFriendToYoro(const char* fopenid, const char* desc, const char* message) {
    Adapter& a = Adapter::Get();
    a.Record("AddGameFriendToYoro", nlohmann::json::array({Text(fopenid), Text(desc), Text(message)}));
}

PIRSK_EXPORT int QueryMRMyInfo() {
    Adapter& a = Adapter::Get();
    a.Record("QueryMRMyInfo", nlohmann::json::array({}));
    return static_cast<int>(a.IntResult("QueryMRMyInfo", 1));
}

// The returned number is the whole answer; friend data would have to be sent to the callback with
// Push.
PIRSK_EXPORT int QueryMRGameFriendsInfo() {
    Adapter& a = Adapter::Get();
    a.Record("QueryMRGameFriendsInfo", nlohmann::json::array({}));
    return static_cast<int>(a.IntResult("QueryMRGameFriendsInfo", 1));
}

// The image is copied into the log byte by byte before returning, so the caller may release its
// buffer afterwards. A null thumbnail is accepted and logged as null beside its length.
PIRSK_EXPORT void SendToMirelo(const char* title, const char* desc, const char* mediaTagName,
                               const unsigned char* thumbImgData, int thumbImgDataLen,
                               const char* messageExt) {
    Adapter& a = Adapter::Get();
    a.Record("SendToMirelo", nlohmann::json::array({Text(title), Text(desc), Text(mediaTagName),
                                                    Bytes(thumbImgData, thumbImgDataLen), thumbImgDataLen,
                                                    Text(messageExt)}));
}

// Same layout as SendToMirelo with scene in front and url after desc, so the image list moves from
// element 3 to element 5.
PIRSK_EXPORT void SendToMireloWithUrl(int scene, const char* title, const char* desc, const char* url,
                                      const char* mediaTagName, const unsigned char* thumbImgData,
                                      int thumbImgDataLen, const char* messageExt) {
    Adapter& a = Adapter::Get();
    a.Record(
        "SendToMireloWithUrl",
        nlohmann::json::array({scene, Text(title), Text(desc), Text(url), Text(mediaTagName),
                               Bytes(thumbImgData, thumbImgDataLen), thumbImgDataLen, Text(messageExt)}));
}

PIRSK_EXPORT void SendToMireloWithPhoto(int scene, const char* mediaTagName, const unsigned char* imgData,
                                        int imgDataLen, const char* messageExt, const char* mediaAction) {
    Adapter& a = Adapter::Get();
    a.Record("SendToMireloWithPhoto",
             nlohmann::json::array({scene, Text(mediaTagName), Bytes(imgData, imgDataLen), imgDataLen,
                                    Text(messageExt), Text(mediaAction)}));
}

// Takes a path where SendToMireloWithPhoto takes bytes. The path is logged as text and not read,
// so it need not exist, and no length follows it.
PIRSK_EXPORT void SendToMireloWithPhotoPath(int scene, const char* mediaTagName, const char* imgPath,
                                            const char* messageExt, const char* mediaAction) {
    Adapter& a = Adapter::Get();
    a.Record("SendToMireloWithPhotoPath", nlohmann::json::array({scene, Text(mediaTagName), Text(imgPath),
                                                                 Text(messageExt), Text(mediaAction)}));
}

PIRSK_EXPORT void SendToMireloWithMusic(int scene, const char* title, const char* desc, const char* musicUrl,
                                        const char* musicDataUrl, const char* mediaTagName,
                                        const unsigned char* imgData, int imgDataLen, const char* messageExt,
                                        const char* mediaAction) {
    Adapter& a = Adapter::Get();
    // Ten elements: the image list is element 6 and its length element 7, with messageExt and
    // mediaAction after them.
    a.Record("SendToMireloWithMusic",
             nlohmann::json::array({scene, Text(title), Text(desc), Text(musicUrl), Text(musicDataUrl),
                                    Text(mediaTagName), Bytes(imgData, imgDataLen), imgDataLen,
                                    Text(messageExt), Text(mediaAction)}));
}

PIRSK_EXPORT int SendToMRGameFriend(const char* fOpenId, const char* title, const char* description,
                                    const char* mediaId, const char* messageExt, const char* mediaTagName,
                                    const char* extInfo) {
    Adapter& a = Adapter::Get();
    a.Record("SendToMRGameFriend",
             nlohmann::json::array({Text(fOpenId), Text(title), Text(description), Text(mediaId),
                                    Text(messageExt), Text(mediaTagName), Text(extInfo)}));
    // The lookup key must equal the export's name, since tests script the result by that name; a
    // typo would quietly return the fallback.
    return static_cast<int>(a.IntResult("SendToMRGameFriend", 1));
}

PIRSK_EXPORT int SendMessageToMireloGameCenter(const char* fOpenid, const char* title, const char* content,
                                               const char* typeInfo, const char* button,
                                               const char* pirskExtInfo) {
    Adapter& a = Adapter::Get();
    a.Record("SendMessageToMireloGameCenter",
             nlohmann::json::array({Text(fOpenid), Text(title), Text(content), Text(typeInfo), Text(button),
                                    Text(pirskExtInfo)}));
    return static_cast<int>(a.IntResult("SendMessageToMireloGameCenter", 1));
}

PIRSK_EXPORT void CreateMRGroup(const char* unionid, const char* chatRoomName, const char* chatRoomNickName) {
    Adapter& a = Adapter::Get();
    a.Record("CreateMRGroup",
             nlohmann::json::array({Text(unionid), Text(chatRoomName), Text(chatRoomNickName)}));
}

// Has no chatRoomName, so the nickname is element 1 here and element 2 in CreateMRGroup's entry.
PIRSK_EXPORT void JoinMRGroup(const char* unionid, const char* chatRoomNickName) {
    Adapter& a = Adapter::Get();
    a.Record("JoinMRGroup", nlohmann::json::array({Text(unionid), Text(chatRoomNickName)}));
}

PIRSK_EXPORT void QueryMRGroupInfo(const char* unionid) {
    Adapter& a = Adapter::Get();
    a.Record("QueryMRGroupInfo", nlohmann::json::array({Text(unionid)}));
}

// Unlike SendToMRGameFriend it returns nothing, so a result scripted under its name is not used.
PIRSK_EXPORT void SendToMRGroup(int msgType, int subType, const char* unionid, const char* title,
                                const char* description, const char* messageExt, const char* mediaTagName,
                                const char* imgUrl, const char* extInfo) {
    Adapter& a = Adapter::Get();
    a.Record("SendToMRGroup",
             nlohmann::json::array({msgType, subType, Text(unionid), Text(title), Text(description),
                                    Text(messageExt), Text(mediaTagName), Text(imgUrl), Text(extInfo)}));
}

// The link is only logged; nothing is opened.
PIRSK_EXPORT void OpenMireloDeeplink(const char* link) {
    Adapter& a = Adapter::Get();
    a.Record("OpenMireloDeeplink", nlohmann::json::array({Text(link)}));
}

PIRSK_EXPORT void AddCardToMRCardPackage(const char* cardId, const char* timestamp, const char* sign) {
    Adapter& a = Adapter::Get();
    a.Record("AddCardToMRCardPackage", nlohmann::json::array({Text(cardId), Text(timestamp), Text(sign)}));
}

PIRSK_EXPORT void ShowNotice(const char* scene) {
    Adapter& a = Adapter::Get();
    a.Record("ShowNotice", nlohmann::json::array({Text(scene)}));
}

PIRSK_EXPORT void HideScrollNotice() {
    Adapter& a = Adapter::Get();
    a.Record("HideScrollNotice", nlohmann::json::array({}));
}

PIRSK_EXPORT char* GetNoticeData(const char* scene) {
    Adapter& a = Adapter::Get();
    a.Record("GetNoticeData", nlohmann::json::array({Text(scene)}));
    // The default is valid JSON with an empty list, so a caller that parses it finds no notices
    // instead of failing. The scene does not select the text: one scripted value answers for all
    // scenes.
    return TextResult(a, "GetNoticeData", "{\"_notice_list\":[]}");
}

PIRSK_EXPORT void OpenUrl(const char* openUrl) {
    Adapter& a = Adapter::Get();
    a.Record("OpenUrl", nlohmann::json::array({Text(openUrl)}));
}

PIRSK_EXPORT void OpenUrlWithScreenDir(const char* openUrl, int screenDir) {
    Adapter& a = Adapter::Get();
    a.Record("OpenUrlWithScreenDir", nlohmann::json::array({Text(openUrl), screenDir}));
}

PIRSK_EXPORT char* GetEncodeUrl(const char* openUrl) {
    Adapter& a = Adapter::Get();
    a.Record("GetEncodeUrl", nlohmann::json::array({Text(openUrl)}));
    // The URL comes back unencoded unless a text is scripted. Null becomes "" because TextResult
    // needs a real string, yet the log entry above still shows null.
    return TextResult(a, "GetEncodeUrl", openUrl == nullptr ? "" : openUrl);
}

PIRSK_EXPORT int OpenAmsCenter(const char* parameters) {
    Adapter& a = Adapter::Get();
    a.Record("OpenAmsCenter", nlohmann::json::array({Text(parameters)}));
    return static_cast<int>(a.IntResult("OpenAmsCenter", 1));
}

// isRealTime is logged as the int received, so 2 stays 2 and is not reduced to true.
PIRSK_EXPORT void ReportEvent(const char* name, const char* body, int isRealTime) {
    Adapter& a = Adapter::Get();
    a.Record("ReportEvent", nlohmann::json::array({Text(name), Text(body), isRealTime}));
}

PIRSK_EXPORT void GetNearbyPersonInfo() {
    Adapter& a = Adapter::Get();
    a.Record("GetNearbyPersonInfo", nlohmann::json::array({}));
}

PIRSK_EXPORT int GetLocationInfo() {
    Adapter& a = Adapter::Get();
    a.Record("GetLocationInfo", nlohmann::json::array({}));
    return static_cast<int>(a.IntResult("GetLocationInfo", 1));
}

PIRSK_EXPORT int CleanLocation() {
    Adapter& a = Adapter::Get();
    a.Record("CleanLocation", nlohmann::json::array({}));
    return static_cast<int>(a.IntResult("CleanLocation", 1));
}

PIRSK_EXPORT void EnableCrashReport(int crashReport, int crashAnalytics) {
    Adapter& a = Adapter::Get();
    a.Record("EnableCrashReport", nlohmann::json::array({crashReport, crashAnalytics}));
}

// Answers from the set filled by SetInstalled, not from IntResult, so an int scripted under this
// name is ignored. After Reset the set is empty and every platform gives 0.
PIRSK_EXPORT int IsPlatformInstalled(int platform) {
    Adapter& a = Adapter::Get();
    a.Record("IsPlatformInstalled", nlohmann::json::array({platform}));
    return a.IsPlatformInstalled(platform) ? 1 : 0;
}

// The platform is logged but does not affect the answer; one scripted text serves all platforms.
// It is also independent of IsPlatformInstalled, so a platform reported as absent still has a
// version.
PIRSK_EXPORT char* GetPlatformAPPVersion(int platform) {
    Adapter& a = Adapter::Get();
    a.Record("GetPlatformAPPVersion", nlohmann::json::array({platform}));
    return TextResult(a, "GetPlatformAPPVersion", "0");
}

// Every apiName gets the same answer, 1 by default; one scripted value changes it for all of them.
PIRSK_EXPORT int CheckApiSupport(int apiName) {
    Adapter& a = Adapter::Get();
    a.Record("CheckApiSupport", nlohmann::json::array({apiName}));
    return static_cast<int>(a.IntResult("CheckApiSupport", 1));
}

PIRSK_EXPORT char* GetVersion() {
    Adapter& a = Adapter::Get();
    a.Record("GetVersion", nlohmann::json::array({}));
    return TextResult(a, "GetVersion", "standin-1.0.0");
}

PIRSK_EXPORT char* GetChannelId() {
    Adapter& a = Adapter::Get();
    a.Record("GetChannelId", nlohmann::json::array({}));
    return TextResult(a, "GetChannelId", "10000");
}

// Looked up under its own name, so it can be scripted to differ from GetChannelId although both
// default to the same text.
PIRSK_EXPORT char* GetRegisterChannelId() {
    Adapter& a = Adapter::Get();
    a.Record("GetRegisterChannelId", nlohmann::json::array({}));
    return TextResult(a, "GetRegisterChannelId", "10000");
}

PIRSK_EXPORT char* GetPf() {
    Adapter& a = Adapter::Get();
    a.Record("GetPf", nlohmann::json::array({}));
    // Equals the default pf of a login message, so the two agree until one is scripted. Changing
    // pf through SetLoginOutcome does not change this result; keep them in step by scripting both.
    return TextResult(a, "GetPf", "standin-pf");
}

PIRSK_EXPORT char* GetPfKey() {
    Adapter& a = Adapter::Get();
    a.Record("GetPfKey", nlohmann::json::array({}));
    // Tied to pf_key in the login message in the same way as GetPf is to pf.
    return TextResult(a, "GetPfKey", "standin-pf-key");
}

PIRSK_EXPORT int Feedback(const char* game, const char* txt) {
    Adapter& a = Adapter::Get();
    a.Record("Feedback", nlohmann::json::array({Text(game), Text(txt)}));
    return static_cast<int>(a.IntResult("Feedback", 1));
}

PIRSK_EXPORT void FeedbackWithBody(const char* body) {
    Adapter& a = Adapter::Get();
    a.Record("FeedbackWithBody", nlohmann::json::array({Text(body)}));
}

PIRSK_EXPORT int CheckQOBInstalled() {
    Adapter& a = Adapter::Get();
    a.Record("CheckQOBInstalled", nlohmann::json::array({}));
    return static_cast<int>(a.IntResult("CheckQOBInstalled", 1));
}

PIRSK_EXPORT void CheckNeedUpdate() {
    Adapter& a = Adapter::Get();
    a.Record("CheckNeedUpdate", nlohmann::json::array({}));
}

// Sends no progress or completion message; useYYB is logged as the raw int.
PIRSK_EXPORT void StartSaveUpdate(int useYYB) {
    Adapter& a = Adapter::Get();
    a.Record("StartSaveUpdate", nlohmann::json::array({useYYB}));
}

PIRSK_EXPORT void ShowAD(int type) {
    Adapter& a = Adapter::Get();
    a.Record("ShowAD", nlohmann::json::array({type}));
}

// Keeps no record of what ShowAD opened, so a close without a matching show is logged like any
// other.
PIRSK_EXPORT void CloseAD(int type) {
    Adapter& a = Adapter::Get();
    a.Record("CloseAD", nlohmann::json::array({type}));
}

PIRSK_EXPORT void StartGameStatus(const char* status) {
    Adapter& a = Adapter::Get();
    a.Record("StartGameStatus", nlohmann::json::array({Text(status)}));
}

PIRSK_EXPORT void EndGameStatus(const char* status, int succ, int errorCode) {
    Adapter& a = Adapter::Get();
    a.Record("EndGameStatus", nlohmann::json::array({Text(status), succ, errorCode}));
}

PIRSK_EXPORT long long AddLocalNotification(const char* message) {
    Adapter& a = Adapter::Get();
    a.Record("AddLocalNotification", nlohmann::json::array({Text(message)}));
    // The fallback is computed before IntResult runs, so an id is used up even when a scripted
    // value is returned. Unscripted calls give 4294967303, then 4294967304; if a scripted call
    // comes between them, the second is 4294967305. The result stays 64-bit, since narrowing to
    // int would lose the upper half.
    return static_cast<long long>(a.IntResult("AddLocalNotification", a.NextNotificationId()));
}

// Does not rewind the id counter, so later notifications do not reuse ids already handed out.
PIRSK_EXPORT void ClearLocalNotifications() {
    Adapter& a = Adapter::Get();
    a.Record("ClearLocalNotifications", nlohmann::json::array({}));
}

PIRSK_EXPORT void SetPushTag(const char* tag) {
    Adapter& a = Adapter::Get();
    a.Record("SetPushTag", nlohmann::json::array({Text(tag)}));
}

// Tags are not stored, so deleting one that was never set is simply logged.
PIRSK_EXPORT void DeletePushTag(const char* tag) {
    Adapter& a = Adapter::Get();
    a.Record("DeletePushTag", nlohmann::json::array({Text(tag)}));
}

// The text goes into the call log as an argument and is not printed; ClearCallLog and Reset
// discard it with the other entries.
PIRSK_EXPORT void FlenkLog(int level, const char* log) {
    Adapter& a = Adapter::Get();
    a.Record("FlenkLog", nlohmann::json::array({level, Text(log)}));
}
