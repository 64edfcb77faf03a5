/*
 * Declares the abstract set of login, sharing, group, notice and notification operations that
 * callers use without touching the native library. Its signatures take enumerations, records, maps
 * and lists where the stubs of AndroidConnector take 32-bit integers and texts, so an
 * implementation that forwards to those stubs has to flatten arguments on the way down and rebuild
 * records on the way up. The interface itself holds no state. Such an implementation also inherits
 * the connector's main-thread rule and its habit of answering false, zero or empty text when an
 * export cannot be found.
 */
#pragma once
// IPirsk: the wrapper's facade over the publisher's login library, in the publisher's slot order. The
// game uses Init, the two logins, the logout and the installed-app query; the rest is carried for the
// publisher's other services. Overloads that the publisher tells apart by name only here differ by their
// parameter types. The phone-only operations of the other platform fail with NotImplementedError.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/editions/pirsk/records/local_message_android.h"
#include "game/editions/pirsk/records/local_message_ios.h"
#include "game/editions/pirsk/records/login_ret.h"
#include "game/editions/pirsk/records/mr_message_type_info.h"
#include "game/editions/pirsk/records/notice_info.h"
#include "game/editions/pirsk/records/pirsk_enums.h"
#include "game/editions/pirsk/records/real_name_auth_info.h"

namespace Pirsk {

/// An operation this platform does not offer (the other platform's phone-only operations).
class NotImplementedError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

/// A byte array argument; nothing is a null array.
using ByteArray = std::optional<std::vector<std::uint8_t>>;

// Every operation is pure virtual, so a subclass that leaves one out stays abstract and cannot be
// created; adding an operation here means adding it to each implementation. Declaration order
// decides the virtual table layout on the usual compilers, so an operation inserted in the middle
// shifts the later ones and all code using this header must be rebuilt together.
class IPirsk {
  public:
    // Lets an implementation be deleted through an IPirsk pointer; without a virtual destructor
    // that would be undefined behaviour.
    virtual ~IPirsk() = default;

