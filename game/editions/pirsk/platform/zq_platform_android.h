/*
 * Layers the Android operations over the common facade. Init runs the shared start-up, registers
 * MessageCenter::NativeMessageConsumer with the library and sends the version report, in that
 * order. Queries return the library's answer directly, whereas a login only starts here and
 * finishes later as an event raised through the message centre. Where the library or an export is
 * missing, the call logs an error and gives a neutral result such as false or an empty text. The
 * last group of overrides, from the byte-image ZQSendToYoro on, logs a line and throws
 * NotImplementedError.
 */
#pragma once
// ZQPlatformAndroid: the facade on Android: each operation forwards to its native stub
// (AndroidConnector), converting records, lists and maps to JSON text on the way.

#include "game/editions/pirsk/platform/zq_platform_tavik.h"

namespace Pirsk {

// Adds no fields of its own, so what an operation needs comes from its arguments, the base class
// or the connector.
class ZQPlatformAndroid : public ZQPlatformTavik {
  public:
    /// The common start-up, then the library's callback registration and the version report.
    void Init() override;
    // Passes the platform as its number: Mirelo 1, Yoro 2, Guest 5. It returns before the outcome
    // is known; LoginEvent follows on the main thread once the queued message is delivered.
    void ZQLogin(ePlatform platform) override;
    // Reports through the same LoginEvent as ZQLogin, so a subscriber cannot tell the two apart by
    // the event alone.
    void ZQQrCodeLogin(ePlatform platform) override;
    // Nonzero from the library means true: 3 gives true, 0 gives false. False also covers a
    // library or export that could not be found.
    bool ZQLogout() override;
    // Maps the library's JSON text to a record. Init uses it too, through ReportVersion, so
    // start-up makes one GetLoginRecord call.
    LoginRet ZQGetLoginRecord() override;
    bool ZQSwitchUser(bool flag) override;
    void ZQSetPermission(int permissions) override;
    void ZQRefreshMRToken() override;
    void ZQRealNameAuth(const RealNameAuthInfo& info) override;
    void ZQSendToYoroWithMusic(eYoroScene scene, const std::string& title, const std::string& desc,
                               const std::string& url, const std::string& musicUrl,
                               const std::string& imgUrl) override;
    bool ZQSendToYoroGameFriend(int act, const std::string& fopenid, const std::string& title,
                                const std::string& summary, const std::string& targetUrl,
                                const std::string& imgUrl, const std::string& previewText,
                                const std::string& gameTag, const std::string& extInfo) override;
    bool ZQQueryYoroMyInfo() override;
    bool ZQQueryYoroGameFriendsInfo() override;
    void ZQBindYoroGroup(const std::string& unionid, const std::string& unionName, const std::string& zoneid,
                         const std::string& signature) override;
    // The group number is not passed on: ("12345", "key-1") reaches JoinYoroGroup with "key-1"
    // alone, the same call the one-argument overload makes.
    void ZQJoinYoroGroup(const std::string& groupNum, const std::string& groupKey) override;
    void ZQAddGameFriendToYoro(const std::string& fopenid, const std::string& desc,
                               const std::string& message) override;
    // The image crosses as a pointer and a length: three bytes arrive with 3, an absent image as
    // null with 0.
    void ZQSendToMirelo(const std::string& title, const std::string& desc, const std::string& mediaTagName,
                        const ByteArray& thumbImgData, const std::string& messageExt) override;
    void ZQSendToMireloWithUrl(eMireloScene scene, const std::string& title, const std::string& desc,
                               const std::string& url, const std::string& mediaTagName,
                               const ByteArray& thumbImgData, const std::string& messageExt) override;
    void ZQSendToMireloWithPhoto(eMireloScene scene, const std::string& mediaTagName,
                                 const ByteArray& imgData, const std::string& messageExt,
                                 const std::string& mediaAction) override;
    void ZQSendToMireloWithMusic(eMireloScene scene, const std::string& title, const std::string& desc,
                                 const std::string& musicUrl, const std::string& musicDataUrl,
                                 const std::string& mediaTagName, const ByteArray& imgData,
                                 const std::string& messageExt, const std::string& mediaAction) override;
    // typeInfo and button are turned into JSON texts that name their type, such as
    // {"type":"TypeInfoText"}; the remaining arguments stay plain text.
    bool ZQSendMessageToMireloGameCenter(const std::string& fOpenid, const std::string& title,
                                         const std::string& content, const MRMessageTypeInfo& typeInfo,
                                         const MRMessageButton& button,
                                         const std::string& pirskExtInfo) override;
    bool ZQSendToMRGameFriend(const std::string& fOpenId, const std::string& title,
                              const std::string& description, const std::string& mediaId,
                              const std::string& messageExt, const std::string& mediaTagName,
                              const std::string& extInfo) override;
    bool ZQQueryMRMyInfo() override;
    bool ZQQueryMRGameFriendsInfo() override;
    void ZQCreateMRGroup(const std::string& unionid, const std::string& chatRoomName,
                         const std::string& chatRoomNickName) override;
    void ZQJoinMRGroup(const std::string& unionid, const std::string& chatRoomNickName) override;
    void ZQQueryMRGroupInfo(const std::string& unionid) override;
    void ZQSendToMRGroup(int msgType, int subType, const std::string& unionid, const std::string& title,
                         const std::string& description, const std::string& messageExt,
                         const std::string& mediaTagName, const std::string& imgUrl,
                         const std::string& extInfo) override;
    void ZQOpenMireloDeeplink(const std::string& link) override;
    // The two overloads reach different exports: this one Feedback, the single-text one
    // FeedbackWithBody.
    bool ZQFeedback(const std::string& game, const std::string& txt) override;
    void ZQFeedback(const std::string& body) override;
    // Both flags cross as integers, so (true, false) arrives as 1, 0.
    void ZQEnableCrashReport(bool crashReport, bool crashAnalytics) override;
    // The map is sent as one JSON object with sorted keys, for example {"a":"1","b":"x"}, and
    // isRealTime as 1 or 0.
    void ZQReportEvent(const std::string& name, const std::map<std::string, std::string>& params,
                       bool isRealTime) override;
    // The library's version, not the wrapper's, which is ZQPlatform::Version(). Empty when the
    // library cannot be opened.
    std::string ZQGetVersion() override;
    std::string ZQGetChannelId() override;
    std::string ZQGetPlatformAPPVersion(ePlatform platform) override;
    std::string ZQGetRegisterChannelId() override;
    // False can mean either not installed or that the library could not be asked.
    bool ZQIsPlatformInstalled(ePlatform platform) override;
    std::string ZQGetPfKey() override;
    // A null text from the library becomes an empty string.
    std::string ZQGetPf() override;
    void ZQLoginWithLocalInfo() override;
    void ZQShowNotice(const std::string& scene) override;
    void ZQHideScrollNotice() override;
    void ZQOpenUrl(const std::string& openUrl) override;
    // Uses its own export, OpenUrlWithScreenDir, with the direction as a number: LANDSCAPE is sent
    // as 2.
    void ZQOpenUrl(const std::string& openUrl, ePIRSK_SCREENDIR screenDir) override;
    std::string ZQGetEncodeUrl(const std::string& openUrl) override;
    // Reads the list under "_notice_list". If that member is absent, an error is logged and the
    // result is empty, so an empty list does not prove there are no notices.
    std::vector<NoticeInfo> ZQGetNoticeData(const std::string& scene) override;
    bool ZQOpenAmsCenter(const std::string& parameters) override;
    void ZQGetNearbyPersonInfo() override;
    bool ZQCleanLocation() override;
    bool ZQGetLocationInfo() override;
    void ZQStartGameStatus(const std::string& status) override;
    void ZQEndGameStatus(const std::string& status, bool succ, int errorCode) override;
    void ZQShowAD(eADType type) override;
    void ZQCloseAD(eADType type) override;
    void ZQSetPushTag(const std::string& tag) override;
    void ZQDeletePushTag(const std::string& tag) override;
    void ZQClearLocalNotifications() override;
    // The level crosses as its number, eFlenkLogLevel_W being 2, and UTF-8 text arrives unchanged.
    void ZQFlenkLog(eFlenkLogLevel level, const std::string& log) override;
    void ZQJoinYoroGroup(const std::string& groupKey) override;
    void ZQQueryYoroGroupInfo(const std::string& unionid, const std::string& zoneid) override;
    void ZQUnbindYoroGroup(const std::string& groupOpenid, const std::string& unionid) override;
    void ZQQueryYoroGroupKey(const std::string& groupOpenid) override;
    void ZQAddCardToMRCardPackage(const std::string& cardId, const std::string& timestamp,
                                  const std::string& sign) override;
    void ZQSendToMireloWithPhotoPath(eMireloScene scene, const std::string& mediaTagName,
                                     const std::string& imgPath, const std::string& messageExt,
                                     const std::string& mediaAction) override;
    // Takes the image as a URL text; imgUrlLen is passed on as given, not computed from imgUrl.
    // The overload taking bytes throws instead.
    bool ZQSendToYoro(eYoroScene scene, const std::string& title, const std::string& desc,
                      const std::string& url, const std::string& imgUrl, int imgUrlLen) override;
    void ZQSendToYoroWithPhoto(eYoroScene scene, const std::string& imgFilePath) override;
    // The paths are joined into one JSON array text, such as ["/a.png","/b.png"].
    void ZQSendToYoroWithRichPhoto(const std::string& summary,
                                   const std::vector<std::string>& imgFilePaths) override;
    void ZQSendToYoroWithVideo(const std::string& summary, const std::string& videoPath) override;
    bool ZQCheckApiSupport(eApiName apiName) override;
    void ZQStartSaveUpdate(bool useYYB) override;
    void ZQCheckNeedUpdate() override;
    // Returned as the library gives it, negative values included, so do not treat it as a yes or
    // no.
    int ZQCheckQOBInstalled() override;
    // The id is 64 bits wide and can exceed the int range; keep it in a std::int64_t.
    std::int64_t ZQAddLocalNotification(const LocalMessageAndroid& message) override;
    int ZQGetPaytokenValidTime() override;
    // Throws NotImplementedError, as do the overrides after it. The argument type alone decides
    // between this and the working overload, so changing an image from a URL to bytes turns a send
    // into an exception.
    bool ZQSendToYoro(eYoroScene scene, const std::string& title, const std::string& desc,
                      const std::string& url, const std::vector<std::uint8_t>& imgData,
                      int imgDataLen) override;
    void ZQSendToYoroWithPhoto(eYoroScene scene, const std::vector<std::uint8_t>& imgData) override;
    void ZQSendToMireloWeb(eMireloScene scene, const std::string& title, const std::string& desc,
                           const std::string& url) override;
    void ZQSendToMireloWebWithUrl(eMireloScene scene, const std::string& title, const std::string& desc,
                                  const std::string& url, const std::string& mediaTagName,
                                  const std::string& imgUrl) override;
    void ZQSendToMireloWebWithPhoto(eMireloScene scene, const std::string& mediaTagName,
                                    const std::vector<std::uint8_t>& imgData) override;
    int ZQGetIphoneYoroVersion() override;
    // The record type picks the behaviour: LocalMessageIOS throws, LocalMessageAndroid is
    // forwarded.
    std::int64_t ZQAddLocalNotification(const LocalMessageIOS& message) override;
    std::int64_t ZQAddLocalNotificationAtFront(const LocalMessageIOS& message) override;
    void ZQClearLocalNotification(const LocalMessageIOS& message) override;
    void ZQOpenPIRSKLog(bool enable) override;
    std::string ZQGetGuestID() override;
    void ZQResetGuestID() override;

  private:
    // Called last in Init, it sends the wrapper version and stored open id joined by an
    // underscore. Failures are logged and not passed on, so start-up continues. Once the report
    // object exists, its handle is released whether or not the call succeeds.
    void ReportVersion();
};

}  // namespace Pirsk
