/*
 * Holds process-wide facts about the application, such as its folders, platform, version and
 * language, in one Facts object guarded by one mutex. Most getters and setters are thin calls to
 * Read and Write, which lock, then copy or assign the field named by a member pointer. The setters
 * only store what they are given. Quit, OpenURL and ShowAchievementsScreen likewise only record a
 * request, to be picked up through the matching getters. ResetForTests puts the defaults back.
 */
#include "engine/io/application.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/io/player_prefs.h"

namespace engine {
namespace {

// Indexed by the value of SystemLanguage, so the order must match the enum. SystemLanguageFromName
// also turns an index back into a language.
constexpr std::array kLanguageNames = {"Afrikaans",
                                       "Arabic",
                                       "Basque",
                                       "Belarusian",
                                       "Bulgarian",
                                       "Catalan",
                                       "Chinese",
                                       "Czech",
                                       "Danish",
                                       "Dutch",
                                       "English",
                                       "Estonian",
                                       "Faroese",
                                       "Finnish",
                                       "French",
                                       "German",
                                       "Greek",
                                       "Hebrew",
                                       "Hungarian",
                                       "Icelandic",
                                       "Indonesian",
                                       "Italian",
                                       "Japanese",
                                       "Korean",
                                       "Latvian",
                                       "Lithuanian",
                                       "Norwegian",
                                       "Polish",
                                       "Portuguese",
                                       "Romanian",
                                       "Russian",
                                       "SerboCroatian",
                                       "Slovak",
                                       "Slovenian",
                                       "Spanish",
                                       "Swedish",
                                       "Thai",
                                       "Turkish",
                                       "Ukrainian",
                                       "Vietnamese",
                                       "ChineseSimplified",
                                       "ChineseTraditional",
                                       "Hindi",
                                       "Unknown"};
// Catches a missing or extra name, but not two names swapped. It also needs Unknown to remain the
// last enumerator: 44 names, so Unknown must be 43.
static_assert(kLanguageNames.size() == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);

constexpr std::array kPlatformNames = {"LinuxPlayer", "WindowsPlayer", "OSXPlayer",
                                       "Android",     "IPhonePlayer",  "WebGLPlayer"};
// The same check by count, with WebGLPlayer as the last enumerator; a platform added after it must
// be named here instead.
static_assert(kPlatformNames.size() == static_cast<std::size_t>(RuntimePlatform::WebGLPlayer) + 1);

constexpr std::array kReachabilityNames = {"NotReachable", "ReachableViaCarrierDataNetwork",
                                           "ReachableViaLocalAreaNetwork"};

// Tests point this at the repository's content folder; the host may too.
constexpr const char* kContentEnvironment = "VARROW_CONTENT";
// A relative path, so what it refers to depends on the working directory of the process.
constexpr const char* kDefaultContentFolder = "content";

// The defaults hold until the host sets something else. Shared access goes through GetFacts with
// g_mutex held.
struct Facts {
    std::string persistentDataPath;  // empty until the host roots the data folder
    std::string temporaryCachePath;
    std::string streamingAssetsPath;
    std::string dataPath;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool developmentBuild = false;
    bool quitting = false;
    std::string version = "1.0";
    int bundleVersionCode = 1;
    std::string productName = "Varrow";
    std::string companyName = "Varrow";
    SystemLanguage systemLanguage = SystemLanguage::English;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string deviceUniqueIdentifier = Application::kUnknownDeviceId;
    std::string deviceModel = "Desktop";
    int targetFrameRate = Application::kDefaultTargetFrameRate;
    // Set by Quit, whereas quitting above is set by SetQuitting; neither changes the other.
    bool quitRequested = false;
    int quitExitCode = 0;
    std::vector<std::string> openedUrls;
    int achievementsScreenRequests = 0;
};

// Reads the environment on each call, so ResetForTests picks up a variable changed since the
// start. It takes no lock, which lets ResetForTests call it while holding g_mutex.
Facts DefaultFacts() {
    Facts facts;
    const char* content = std::getenv(kContentEnvironment);
    // A variable that is set but empty counts as unset.
    facts.dataPath = content != nullptr && *content != '\0' ? content : kDefaultContentFolder;
    facts.streamingAssetsPath = Path::Combine(facts.dataPath, Application::kStreamingAssetsFolder);
    return facts;
}

// Not recursive: code that already holds it must use GetFacts directly, since calling Read or
// Write there would lock it a second time.
std::mutex g_mutex;
// Does not lock; the caller must hold g_mutex for as long as it uses the reference. The object is
// created on first use, so the environment is read then.
Facts& GetFacts() {
    static Facts facts = DefaultFacts();
    return facts;
}

// Returns a copy made while the lock is still held. A reference would let the caller read the
// field after the lock is gone, while another thread writes it.
template <typename T>
T Read(T Facts::*field) {
    std::lock_guard lock(g_mutex);
    return GetFacts().*field;
}

// V is deduced apart from T so that a moved string is moved into the field instead of copied.
template <typename T, typename V>
void Write(T Facts::*field, V&& value) {
    std::lock_guard lock(g_mutex);
    GetFacts().*field = std::forward<V>(value);
}

}  // namespace

const char* ToString(SystemLanguage language) {
    // at() throws std::out_of_range for a value outside the enum, where plain indexing would read
    // past the table.
    return kLanguageNames.at(static_cast<std::size_t>(language));
}
const char* ToString(RuntimePlatform platform) {
    return kPlatformNames.at(static_cast<std::size_t>(platform));
}
const char* ToString(NetworkReachability reachability) {
    return kReachabilityNames.at(static_cast<std::size_t>(reachability));
}

// The match is exact, case included: "english" gives an empty optional. "Unknown" is a name like
// the others and gives SystemLanguage::Unknown.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (name == kLanguageNames[i]) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

// The paths and the preferences file are set even when a folder could not be created; the return
// value is the only sign of that failure.
bool Application::UseDataFolder(const std::string& root) {
    const std::string persistent = Path::Combine(root, "persistent");
    const std::string cache = Path::Combine(root, "cache");
    // If the first folder fails, the second is not attempted.
    const bool created = File::CreateDirectory(persistent) && File::CreateDirectory(cache);
    SetPersistentDataPath(persistent);
    SetTemporaryCachePath(cache);
    PlayerPrefs::Configure(Path::Combine(root, kPreferencesFile));
    return created;
}

// Moves both paths together. SetDataPath alone leaves the streaming assets path where it was.
void Application::UseContentFolder(const std::string& root) {
    SetDataPath(root);
    SetStreamingAssetsPath(Path::Combine(root, kStreamingAssetsFolder));
}

std::string Application::GetPersistentDataPath() {
    return Read(&Facts::persistentDataPath);
}
void Application::SetPersistentDataPath(std::string path) {
    Write(&Facts::persistentDataPath, std::move(path));
}
std::string Application::GetTemporaryCachePath() {
    return Read(&Facts::temporaryCachePath);
}
void Application::SetTemporaryCachePath(std::string path) {
    Write(&Facts::temporaryCachePath, std::move(path));
}
std::string Application::GetStreamingAssetsPath() {
    return Read(&Facts::streamingAssetsPath);
}
void Application::SetStreamingAssetsPath(std::string path) {
    Write(&Facts::streamingAssetsPath, std::move(path));
}
std::string Application::GetDataPath() {
    return Read(&Facts::dataPath);
}
void Application::SetDataPath(std::string path) {
    Write(&Facts::dataPath, std::move(path));
}

RuntimePlatform Application::GetPlatform() {
    return Read(&Facts::platform);
}
void Application::SetPlatform(RuntimePlatform platform) {
    Write(&Facts::platform, platform);
}
// Answers from the stored platform, not from the build target, so SetPlatform changes the result.
// The value is read once, so both comparisons see the same platform.
bool Application::IsMobilePlatform() {
    const RuntimePlatform platform = GetPlatform();
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}
bool Application::IsDevelopmentBuild() {
    return Read(&Facts::developmentBuild);
}
void Application::SetDevelopmentBuild(bool value) {
    Write(&Facts::developmentBuild, value);
}
bool Application::IsQuitting() {
    return Read(&Facts::quitting);
}
void Application::SetQuitting(bool value) {
    Write(&Facts::quitting, value);
}

std::string Application::GetVersion() {
    return Read(&Facts::version);
}
void Application::SetVersion(std::string version) {
    Write(&Facts::version, std::move(version));
}
int Application::GetBundleVersionCode() {
    return Read(&Facts::bundleVersionCode);
}
void Application::SetBundleVersionCode(int code) {
    Write(&Facts::bundleVersionCode, code);
}
std::string Application::GetProductName() {
    return Read(&Facts::productName);
}
void Application::SetProductName(std::string name) {
    Write(&Facts::productName, std::move(name));
}
std::string Application::GetCompanyName() {
    return Read(&Facts::companyName);
}
void Application::SetCompanyName(std::string name) {
    Write(&Facts::companyName, std::move(name));
}

SystemLanguage Application::GetSystemLanguage() {
    return Read(&Facts::systemLanguage);
}
void Application::SetSystemLanguage(SystemLanguage language) {
    Write(&Facts::systemLanguage, language);
}
NetworkReachability Application::GetInternetReachability() {
    return Read(&Facts::reachability);
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    Write(&Facts::reachability, reachability);
}
std::string Application::GetDeviceUniqueIdentifier() {
    return Read(&Facts::deviceUniqueIdentifier);
}
void Application::SetDeviceUniqueIdentifier(std::string id) {
    Write(&Facts::deviceUniqueIdentifier, std::move(id));
}
std::string Application::GetDeviceModel() {
    return Read(&Facts::deviceModel);
}
void Application::SetDeviceModel(std::string model) {
    Write(&Facts::deviceModel, std::move(model));
}

int Application::GetTargetFrameRate() {
    return Read(&Facts::targetFrameRate);
}
// Stores the number as given, with no range check, and does not itself change the pace of frames.
void Application::SetTargetFrameRate(int framesPerSecond) {
    Write(&Facts::targetFrameRate, framesPerSecond);
}

// Returns normally; the process goes on until other code acts on the request. Both fields change
// under one lock, so a thread that sees the request and then asks for the exit code gets this
// call's code or a later one's. The last call wins: Quit(0) and then Quit(3) leaves 3.
void Application::Quit(int exitCode) {
    std::lock_guard lock(g_mutex);
    GetFacts().quitRequested = true;
    GetFacts().quitExitCode = exitCode;
}
bool Application::IsQuitRequested() {
    return Read(&Facts::quitRequested);
}
int Application::GetQuitExitCode() {
    return Read(&Facts::quitExitCode);
}

// Opens nothing. Addresses are kept in call order, duplicates included, until ResetForTests clears
// them.
void Application::OpenURL(std::string_view url) {
    std::lock_guard lock(g_mutex);
    GetFacts().openedUrls.emplace_back(url);
}
std::vector<std::string> Application::GetOpenedURLs() {
    return Read(&Facts::openedUrls);
}
void Application::ShowAchievementsScreen() {
    std::lock_guard lock(g_mutex);
    // The increment needs a single lock around both its read and its write; a Read followed by a
    // Write could lose a count when two threads call at once.
    ++GetFacts().achievementsScreenRequests;
}
int Application::GetAchievementsScreenRequests() {
    return Read(&Facts::achievementsScreenRequests);
}

void Application::ResetForTests() {
    std::lock_guard lock(g_mutex);
    // Replaces every field at once, including recorded URLs and a pending quit. The preferences
    // file chosen through UseDataFolder is not part of Facts and is not touched here.
    GetFacts() = DefaultFacts();
    // Lives outside Facts, so the assignment above does not cover it.
    s_isPlaying = true;
}

}  // namespace engine