    /// The start-up: once per process (the login screen guards it).
    virtual void Init() = 0;
    // Returns nothing, so a caller cannot read success or failure from the call itself.
    virtual void ZQLogin(ePlatform platform) = 0;
    virtual void ZQQrCodeLogin(ePlatform platform) = 0;
    // The connector's Logout also answers false when its export is missing, so a forwarded false
    // does not tell a refused logout from an absent library.
    virtual bool ZQLogout() = 0;
    // The matching stub yields one text, from which the record must be built. That text is empty
    // when the export is missing, so the empty case needs handling as well.
    virtual LoginRet ZQGetLoginRecord() = 0;
    virtual bool ZQSwitchUser(bool flag) = 0;
    virtual void ZQSetPermission(int permissions) = 0;
    virtual void ZQRefreshMRToken() = 0;
    virtual void ZQRealNameAuth(const RealNameAuthInfo& info) = 0;
    // A std::string cannot be absent, unlike the connector's Text: "" reaches the library as a
    // pointer to an empty text, not as a null pointer. Texts cross as NUL-terminated copies, so
    // anything after an embedded NUL is lost to a reader that stops there.
    virtual void ZQSendToYoroWithMusic(eYoroScene scene, const std::string& title, const std::string& desc,
                                       const std::string& url, const std::string& musicUrl,
                                       const std::string& imgUrl) = 0;
    virtual bool ZQSendToYoroGameFriend(int act, const std::string& fopenid, const std::string& title,
                                        const std::string& summary, const std::string& targetUrl,
                                        const std::string& imgUrl, const std::string& previewText,
                                        const std::string& gameTag, const std::string& extInfo) = 0;
    virtual bool ZQQueryYoroMyInfo() = 0;
    virtual bool ZQQueryYoroGameFriendsInfo() = 0;
    virtual void ZQBindYoroGroup(const std::string& unionid, const std::string& unionName,
                                 const std::string& zoneid, const std::string& signature) = 0;
    // The connector's JoinYoroGroup accepts a group key alone, so groupNum has no parameter to
    // travel in there.
    virtual void ZQJoinYoroGroup(const std::string& groupNum, const std::string& groupKey) = 0;
    virtual void ZQAddGameFriendToYoro(const std::string& fopenid, const std::string& desc,
                                       const std::string& message) = 0;
    // For thumbImgData, nothing and an empty vector are different values: both have length 0 at
    // the connector, but only nothing is defined to pass a null pointer.
    virtual void ZQSendToMirelo(const std::string& title, const std::string& desc,
                                const std::string& mediaTagName, const ByteArray& thumbImgData,
                                const std::string& messageExt) = 0;
    virtual void ZQSendToMireloWithUrl(eMireloScene scene, const std::string& title, const std::string& desc,
                                       const std::string& url, const std::string& mediaTagName,
                                       const ByteArray& thumbImgData, const std::string& messageExt) = 0;
    virtual void ZQSendToMireloWithPhoto(eMireloScene scene, const std::string& mediaTagName,
                                         const ByteArray& imgData, const std::string& messageExt,
                                         const std::string& mediaAction) = 0;
    virtual void ZQSendToMireloWithMusic(eMireloScene scene, const std::string& title,
                                         const std::string& desc, const std::string& musicUrl,
                                         const std::string& musicDataUrl, const std::string& mediaTagName,
                                         const ByteArray& imgData, const std::string& messageExt,
                                         const std::string& mediaAction) = 0;
    // typeInfo and button are records here but plain texts in the stub, so each must be turned
    // into text before the call.
    virtual bool ZQSendMessageToMireloGameCenter(const std::string& fOpenid, const std::string& title,
                                                 const std::string& content,
                                                 const MRMessageTypeInfo& typeInfo,
                                                 const MRMessageButton& button,
                                                 const std::string& pirskExtInfo) = 0;
    // Here messageExt comes before mediaTagName, while ZQSendToMirelo and its variants take
    // mediaTagName first. All seven parameters are strings, so a swapped pair still compiles.
    virtual bool ZQSendToMRGameFriend(const std::string& fOpenId, const std::string& title,
                                      const std::string& description, const std::string& mediaId,
                                      const std::string& messageExt, const std::string& mediaTagName,
                                      const std::string& extInfo) = 0;
    virtual bool ZQQueryMRMyInfo() = 0;
    virtual bool ZQQueryMRGameFriendsInfo() = 0;
    virtual void ZQCreateMRGroup(const std::string& unionid, const std::string& chatRoomName,
                                 const std::string& chatRoomNickName) = 0;
    virtual void ZQJoinMRGroup(const std::string& unionid, const std::string& chatRoomNickName) = 0;
    virtual void ZQQueryMRGroupInfo(const std::string& unionid) = 0;
    virtual void ZQSendToMRGroup(int msgType, int subType, const std::string& unionid,
                                 const std::string& title, const std::string& description,
                                 const std::string& messageExt, const std::string& mediaTagName,
                                 const std::string& imgUrl, const std::string& extInfo) = 0;
    virtual void ZQOpenMireloDeeplink(const std::string& link) = 0;
    // The two overloads match different exports: this one pairs with Feedback and has a result,
    // the single-text one with FeedbackWithBody and has none.
    virtual bool ZQFeedback(const std::string& game, const std::string& txt) = 0;
    virtual void ZQFeedback(const std::string& body) = 0;
    virtual void ZQEnableCrashReport(bool crashReport, bool crashAnalytics) = 0;
    // The map keeps one value per key and iterates in key order, not insertion order: adding "b"
    // then "a" yields "a" first. The stub takes a single body text, so the pairs must be
    // serialized.
    virtual void ZQReportEvent(const std::string& name, const std::map<std::string, std::string>& params,
                               bool isRealTime) = 0;
    virtual std::string ZQGetVersion() = 0;
    virtual std::string ZQGetChannelId() = 0;
    virtual std::string ZQGetPlatformAPPVersion(ePlatform platform) = 0;
    virtual std::string ZQGetRegisterChannelId() = 0;
    virtual bool ZQIsPlatformInstalled(ePlatform platform) = 0;
    virtual std::string ZQGetPfKey() = 0;
    virtual std::string ZQGetPf() = 0;
    virtual void ZQLoginWithLocalInfo() = 0;
    virtual void ZQShowNotice(const std::string& scene) = 0;
    virtual void ZQHideScrollNotice() = 0;
    virtual void ZQOpenUrl(const std::string& openUrl) = 0;
    // Pairs with the separate export OpenUrlWithScreenDir, not with OpenUrl.
    virtual void ZQOpenUrl(const std::string& openUrl, ePIRSK_SCREENDIR screenDir) = 0;
    virtual std::string ZQGetEncodeUrl(const std::string& openUrl) = 0;
    // The stub returns all notices as one text, which has to be split into records.
    virtual std::vector<NoticeInfo> ZQGetNoticeData(const std::string& scene) = 0;
    virtual bool ZQOpenAmsCenter(const std::string& parameters) = 0;
    virtual void ZQGetNearbyPersonInfo() = 0;
    virtual bool ZQCleanLocation() = 0;
    virtual bool ZQGetLocationInfo() = 0;
    virtual void ZQStartGameStatus(const std::string& status) = 0;
    // The stub takes succ as an int, so true arrives as 1 and false as 0.
    virtual void ZQEndGameStatus(const std::string& status, bool succ, int errorCode) = 0;
    virtual void ZQShowAD(eADType type) = 0;
    virtual void ZQCloseAD(eADType type) = 0;
    virtual void ZQSetPushTag(const std::string& tag) = 0;
    virtual void ZQDeletePushTag(const std::string& tag) = 0;
    virtual void ZQClearLocalNotifications() = 0;
    virtual void ZQFlenkLog(eFlenkLogLevel level, const std::string& log) = 0;
    virtual void ZQJoinYoroGroup(const std::string& groupKey) = 0;
    virtual void ZQQueryYoroGroupInfo(const std::string& unionid, const std::string& zoneid) = 0;
    virtual void ZQUnbindYoroGroup(const std::string& groupOpenid, const std::string& unionid) = 0;
    virtual void ZQQueryYoroGroupKey(const std::string& groupOpenid) = 0;
    virtual void ZQAddCardToMRCardPackage(const std::string& cardId, const std::string& timestamp,
                                          const std::string& sign) = 0;
    virtual void ZQSendToMireloWithPhotoPath(eMireloScene scene, const std::string& mediaTagName,
                                             const std::string& imgPath, const std::string& messageExt,
                                             const std::string& mediaAction) = 0;
    // Chosen over the byte overload by the type of the fifth argument. Writing {} there fits both
    // a string and a vector, so the call is ambiguous and does not compile.
    virtual bool ZQSendToYoro(eYoroScene scene, const std::string& title, const std::string& desc,
                              const std::string& url, const std::string& imgUrl, int imgUrlLen) = 0;
    virtual void ZQSendToYoroWithPhoto(eYoroScene scene, const std::string& imgFilePath) = 0;
    // The stub takes the paths as one text, so the list must be joined into it.
    virtual void ZQSendToYoroWithRichPhoto(const std::string& summary,
                                           const std::vector<std::string>& imgFilePaths) = 0;
    virtual void ZQSendToYoroWithVideo(const std::string& summary, const std::string& videoPath) = 0;
    virtual bool ZQCheckApiSupport(eApiName apiName) = 0;
    virtual void ZQStartSaveUpdate(bool useYYB) = 0;
    virtual void ZQCheckNeedUpdate() = 0;
    // A forwarded 0 may be the library's own answer or the stub's fallback for a missing export.
    virtual int ZQCheckQOBInstalled() = 0;
    virtual std::int64_t ZQAddLocalNotification(const LocalMessageAndroid& message) = 0;
    virtual int ZQGetPaytokenValidTime() = 0;
    // From here to the end no operation has a connector stub that takes its arguments; where a
    // name recurs, the stub belongs to the earlier overload. An operation that fails with
    // NotImplementedError throws instead of returning false or zero, so checking the result is not
    // enough; the error derives from std::logic_error and can be caught as std::exception.
    virtual bool ZQSendToYoro(eYoroScene scene, const std::string& title, const std::string& desc,
                              const std::string& url, const std::vector<std::uint8_t>& imgData,
                              int imgDataLen) = 0;
    virtual void ZQSendToYoroWithPhoto(eYoroScene scene, const std::vector<std::uint8_t>& imgData) = 0;
    virtual void ZQSendToMireloWeb(eMireloScene scene, const std::string& title, const std::string& desc,
                                   const std::string& url) = 0;
    virtual void ZQSendToMireloWebWithUrl(eMireloScene scene, const std::string& title,
                                          const std::string& desc, const std::string& url,
                                          const std::string& mediaTagName, const std::string& imgUrl) = 0;
    virtual void ZQSendToMireloWebWithPhoto(eMireloScene scene, const std::string& mediaTagName,
                                            const std::vector<std::uint8_t>& imgData) = 0;
    virtual int ZQGetIphoneYoroVersion() = 0;
    virtual std::int64_t ZQAddLocalNotification(const LocalMessageIOS& message) = 0;
    virtual std::int64_t ZQAddLocalNotificationAtFront(const LocalMessageIOS& message) = 0;
    // Takes one message, unlike ZQClearLocalNotifications, which has no parameter and differs in
    // name by a single letter.
    virtual void ZQClearLocalNotification(const LocalMessageIOS& message) = 0;
    virtual void ZQOpenPIRSKLog(bool enable) = 0;
    virtual std::string ZQGetGuestID() = 0;
    virtual void ZQResetGuestID() = 0;
};

}  // namespace Pirsk
