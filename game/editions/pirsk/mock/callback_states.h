#pragma once
// CallbackStates: the editor mock's settings, one eFlag name per kind of answer ("eFlag_Succ",
// "eFlag_MR_UserCancel"; empty by default), kept as JSON in "CallbackSettings.txt" under the current
// directory's Assets/Pirsk/Editor/Resources.

#include <optional>
#include <string>

namespace Pirsk {

struct CallbackStates {
    std::string loginState;
    std::string authState;
    std::string shareState;
    std::string relationState;
    std::string wakeupState;
    std::string groupState;
    std::string cardState;
    std::string locationState;
    std::string nearbyState;

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("loginState", self.loginState);
        v("authState", self.authState);
        v("shareState", self.shareState);
        v("relationState", self.relationState);
        v("wakeupState", self.wakeupState);
        v("groupState", self.groupState);
        v("cardState", self.cardState);
        v("locationState", self.locationState);
        v("nearbyState", self.nearbyState);
    }

    /// The current directory followed by "/Assets/Pirsk/Editor/Resources/CallbackSettings.txt".
    static std::string filePath();
    /// The settings in the file; nothing, after a log line, when it is missing or unreadable.
    static std::optional<CallbackStates> Load();
    /// Writes the settings to the file (whole, through a temporary file); false after an error line.
    bool Update() const;
};

}  // namespace Pirsk
