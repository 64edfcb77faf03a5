/*
 * Reads the error part of a service answer and builds the untyped result from it. ReadError
 * reports in two ways: through the error it returns, and through why, which it fills when the
 * answer itself cannot be understood. Callers have to look at why first, because an empty return
 * alone could mean success or an unreadable answer.
 */
#include "plenvo-sdk/android/android_java_converter.h"

#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games {

using platform::android::JavaObject;
using platform::android::Read;

std::optional<PlenvoError> AndroidJavaConverter::ReadError(const JavaObject& answer, std::string& why) {
    if (answer.IsNull()) {
        why = "no answer object";
        return std::nullopt;
    }
    Read<JavaObject> error = answer.GetObject("error");
    if (!error) {
        why = error.error;
        return std::nullopt;
    }
    // A null error object is the success case: nothing is returned and why stays as the caller
    // passed it, so it must come in empty.
    if (error.value.IsNull()) return std::nullopt;
    Read<std::int32_t> code = error.value.GetInt("code");
    if (!code) {
        why = code.error;
        return std::nullopt;
    }
    Read<std::optional<std::string>> message = error.value.GetText("message");
    if (!message) {
        why = message.error;
        return std::nullopt;
    }
    return PlenvoError(code.value, message.value.value_or(""));
}

PlenvoResult<void> AndroidJavaConverter::toUntypedPlenvoResult(const JavaObject& answer,
                                                               std::string_view what) {
    std::string why;
    std::optional<PlenvoError> error = ReadError(answer, why);
    if (!why.empty()) {
        LogUnreadable(what, why);
        return PlenvoResult<void>(kParseErrorCode, "Unreadable answer to " + std::string(what));
    }
    return PlenvoResult<void>(std::move(error));
}

void AndroidJavaConverter::LogUnreadable(std::string_view what, const std::string& why) {
    PvLog::Error("AndroidJavaConverter: the answer to " + std::string(what) + " cannot be read: " + why);
}

}  // namespace Plenvo::Games
