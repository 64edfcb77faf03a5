/*
 * Forwards the connector's calls to C functions in a login library that is opened at run time.
 * Each forwarding method asks Entry for its export; Resolve opens the library on the first such
 * request, looks the symbol up once and keeps the address in a shared table. The method then
 * converts its arguments to plain C types, calls the function with no lock held and converts the
 * result back. If the library or the export is absent, an error line is logged and the method
 * returns false, zero or an empty string, or simply returns. UseLibrary has to come before the
 * first forwarded call to have an effect.
 */
#include "game/editions/pirsk/platform/android_connector.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/log.h"

namespace Pirsk {
namespace {

// The names are the exact symbols passed to dlsym, and their positions must match the Export
// enumerators below: Export::Login is 1 and kExportNames[1] is "Login". An entry added, removed or
// moved here needs the same change there, and kExportCount must equal the number of names, because
// a larger count would leave null pointers at the end for ResolutionCount to compare.
constexpr std::array<const char*, AndroidConnector::kExportCount> kExportNames{{
    "setBridge",
    "Login",
    "QrCodeLogin",
    "GetLoginRecord",
    "LoginWithLocalInfo",
    "Logout",
    "SwitchUser",
    "SetPermission",
    "GetPaytokenValidTime",
    "RefreshMRToken",
    "RealNameAuth",
    "QueryYoroMyInfo",
    "QueryYoroGameFriendsInfo",
    "SendToYoro",
    "SendToYoroWithMusic",
    "SendToYoroGameFriend",
    "SendToYoroWithPhoto",
    "SendToYoroWithRichPhoto",
    "SendToYoroWithVideo",
    "BindYoroGroup",
    "JoinYoroGroup",
    "UnbindYoroGroup",
    "QueryYoroGroupInfo",
    "QueryYoroGroupKey",
    "AddGameFriendToYoro",
    "QueryMRMyInfo",
    "QueryMRGameFriendsInfo",
    "SendToMirelo",
    "SendToMireloWithUrl",
    "SendToMireloWithPhoto",
    "SendToMireloWithPhotoPath",
    "SendToMireloWithMusic",
    "SendToMRGameFriend",
    "SendMessageToMireloGameCenter",
    "CreateMRGroup",
    "JoinMRGroup",
    "QueryMRGroupInfo",
    "SendToMRGroup",
    "OpenMireloDeeplink",
    "AddCardToMRCardPackage",
    "ShowNotice",
    "HideScrollNotice",
    "GetNoticeData",
    "OpenUrl",
    "OpenUrlWithScreenDir",
    "GetEncodeUrl",
    "OpenAmsCenter",
    "ReportEvent",
    "GetNearbyPersonInfo",
    "GetLocationInfo",
    "CleanLocation",
    "EnableCrashReport",
    "IsPlatformInstalled",
    "GetPlatformAPPVersion",
    "CheckApiSupport",
    "GetVersion",
    "GetChannelId",
    "GetRegisterChannelId",
    "GetPf",
    "GetPfKey",
    "Feedback",
    "FeedbackWithBody",
    "CheckQOBInstalled",
    "CheckNeedUpdate",
    "StartSaveUpdate",
    "ShowAD",
    "CloseAD",
    "StartGameStatus",
    "EndGameStatus",
    "AddLocalNotification",
    "ClearLocalNotifications",
    "SetPushTag",
    "DeletePushTag",
    "FlenkLog",
}};

// The enumerators take the values 0, 1, 2 and so on, and serve as the index into both kExportNames
// and Library::slots. The compiler does not check that the two lists agree; a mismatch would call
// a different export through the wrong signature.
enum class Export : std::size_t {
    setBridge,
    Login,
    QrCodeLogin,
    GetLoginRecord,
    LoginWithLocalInfo,
    Logout,
    SwitchUser,
    SetPermission,
    GetPaytokenValidTime,
    RefreshMRToken,
    RealNameAuth,
    QueryYoroMyInfo,
    QueryYoroGameFriendsInfo,
    SendToYoro,
    SendToYoroWithMusic,
    SendToYoroGameFriend,
    SendToYoroWithPhoto,
    SendToYoroWithRichPhoto,
    SendToYoroWithVideo,
    BindYoroGroup,
    JoinYoroGroup,
    UnbindYoroGroup,
    QueryYoroGroupInfo,
    QueryYoroGroupKey,
    AddGameFriendToYoro,
    QueryMRMyInfo,
    QueryMRGameFriendsInfo,
    SendToMirelo,
    SendToMireloWithUrl,
    SendToMireloWithPhoto,
    SendToMireloWithPhotoPath,
    SendToMireloWithMusic,
    SendToMRGameFriend,
    SendMessageToMireloGameCenter,
    CreateMRGroup,
    JoinMRGroup,
    QueryMRGroupInfo,
    SendToMRGroup,
    OpenMireloDeeplink,
    AddCardToMRCardPackage,
    ShowNotice,
    HideScrollNotice,
    GetNoticeData,
    OpenUrl,
    OpenUrlWithScreenDir,
    GetEncodeUrl,
    OpenAmsCenter,
    ReportEvent,
    GetNearbyPersonInfo,
    GetLocationInfo,
    CleanLocation,
    EnableCrashReport,
    IsPlatformInstalled,
    GetPlatformAPPVersion,
    CheckApiSupport,
    GetVersion,
    GetChannelId,
    GetRegisterChannelId,
    GetPf,
    GetPfKey,
    Feedback,
    FeedbackWithBody,
    CheckQOBInstalled,
    CheckNeedUpdate,
    StartSaveUpdate,
    ShowAD,
    CloseAD,
    StartGameStatus,
    EndGameStatus,
    AddLocalNotification,
    ClearLocalNotifications,
    SetPushTag,
    DeletePushTag,
    FlenkLog,
};

// The lookup state of one export. The looked flag is separate from address because a symbol that
// was not found also leaves address null, and without the flag the search would be repeated at
// each call.
struct ExportSlot {
    void* address = nullptr;
    bool looked = false;
    // Counts dlsym calls for this export. It stays at 0 until the export is wanted and the library
    // is open, and the looked flag keeps it from passing 1.
    int resolutions = 0;
};

// The process-wide state of the connector. The mutex guards the other fields, so functions that
// read or change them take it first. The handle is kept for the life of the process and is not
// closed, which keeps the cached addresses valid.
struct Library {
    std::mutex mutex;
    std::string name = AndroidConnector::kLibraryName;
    void* handle = nullptr;
    // Set at the first attempt, whether it succeeds or not, so it means "tried" and a null handle
    // beside it means that the attempt failed.
    bool opened = false;
    int openCount = 0;
    // The loader's message from the failed open, kept because later calls report it again without
    // opening anything.
    std::string error;
    std::array<ExportSlot, AndroidConnector::kExportCount> slots{};
};

Library& TheLibrary() {
    // A function-local static is built on first use, and the language makes that construction
    // happen once even when several threads arrive together.
    static Library library;
    return library;
}

/// A name ("PirskAdapter", the file libPirskAdapter.so), a file name ("libm.so.6") or a path.
void* OpenLibrary(const std::string& name, std::string& error) {
    // A slash or ".so" in the name marks it as a file. "PirskAdapter" has neither and goes through
    // FindLibrary, while "libm.so.6" is handed to dlopen as it stands and found through the
    // loader's own search.
    const bool isFile = name.find('/') != std::string::npos || name.find(".so") != std::string::npos;
    const std::string path = isFile ? name : AndroidConnector::FindLibrary(name);
    // RTLD_NOW binds the library's undefined symbols at once, so a missing dependency fails here,
    // where it can be reported, and not in the middle of a later call. RTLD_LOCAL keeps its
    // symbols from being used to resolve those of libraries loaded afterwards.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // The message must be copied right after the failed dlopen, since the next dl call may replace
    // or clear it.
    if (handle == nullptr) error = dlerror();
    return handle;
}

/// The export's address, or null after one error line naming it.
void* Resolve(Export which) {
    Library& library = TheLibrary();
    const char* name = kExportNames[static_cast<std::size_t>(which)];
    std::string failure;
    {
        // One lock covers both the opening and the lookup, so two threads making their first calls
        // together open the library once, and neither sees a half-filled slot.
        std::lock_guard lock(library.mutex);
        if (!library.opened) {
            // Marking the attempt before it is made means a failed open is final: later calls skip
            // this block, find the null handle and report the stored error.
            library.opened = true;
            ++library.openCount;
            library.handle = OpenLibrary(library.name, library.error);
        }
        ExportSlot& slot = library.slots[static_cast<std::size_t>(which)];
        // With no handle the slot stays untouched. With one, the first request for an export does
        // the search and later requests reuse its result, found or not.
        if (library.handle != nullptr && !slot.looked) {
            slot.looked = true;
            ++slot.resolutions;
            dlerror();
            slot.address = dlsym(library.handle, name);
        }
        if (slot.address != nullptr) return slot.address;
        // The text is put together while the lock is held because it reads the shared name and
        // error. It tells a library that did not open from one that opened but lacks this symbol.
        failure =
            library.handle == nullptr
                ? "the login library \"" + library.name + "\" could not be opened (" + library.error + ")"
                : "the login library \"" + library.name + "\" has no export \"" + name + "\"";
    }
    // Logged after the lock is released: the mutex is not recursive, so a log handler that called
    // back into the connector would otherwise block on it. A missing export is reported again at
    // each call, not just at the first.
    engine::Log::Error("AndroidConnector: " + failure + "; " + name + " not called");
    return nullptr;
}

// The cast tells the compiler the export's signature, and nothing verifies it. Fn must therefore
// match the C function's parameter types, their order and its return type exactly; a difference
// compiles and then misbehaves at the call. In the signatures used below, booleans cross as int
// and byte arrays as a pointer followed by a length.
template <class Fn>
Fn Entry(Export which) {
    return reinterpret_cast<Fn>(Resolve(which));
}

// An unset text becomes a null pointer, while a set but empty one becomes a pointer to "", so the
// library can tell the two apart. The pointer borrows the caller's string and is good for the
// duration of the call.
const char* Arg(const AndroidConnector::Text& text) {
    return text ? text->c_str() : nullptr;
}
// The bytes are lent without a copy or a terminator, so the export needs the count from Length
// beside this pointer.
const unsigned char* Arg(const AndroidConnector::ByteArray& bytes) {
    return bytes ? bytes->data() : nullptr;
}
// The exports take the size as an int, so the array must be no larger than an int can hold. An
// unset array counts as 0, the same as an empty one.
int Length(const AndroidConnector::ByteArray& bytes) {
    return bytes ? static_cast<int>(bytes->size()) : 0;
}

/// Copies the library's text and releases its buffer (allocated by the library with malloc).
std::string TakeText(char* text) {
    if (text == nullptr) return {};
    // The copy has to be made before the buffer is released, and it ends at the first zero byte.
    // After this call the caller must not use or free the pointer again.
    std::string copy(text);
    std::free(text);
    return copy;
}

}  // namespace

std::span<const char* const> AndroidConnector::ExportNames() {
    // The span refers to a table with static storage, so callers may keep it for as long as they
    // like.
    return kExportNames;
}

// Finds the slot by a linear search on the name. The answer is 0 for an unknown name, for an
// export not yet requested and for one requested while the library could not be opened; otherwise
// it is 1.
int AndroidConnector::ResolutionCount(std::string_view exportName) {
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    for (std::size_t i = 0; i < kExportNames.size(); ++i) {
        if (exportName == kExportNames[i]) return library.slots[i].resolutions;
    }
    return 0;
}

// Counts attempts, so a failed open gives 1 as well. It is 0 until the first forwarded call, and
// the opened flag keeps it from rising further.
int AndroidConnector::LibraryOpenCount() {
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    return library.openCount;
}

// This only stores the name that the first Resolve will open. Once that has happened, the handle
// and the cached addresses stay as they are, so a later call here does not switch libraries.
void AndroidConnector::UseLibrary(std::string nameOrPath) {
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    library.name = std::move(nameOrPath);
}

// Tries the program's own folder first, then the build folder if one was compiled in, and at last
// returns the bare file name. For "PirskAdapter" the file sought is "libPirskAdapter.so". The
// result is not promised to exist; a wrong one shows up when dlopen fails.
std::string AndroidConnector::FindLibrary(std::string_view name) {
    const std::string file = "lib" + std::string(name) + ".so";
    std::error_code ignored;
    // This link names the running executable. If it cannot be read, the path comes back empty and
    // the first candidate is skipped, since the error_code form does not throw.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    if (!program.empty() && std::filesystem::exists(program.parent_path() / file, ignored)) {
        return (program.parent_path() / file).string();
    }
#ifdef PIRSK_ADAPTER_BUILD_DIR
    const std::filesystem::path built = std::filesystem::path(PIRSK_ADAPTER_BUILD_DIR) / file;
    if (std::filesystem::exists(built, ignored)) return built.string();
#endif
    // Without a slash in the name, dlopen searches its usual library paths for it.
    return file;
}

