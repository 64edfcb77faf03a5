#pragma once
// AndroidConnector: the native stubs of the login library, one per export, each calling the export of
// exactly its own name. The library is opened once, by the name "PirskAdapter", on the first stub call;
// each export is looked up on its stub's first call and the entry reused. Main thread only.
//
// Marshalling: a text passes as a NUL-terminated UTF-8 copy that lives for the call (an absent text as a
// null pointer); a bool as a 32-bit 0 or 1; an enumeration as its 32-bit value; a byte array as the
// address of its first byte (null when absent) followed by its length. A bool result is true when
// non-zero; a text result is copied and the library's buffer released with free (the library allocates
// it with malloc).
//
// A missing library or export does not stop the game: the stub writes one error line naming it and
// answers false, zero or empty text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Pirsk {

class AndroidConnector {
  public:
    /// A text argument; nothing passes as a null pointer.
    using Text = std::optional<std::string>;
    /// A byte array argument; nothing passes as a null pointer and length 0.
    using ByteArray = std::optional<std::vector<std::uint8_t>>;
    /// The library's callback: message text in, answer text out.
    using Bridge = const char* (*)(const char*);

    static constexpr const char* kLibraryName = "PirskAdapter";
    static constexpr std::size_t kExportCount = 74;

    /// The export names, in the order of the stubs.
    static std::span<const char* const> ExportNames();
    /// How many times the export has been looked up in the library (0 before its stub's first call).
    static int ResolutionCount(std::string_view exportName);
    /// How many times the library has been opened (at most once per process).
    static int LibraryOpenCount();
    /// Opens another library in place of "PirskAdapter" (a name, a file name or a path). Before the first
    /// stub call only: for tests of a missing library or export.
    static void UseLibrary(std::string nameOrPath);
    /// Where a library name is looked for: beside the program, then in the build tree's folder of the
    /// stand-in; the file name alone (the system's search) when neither holds it.
    static std::string FindLibrary(std::string_view name);

    // --- The stubs, in the order of the exports ---------------------------------------------------
    static void setBridge(Bridge bridge);
    static void Login(int platform);
    static void QrCodeLogin(int platform);
    static std::string GetLoginRecord();
    static void LoginWithLocalInfo();
    static bool Logout();
    static bool SwitchUser(bool flag);
    static void SetPermission(int permissions);
    static std::int32_t GetPaytokenValidTime();
    static void RefreshMRToken();
    static void RealNameAuth(const Text& info);
    static bool QueryYoroMyInfo();
    static bool QueryYoroGameFriendsInfo();
    static bool SendToYoro(int scene, const Text& title, const Text& desc, const Text& url,
                           const Text& imgUrl, int imgUrlLen);
    static void SendToYoroWithMusic(int scene, const Text& title, const Text& desc, const Text& url,
                                    const Text& musicUrl, const Text& imgUrl);
    static bool SendToYoroGameFriend(int act, const Text& fopenid, const Text& title, const Text& summary,
                                     const Text& targetUrl, const Text& imgUrl, const Text& previewText,
                                     const Text& gameTag, const Text& extInfo);
    static void SendToYoroWithPhoto(int scene, const Text& imgFilePath);
    static void SendToYoroWithRichPhoto(const Text& summary, const Text& imgFilePaths);
    static void SendToYoroWithVideo(const Text& summary, const Text& videoPath);
    static void BindYoroGroup(const Text& unionid, const Text& unionName, const Text& zoneid,
                              const Text& signature);
    static void JoinYoroGroup(const Text& groupKey);
    static void UnbindYoroGroup(const Text& groupOpenid, const Text& unionid);
    static void QueryYoroGroupInfo(const Text& unionid, const Text& zoneid);
    static void QueryYoroGroupKey(const Text& groupOpenid);
    static void AddGameFriendToYoro(const Text& fopenid, const Text& desc, const Text& message);
    static bool QueryMRMyInfo();
    static bool QueryMRGameFriendsInfo();
    static void SendToMirelo(const Text& title, const Text& desc, const Text& mediaTagName,
                             const ByteArray& thumbImgData, const Text& messageExt);
    static void SendToMireloWithUrl(int scene, const Text& title, const Text& desc, const Text& url,
                                    const Text& mediaTagName, const ByteArray& thumbImgData,
                                    const Text& messageExt);
    static void SendToMireloWithPhoto(int scene, const Text& mediaTagName, const ByteArray& imgData,
                                      const Text& messageExt, const Text& mediaAction);
    static void SendToMireloWithPhotoPath(int scene, const Text& mediaTagName, const Text& imgPath,
                                          const Text& messageExt, const Text& mediaAction);
    static void SendToMireloWithMusic(int scene, const Text& title, const Text& desc, const Text& musicUrl,
                                      const Text& musicDataUrl, const Text& mediaTagName,
                                      const ByteArray& imgData, const Text& messageExt,
                                      const Text& mediaAction);
    static bool SendToMRGameFriend(const Text& fOpenId, const Text& title, const Text& description,
                                   const Text& mediaId, const Text& messageExt, const Text& mediaTagName,
                                   const Text& extInfo);
    static bool SendMessageToMireloGameCenter(const Text& fOpenid, const Text& title, const Text& content,
                                              const Text& typeInfo, const Text& button,
                                              const Text& pirskExtInfo);
    static void CreateMRGroup(const Text& unionid, const Text& chatRoomName, const Text& chatRoomNickName);
    static void JoinMRGroup(const Text& unionid, const Text& chatRoomNickName);
    static void QueryMRGroupInfo(const Text& unionid);
    static void SendToMRGroup(int msgType, int subType, const Text& unionid, const Text& title,
                              const Text& description, const Text& messageExt, const Text& mediaTagName,
                              const Text& imgUrl, const Text& extInfo);
    static void OpenMireloDeeplink(const Text& link);
    static void AddCardToMRCardPackage(const Text& cardId, const Text& timestamp, const Text& sign);
    static void ShowNotice(const Text& scene);
    static void HideScrollNotice();
    static std::string GetNoticeData(const Text& scene);
    static void OpenUrl(const Text& openUrl);
    static void OpenUrlWithScreenDir(const Text& openUrl, int screenDir);
    static std::string GetEncodeUrl(const Text& openUrl);
    static bool OpenAmsCenter(const Text& parameters);
    static void ReportEvent(const Text& name, const Text& body, bool isRealTime);
    static void GetNearbyPersonInfo();
    static bool GetLocationInfo();
    static bool CleanLocation();
    static void EnableCrashReport(bool crashReport, bool crashAnalytics);
    static bool IsPlatformInstalled(int platform);
    static std::string GetPlatformAPPVersion(int platform);
    static bool CheckApiSupport(int apiName);
    static std::string GetVersion();
    static std::string GetChannelId();
    static std::string GetRegisterChannelId();
    static std::string GetPf();
    static std::string GetPfKey();
    static bool Feedback(const Text& game, const Text& txt);
    static void FeedbackWithBody(const Text& body);
    static std::int32_t CheckQOBInstalled();
    static void CheckNeedUpdate();
    static void StartSaveUpdate(bool useYYB);
    static void ShowAD(int type);
    static void CloseAD(int type);
    static void StartGameStatus(const Text& status);
    static void EndGameStatus(const Text& status, int succ, int errorCode);
    static std::int64_t AddLocalNotification(const Text& message);
    static void ClearLocalNotifications();
    static void SetPushTag(const Text& tag);
    static void DeletePushTag(const Text& tag);
    static void FlenkLog(int level, const Text& log);
};

}  // namespace Pirsk
