#pragma once
// Facts about the running application and the device, and the requests the game makes of the
// host (quit, open an address). The host sets the facts at start-up, tests set them per case;
// the engine reads the recorded requests. Safe to read from any thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer };

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// The enumerator's name ("ChineseSimplified"), as the game looks languages up by name.
const char* ToString(SystemLanguage language);
const char* ToString(RuntimePlatform platform);
const char* ToString(NetworkReachability reachability);
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);

class Application {
  public:
    static constexpr int kDefaultTargetFrameRate = -1;  ///< the platform's own pace
    static constexpr const char* kUnknownDeviceId = "n/a";
    static constexpr const char* kPreferencesFile = "prefs/playerprefs.json";
    static constexpr const char* kStreamingAssetsFolder = "streaming_assets";

    /// Roots the writable folders in root: "<root>/persistent", "<root>/cache" (both created) and the
    /// preference store at "<root>/prefs/playerprefs.json", beside and not inside the persistent folder.
    static bool UseDataFolder(const std::string& root);
    /// Roots the read-only folders in the content folder: data path = root, streaming assets below it.
    static void UseContentFolder(const std::string& root);

    static std::string GetPersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static std::string GetTemporaryCachePath();
    static void SetTemporaryCachePath(std::string path);
    /// Read-only assets shipped with the app (listable; videos under "Lumora").
    static std::string GetStreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);
    /// The content root.
    static std::string GetDataPath();
    static void SetDataPath(std::string path);

    static RuntimePlatform GetPlatform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsMobilePlatform();
    /// True while the game runs; a test sets it false to stand in for the editor's edit mode, where
    /// components take their editor paths. Main thread only.
    static bool IsPlaying() { return s_isPlaying; }
    static void SetPlaying(bool playing) { s_isPlaying = playing; }
    static bool IsEditor() { return false; }
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool value);
    /// Set by the engine while it runs the quit sequence.
    static bool IsQuitting();
    static void SetQuitting(bool value);

    static std::string GetVersion();
    static void SetVersion(std::string version);
    /// The Android bundle version code.
    static int GetBundleVersionCode();
    static void SetBundleVersionCode(int code);
    static std::string GetProductName();
    static void SetProductName(std::string name);
    static std::string GetCompanyName();
    static void SetCompanyName(std::string name);

    static SystemLanguage GetSystemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    static NetworkReachability GetInternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    /// kUnknownDeviceId when the platform gives none.
    static std::string GetDeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);
    static std::string GetDeviceModel();
    static void SetDeviceModel(std::string model);

    /// Frames per second the game asks for; headless runs record it and keep their fixed frame time.
    static int GetTargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    /// Records the request; the engine runs the quit sequence and ends the loop.
    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    static int GetQuitExitCode();
    /// Records the address in order; nothing is opened.
    static void OpenURL(std::string_view url);
    static std::vector<std::string> GetOpenedURLs();
    /// Records a request for the games network's achievements screen; nothing is shown.
    static void ShowAchievementsScreen();
    static int GetAchievementsScreenRequests();

    /// Restores every fact to its default and forgets the recorded requests.
    static void ResetForTests();

  private:
    inline static bool s_isPlaying = true;
};

}  // namespace engine