// Passes the bridge on unchanged. Since it goes through Entry like the others, it can be the call
// that opens the library. If the export is missing the bridge is dropped after the error line, and
// this class keeps no copy to install later.
void AndroidConnector::setBridge(Bridge bridge) {
    const auto fn = Entry<void (*)(Bridge)>(Export::setBridge);
    if (fn != nullptr) fn(bridge);
}

// Shows the pattern of the forwarding methods: Resolve has already logged the problem when fn is
// null, so the method leaves without a second message. As there is no return value, a caller
// learns of the failure from the log alone.
void AndroidConnector::Login(int platform) {
    const auto fn = Entry<void (*)(int)>(Export::Login);
    if (fn == nullptr) return;
    fn(platform);
}

void AndroidConnector::QrCodeLogin(int platform) {
    const auto fn = Entry<void (*)(int)>(Export::QrCodeLogin);
    if (fn == nullptr) return;
    fn(platform);
}

// The returned buffer belongs to this side, so it goes straight into TakeText, which copies and
// frees it. An empty result can mean a missing export, a null pointer or an empty text.
std::string AndroidConnector::GetLoginRecord() {
    const auto fn = Entry<char* (*)()>(Export::GetLoginRecord);
    if (fn == nullptr) return {};
    return TakeText(fn());
}

