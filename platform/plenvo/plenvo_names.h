#pragma once
// Names and codes that come with the service's Android SDK: its entry class, the interfaces the game's
// side implements, the fixed SDK version text and the error codes the store answers with. The SDK layer
// (plenvo-sdk/android) and the simulated service share these.

namespace platform::plenvo {

inline constexpr const char* kSdkEntryClass = "com.plenvo.games.sdk.PlenvoGamesSdkBridge";
/// onPvEvent(text), onSocialEvent(text)
inline constexpr const char* kEventCallbackInterface = "com.plenvo.games.sdk.IPlenvoEventCallback";
/// onResult(answer)
inline constexpr const char* kResultCallbackInterface = "com.plenvo.games.sdk.IPlenvoResultCallback";
/// onConfigChanged(configuration)
inline constexpr const char* kConfigListenerInterface =
    "com.plenvo.games.sdk.crash.ICrashReporterConfigListener";

inline constexpr const char* kSdkVersion = "4.12.0-sim";

// Answers' error codes. The -100x codes are the store's own, which the cloud back end tells apart.
inline constexpr int kErrorBadRequest = -1;  ///< an argument of the wrong kind, Base64 that does not decode
inline constexpr int kErrorNoPlayerAccess = -2;  ///< no player has access (request player access first)
inline constexpr int kErrorNotInitialised = -3;  ///< "init" was not called
inline constexpr int kErrorAccessRefused = -4;   ///< the default code of a refused access request
inline constexpr int kErrorStorage = -1000;      ///< the stored copy could not be written or read back
inline constexpr int kErrorBlobNotFound = -1001;
inline constexpr int kErrorBlobTooLarge = -1003;
inline constexpr int kErrorBlobNameInvalid = -1004;
inline constexpr int kErrorNoConflict = -1005;  ///< resolveConflict on a blob without a conflict

}  // namespace platform::plenvo