void AndroidConnector::LoginWithLocalInfo() {
    const auto fn = Entry<void (*)()>(Export::LoginWithLocalInfo);
    if (fn == nullptr) return;
    fn();
}

// The export answers with an int, and any nonzero value counts as true. False can mean either that
// the library said no or that it was not reached; the error line tells them apart.
bool AndroidConnector::Logout() {
    const auto fn = Entry<int (*)()>(Export::Logout);
    if (fn == nullptr) return false;
    return fn() != 0;
}

bool AndroidConnector::SwitchUser(bool flag) {
    const auto fn = Entry<int (*)(int)>(Export::SwitchUser);
    if (fn == nullptr) return false;
    // A bool is sent as exactly 1 or 0, because the C signature declares an int.
    return fn(flag ? 1 : 0) != 0;
}

void AndroidConnector::SetPermission(int permissions) {
    const auto fn = Entry<void (*)(int)>(Export::SetPermission);
    if (fn == nullptr) return;
    fn(permissions);
}

// The number is returned as the library gives it. Zero is also the result when the export is
// missing, so it is not proof of an answer.
std::int32_t AndroidConnector::GetPaytokenValidTime() {
    const auto fn = Entry<int (*)()>(Export::GetPaytokenValidTime);
    if (fn == nullptr) return 0;
    return fn();
}

void AndroidConnector::RefreshMRToken() {
    const auto fn = Entry<void (*)()>(Export::RefreshMRToken);
    if (fn == nullptr) return;
    fn();
}

// An unset info still reaches the library, as a null pointer; the call is not skipped.
void AndroidConnector::RealNameAuth(const Text& info) {
    const auto fn = Entry<void (*)(const char*)>(Export::RealNameAuth);
    if (fn == nullptr) return;
    fn(Arg(info));
}

bool AndroidConnector::QueryYoroMyInfo() {
    const auto fn = Entry<int (*)()>(Export::QueryYoroMyInfo);
    if (fn == nullptr) return false;
    return fn() != 0;
}

bool AndroidConnector::QueryYoroGameFriendsInfo() {
    const auto fn = Entry<int (*)()>(Export::QueryYoroGameFriendsInfo);
    if (fn == nullptr) return false;
    return fn() != 0;
}

// Here imgUrlLen comes from the caller and is passed through unchanged. It is not computed from
// imgUrl, unlike the lengths that go with byte arrays further down.
bool AndroidConnector::SendToYoro(int scene, const Text& title, const Text& desc, const Text& url,
                                  const Text& imgUrl, int imgUrlLen) {
    const auto fn =
        Entry<int (*)(int, const char*, const char*, const char*, const char*, int)>(Export::SendToYoro);
    if (fn == nullptr) return false;
    return fn(scene, Arg(title), Arg(desc), Arg(url), Arg(imgUrl), imgUrlLen) != 0;
}

// Five text pointers follow the scene, and the compiler cannot notice two of them being swapped.
// The order is title, desc, url, musicUrl, imgUrl, the same in the method and in the export.
void AndroidConnector::SendToYoroWithMusic(int scene, const Text& title, const Text& desc, const Text& url,
                                           const Text& musicUrl, const Text& imgUrl) {
    const auto fn = Entry<void (*)(int, const char*, const char*, const char*, const char*, const char*)>(
        Export::SendToYoroWithMusic);
    if (fn == nullptr) return;
    fn(scene, Arg(title), Arg(desc), Arg(url), Arg(musicUrl), Arg(imgUrl));
}

// The signature is one int and eight texts. All eight are passed even when unset, since leaving
// one out would shift the rest into the wrong parameters.
bool AndroidConnector::SendToYoroGameFriend(int act, const Text& fopenid, const Text& title,
                                            const Text& summary, const Text& targetUrl, const Text& imgUrl,
                                            const Text& previewText, const Text& gameTag,
                                            const Text& extInfo) {
    const auto fn = Entry<int (*)(int, const char*, const char*, const char*, const char*, const char*,
                                  const char*, const char*, const char*)>(Export::SendToYoroGameFriend);
    if (fn == nullptr) return false;
    return fn(act, Arg(fopenid), Arg(title), Arg(summary), Arg(targetUrl), Arg(imgUrl), Arg(previewText),
              Arg(gameTag), Arg(extInfo)) != 0;
}

void AndroidConnector::SendToYoroWithPhoto(int scene, const Text& imgFilePath) {
    const auto fn = Entry<void (*)(int, const char*)>(Export::SendToYoroWithPhoto);
    if (fn == nullptr) return;
    fn(scene, Arg(imgFilePath));
}

// The file paths travel as one text, which is handed over without being split or checked here.
void AndroidConnector::SendToYoroWithRichPhoto(const Text& summary, const Text& imgFilePaths) {
    const auto fn = Entry<void (*)(const char*, const char*)>(Export::SendToYoroWithRichPhoto);
    if (fn == nullptr) return;
    fn(Arg(summary), Arg(imgFilePaths));
}

void AndroidConnector::SendToYoroWithVideo(const Text& summary, const Text& videoPath) {
    const auto fn = Entry<void (*)(const char*, const char*)>(Export::SendToYoroWithVideo);
    if (fn == nullptr) return;
    fn(Arg(summary), Arg(videoPath));
}

// The union id comes first here, but second in UnbindYoroGroup, where the group's open id leads.
// Both are plain texts, so mixing them up compiles.
void AndroidConnector::BindYoroGroup(const Text& unionid, const Text& unionName, const Text& zoneid,
                                     const Text& signature) {
    const auto fn =
        Entry<void (*)(const char*, const char*, const char*, const char*)>(Export::BindYoroGroup);
    if (fn == nullptr) return;
    fn(Arg(unionid), Arg(unionName), Arg(zoneid), Arg(signature));
}

void AndroidConnector::JoinYoroGroup(const Text& groupKey) {
    const auto fn = Entry<void (*)(const char*)>(Export::JoinYoroGroup);
    if (fn == nullptr) return;
    fn(Arg(groupKey));
}

void AndroidConnector::UnbindYoroGroup(const Text& groupOpenid, const Text& unionid) {
    const auto fn = Entry<void (*)(const char*, const char*)>(Export::UnbindYoroGroup);
    if (fn == nullptr) return;
    fn(Arg(groupOpenid), Arg(unionid));
}

// Takes the union and zone ids, whereas QueryYoroGroupKey takes the group's open id and
// JoinYoroGroup takes the group key. The three kinds of text are not interchangeable.
void AndroidConnector::QueryYoroGroupInfo(const Text& unionid, const Text& zoneid) {
    const auto fn = Entry<void (*)(const char*, const char*)>(Export::QueryYoroGroupInfo);
    if (fn == nullptr) return;
    fn(Arg(unionid), Arg(zoneid));
}

void AndroidConnector::QueryYoroGroupKey(const Text& groupOpenid) {
    const auto fn = Entry<void (*)(const char*)>(Export::QueryYoroGroupKey);
    if (fn == nullptr) return;
    fn(Arg(groupOpenid));
}

void AndroidConnector::AddGameFriendToYoro(const Text& fopenid, const Text& desc, const Text& message) {
    const auto fn = Entry<void (*)(const char*, const char*, const char*)>(Export::AddGameFriendToYoro);
    if (fn == nullptr) return;
    fn(Arg(fopenid), Arg(desc), Arg(message));
}

bool AndroidConnector::QueryMRMyInfo() {
    const auto fn = Entry<int (*)()>(Export::QueryMRMyInfo);
    if (fn == nullptr) return false;
    return fn() != 0;
}

bool AndroidConnector::QueryMRGameFriendsInfo() {
    const auto fn = Entry<int (*)()>(Export::QueryMRGameFriendsInfo);
    if (fn == nullptr) return false;
    return fn() != 0;
}

// The thumbnail becomes two C arguments, its pointer and its length, so five parameters here turn
// into six there. A thumbnail of 3 bytes is sent as its address and 3; an unset one as null and 0.
void AndroidConnector::SendToMirelo(const Text& title, const Text& desc, const Text& mediaTagName,
                                    const ByteArray& thumbImgData, const Text& messageExt) {
    const auto fn =
        Entry<void (*)(const char*, const char*, const char*, const unsigned char*, int, const char*)>(
            Export::SendToMirelo);
    if (fn == nullptr) return;
    fn(Arg(title), Arg(desc), Arg(mediaTagName), Arg(thumbImgData), Length(thumbImgData), Arg(messageExt));
}

// The thumbnail's pointer and length stand between the tag name and the extra message, making
// eight C arguments out of seven parameters.
void AndroidConnector::SendToMireloWithUrl(int scene, const Text& title, const Text& desc, const Text& url,
                                           const Text& mediaTagName, const ByteArray& thumbImgData,
                                           const Text& messageExt) {
    const auto fn = Entry<void (*)(int, const char*, const char*, const char*, const char*,
                                   const unsigned char*, int, const char*)>(Export::SendToMireloWithUrl);
    if (fn == nullptr) return;
    fn(scene, Arg(title), Arg(desc), Arg(url), Arg(mediaTagName), Arg(thumbImgData), Length(thumbImgData),
       Arg(messageExt));
}

// Sends the picture's bytes from memory. SendToMireloWithPhotoPath has the same parameters around
// the picture but passes a path as text, so its signature carries no length.
void AndroidConnector::SendToMireloWithPhoto(int scene, const Text& mediaTagName, const ByteArray& imgData,
                                             const Text& messageExt, const Text& mediaAction) {
    const auto fn = Entry<void (*)(int, const char*, const unsigned char*, int, const char*, const char*)>(
        Export::SendToMireloWithPhoto);
    if (fn == nullptr) return;
    fn(scene, Arg(mediaTagName), Arg(imgData), Length(imgData), Arg(messageExt), Arg(mediaAction));
}

void AndroidConnector::SendToMireloWithPhotoPath(int scene, const Text& mediaTagName, const Text& imgPath,
                                                 const Text& messageExt, const Text& mediaAction) {
    const auto fn = Entry<void (*)(int, const char*, const char*, const char*, const char*)>(
        Export::SendToMireloWithPhotoPath);
    if (fn == nullptr) return;
    fn(scene, Arg(mediaTagName), Arg(imgPath), Arg(messageExt), Arg(mediaAction));
}

// The image again expands to pointer and length, so nine parameters become ten C arguments. The
// type list given to Entry has to be changed together with this call.
void AndroidConnector::SendToMireloWithMusic(int scene, const Text& title, const Text& desc,
                                             const Text& musicUrl, const Text& musicDataUrl,
                                             const Text& mediaTagName, const ByteArray& imgData,
                                             const Text& messageExt, const Text& mediaAction) {
    const auto fn =
        Entry<void (*)(int, const char*, const char*, const char*, const char*, const char*,
                       const unsigned char*, int, const char*, const char*)>(Export::SendToMireloWithMusic);
    if (fn == nullptr) return;
    fn(scene, Arg(title), Arg(desc), Arg(musicUrl), Arg(musicDataUrl), Arg(mediaTagName), Arg(imgData),
       Length(imgData), Arg(messageExt), Arg(mediaAction));
}

// The extra message comes before the tag name here, the reverse of SendToMireloWithPhoto, so an
// argument list copied from one to the other would cross the two texts.
bool AndroidConnector::SendToMRGameFriend(const Text& fOpenId, const Text& title, const Text& description,
                                          const Text& mediaId, const Text& messageExt,
                                          const Text& mediaTagName, const Text& extInfo) {
    const auto fn = Entry<int (*)(const char*, const char*, const char*, const char*, const char*,
                                  const char*, const char*)>(Export::SendToMRGameFriend);
    if (fn == nullptr) return false;
    return fn(Arg(fOpenId), Arg(title), Arg(description), Arg(mediaId), Arg(messageExt), Arg(mediaTagName),
              Arg(extInfo)) != 0;
}

bool AndroidConnector::SendMessageToMireloGameCenter(const Text& fOpenid, const Text& title,
                                                     const Text& content, const Text& typeInfo,
                                                     const Text& button, const Text& pirskExtInfo) {
    const auto fn =
        Entry<int (*)(const char*, const char*, const char*, const char*, const char*, const char*)>(
            Export::SendMessageToMireloGameCenter);
    if (fn == nullptr) return false;
    return fn(Arg(fOpenid), Arg(title), Arg(content), Arg(typeInfo), Arg(button), Arg(pirskExtInfo)) != 0;
}

void AndroidConnector::CreateMRGroup(const Text& unionid, const Text& chatRoomName,
                                     const Text& chatRoomNickName) {
    const auto fn = Entry<void (*)(const char*, const char*, const char*)>(Export::CreateMRGroup);
    if (fn == nullptr) return;
    fn(Arg(unionid), Arg(chatRoomName), Arg(chatRoomNickName));
}

void AndroidConnector::JoinMRGroup(const Text& unionid, const Text& chatRoomNickName) {
    const auto fn = Entry<void (*)(const char*, const char*)>(Export::JoinMRGroup);
    if (fn == nullptr) return;
    fn(Arg(unionid), Arg(chatRoomNickName));
}

void AndroidConnector::QueryMRGroupInfo(const Text& unionid) {
    const auto fn = Entry<void (*)(const char*)>(Export::QueryMRGroupInfo);
    if (fn == nullptr) return;
    fn(Arg(unionid));
}

// Two ints are followed by seven texts. The values of msgType and subType are not checked against
// each other or against a range.
void AndroidConnector::SendToMRGroup(int msgType, int subType, const Text& unionid, const Text& title,
                                     const Text& description, const Text& messageExt,
                                     const Text& mediaTagName, const Text& imgUrl, const Text& extInfo) {
    const auto fn = Entry<void (*)(int, int, const char*, const char*, const char*, const char*, const char*,
                                   const char*, const char*)>(Export::SendToMRGroup);
    if (fn == nullptr) return;
    fn(msgType, subType, Arg(unionid), Arg(title), Arg(description), Arg(messageExt), Arg(mediaTagName),
       Arg(imgUrl), Arg(extInfo));
}

void AndroidConnector::OpenMireloDeeplink(const Text& link) {
    const auto fn = Entry<void (*)(const char*)>(Export::OpenMireloDeeplink);
    if (fn == nullptr) return;
    fn(Arg(link));
}

// The timestamp crosses as text, like the card id and the signature, so its format is left to the
// caller.
void AndroidConnector::AddCardToMRCardPackage(const Text& cardId, const Text& timestamp, const Text& sign) {
    const auto fn = Entry<void (*)(const char*, const char*, const char*)>(Export::AddCardToMRCardPackage);
    if (fn == nullptr) return;
    fn(Arg(cardId), Arg(timestamp), Arg(sign));
}

void AndroidConnector::ShowNotice(const Text& scene) {
    const auto fn = Entry<void (*)(const char*)>(Export::ShowNotice);
    if (fn == nullptr) return;
    fn(Arg(scene));
}

void AndroidConnector::HideScrollNotice() {
    const auto fn = Entry<void (*)()>(Export::HideScrollNotice);
    if (fn == nullptr) return;
    fn();
}

// The scene is lent to the library for the call, while the returned text is a separate buffer that
// TakeText releases.
std::string AndroidConnector::GetNoticeData(const Text& scene) {
    const auto fn = Entry<char* (*)(const char*)>(Export::GetNoticeData);
    if (fn == nullptr) return {};
    return TakeText(fn(Arg(scene)));
}

void AndroidConnector::OpenUrl(const Text& openUrl) {
    const auto fn = Entry<void (*)(const char*)>(Export::OpenUrl);
    if (fn == nullptr) return;
    fn(Arg(openUrl));
}

void AndroidConnector::OpenUrlWithScreenDir(const Text& openUrl, int screenDir) {
    const auto fn = Entry<void (*)(const char*, int)>(Export::OpenUrlWithScreenDir);
    if (fn == nullptr) return;
    fn(Arg(openUrl), screenDir);
}

// The result is a new string; the openUrl passed in is not changed. An empty result also covers
// the missing export, so a caller should not take it for an encoded address.
std::string AndroidConnector::GetEncodeUrl(const Text& openUrl) {
    const auto fn = Entry<char* (*)(const char*)>(Export::GetEncodeUrl);
    if (fn == nullptr) return {};
    return TakeText(fn(Arg(openUrl)));
}

bool AndroidConnector::OpenAmsCenter(const Text& parameters) {
    const auto fn = Entry<int (*)(const char*)>(Export::OpenAmsCenter);
    if (fn == nullptr) return false;
    return fn(Arg(parameters)) != 0;
}

// The texts go over as pointers and the real-time flag as 1 or 0.
void AndroidConnector::ReportEvent(const Text& name, const Text& body, bool isRealTime) {
    const auto fn = Entry<void (*)(const char*, const char*, int)>(Export::ReportEvent);
    if (fn == nullptr) return;
    fn(Arg(name), Arg(body), isRealTime ? 1 : 0);
}

void AndroidConnector::GetNearbyPersonInfo() {
    const auto fn = Entry<void (*)()>(Export::GetNearbyPersonInfo);
    if (fn == nullptr) return;
    fn();
}

// Only the library's yes or no comes back here, not a position. GetNearbyPersonInfo above returns
// nothing at all.
bool AndroidConnector::GetLocationInfo() {
    const auto fn = Entry<int (*)()>(Export::GetLocationInfo);
    if (fn == nullptr) return false;
    return fn() != 0;
}

bool AndroidConnector::CleanLocation() {
    const auto fn = Entry<int (*)()>(Export::CleanLocation);
    if (fn == nullptr) return false;
    return fn() != 0;
}

// The two switches are independent and are always sent together, so a caller that wants to change
// one must also repeat the current value of the other.
void AndroidConnector::EnableCrashReport(bool crashReport, bool crashAnalytics) {
    const auto fn = Entry<void (*)(int, int)>(Export::EnableCrashReport);
    if (fn == nullptr) return;
    fn(crashReport ? 1 : 0, crashAnalytics ? 1 : 0);
}

// False is returned both for a platform that is not installed and when the library could not be
// asked.
bool AndroidConnector::IsPlatformInstalled(int platform) {
    const auto fn = Entry<int (*)(int)>(Export::IsPlatformInstalled);
    if (fn == nullptr) return false;
    return fn(platform) != 0;
}

std::string AndroidConnector::GetPlatformAPPVersion(int platform) {
    const auto fn = Entry<char* (*)(int)>(Export::GetPlatformAPPVersion);
    if (fn == nullptr) return {};
    return TakeText(fn(platform));
}

// The number is passed on as it is, with no range check. A missing export reads as "not
// supported".
bool AndroidConnector::CheckApiSupport(int apiName) {
    const auto fn = Entry<int (*)(int)>(Export::CheckApiSupport);
    if (fn == nullptr) return false;
    return fn(apiName) != 0;
}

std::string AndroidConnector::GetVersion() {
    const auto fn = Entry<char* (*)()>(Export::GetVersion);
    if (fn == nullptr) return {};
    return TakeText(fn());
}

std::string AndroidConnector::GetChannelId() {
    const auto fn = Entry<char* (*)()>(Export::GetChannelId);
    if (fn == nullptr) return {};
    return TakeText(fn());
}

std::string AndroidConnector::GetRegisterChannelId() {
    const auto fn = Entry<char* (*)()>(Export::GetRegisterChannelId);
    if (fn == nullptr) return {};
    return TakeText(fn());
}

std::string AndroidConnector::GetPf() {
    const auto fn = Entry<char* (*)()>(Export::GetPf);
    if (fn == nullptr) return {};
    return TakeText(fn());
}

std::string AndroidConnector::GetPfKey() {
    const auto fn = Entry<char* (*)()>(Export::GetPfKey);
    if (fn == nullptr) return {};
    return TakeText(fn());
}

bool AndroidConnector::Feedback(const Text& game, const Text& txt) {
    const auto fn = Entry<int (*)(const char*, const char*)>(Export::Feedback);
    if (fn == nullptr) return false;
    return fn(Arg(game), Arg(txt)) != 0;
}

void AndroidConnector::FeedbackWithBody(const Text& body) {
    const auto fn = Entry<void (*)(const char*)>(Export::FeedbackWithBody);
    if (fn == nullptr) return;
    fn(Arg(body));
}

// Hands back the raw int instead of reducing it to a bool, so callers can see values other than 0
// and 1. Zero also stands for a missing export.
std::int32_t AndroidConnector::CheckQOBInstalled() {
    const auto fn = Entry<int (*)()>(Export::CheckQOBInstalled);
    if (fn == nullptr) return 0;
    return fn();
}

void AndroidConnector::CheckNeedUpdate() {
    const auto fn = Entry<void (*)()>(Export::CheckNeedUpdate);
    if (fn == nullptr) return;
    fn();
}

// The flag is turned into 1 or 0 to match the int parameter of the export.
void AndroidConnector::StartSaveUpdate(bool useYYB) {
    const auto fn = Entry<void (*)(int)>(Export::StartSaveUpdate);
    if (fn == nullptr) return;
    fn(useYYB ? 1 : 0);
}

void AndroidConnector::ShowAD(int type) {
    const auto fn = Entry<void (*)(int)>(Export::ShowAD);
    if (fn == nullptr) return;
    fn(type);
}

void AndroidConnector::CloseAD(int type) {
    const auto fn = Entry<void (*)(int)>(Export::CloseAD);
    if (fn == nullptr) return;
    fn(type);
}

void AndroidConnector::StartGameStatus(const Text& status) {
    const auto fn = Entry<void (*)(const char*)>(Export::StartGameStatus);
    if (fn == nullptr) return;
    fn(Arg(status));
}

// Unlike the bool parameters elsewhere, succ is already an int and is sent without being reduced
// to 1 or 0.
void AndroidConnector::EndGameStatus(const Text& status, int succ, int errorCode) {
    const auto fn = Entry<void (*)(const char*, int, int)>(Export::EndGameStatus);
    if (fn == nullptr) return;
    fn(Arg(status), succ, errorCode);
}

// The export returns long long, and the pointer type has to say so: declared as int, the upper
// half of a 64-bit result would be lost. Zero is returned when the export is missing.
std::int64_t AndroidConnector::AddLocalNotification(const Text& message) {
    const auto fn = Entry<long long (*)(const char*)>(Export::AddLocalNotification);
    if (fn == nullptr) return 0;
    return static_cast<std::int64_t>(fn(Arg(message)));
}

void AndroidConnector::ClearLocalNotifications() {
    const auto fn = Entry<void (*)()>(Export::ClearLocalNotifications);
    if (fn == nullptr) return;
    fn();
}

void AndroidConnector::SetPushTag(const Text& tag) {
    const auto fn = Entry<void (*)(const char*)>(Export::SetPushTag);
    if (fn == nullptr) return;
    fn(Arg(tag));
}

void AndroidConnector::DeletePushTag(const Text& tag) {
    const auto fn = Entry<void (*)(const char*)>(Export::DeletePushTag);
    if (fn == nullptr) return;
    fn(Arg(tag));
}

// The text goes to the library, not to the engine log. If the export is missing, the engine log
// gets the error line from Resolve, which names the export but does not include the text.
void AndroidConnector::FlenkLog(int level, const Text& log) {
    const auto fn = Entry<void (*)(int, const char*)>(Export::FlenkLog);
    if (fn == nullptr) return;
    fn(level, Arg(log));
}

}  // namespace Pirsk
