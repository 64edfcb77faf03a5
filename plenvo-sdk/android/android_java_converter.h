#pragma once
// AndroidJavaConverter: the service's answer objects as PlenvoResult records. An answer holds "error"
// (an object with the int "code" and the text "message", null on success) and "data" (the payload).
//
// A parser turns the data object into a T, or says why it cannot; an answer that cannot be understood
// (a field missing or of the wrong kind, anywhere) becomes a failed result with kParseErrorCode and one
// error line, so that no request is left without an answer. An answer with an error never reaches the
// parser.

#include <functional>
#include <optional>
#include <string>

#include "platform/android/java_object.h"
#include "plenvo-sdk/api/plenvo_result.h"

namespace Plenvo::Games {

/// What a parser makes of a data object: the value, or why there is none.
template <class T>
struct Parsed {
    std::optional<T> value;
    std::string error;
    /// The failed result to answer with, when the parser names one (else: an unreadable answer).
    std::optional<PlenvoError> answer;

    static Parsed Of(T made) { return Parsed{std::move(made), {}, std::nullopt}; }
    static Parsed Failed(std::string why) { return Parsed{std::nullopt, std::move(why), std::nullopt}; }
    static Parsed FailedWith(PlenvoError answer) {
        std::string why = answer.message();
        return Parsed{std::nullopt, std::move(why), std::move(answer)};
    }
    explicit operator bool() const { return value.has_value(); }
};

class AndroidJavaConverter {
  public:
    /// The code of a result whose answer could not be understood (also "Failed to parse ReadslotResult").
    static constexpr int kParseErrorCode = -1100;
    /// The code of a request the bridge could not hand to the service (the call itself failed).
    static constexpr int kBridgeErrorCode = -1101;

    /// The data object may be null (a success without data); parsers say what that means for them.
    template <class T>
    using DataParser = std::function<Parsed<T>(const platform::android::JavaObject& data)>;

    template <class T>
    static PlenvoResult<T> toPlenvoResult(const platform::android::JavaObject& answer,
                                          const DataParser<T>& parser, std::string_view what) {
        std::string why;
        std::optional<PlenvoError> error = ReadError(answer, why);
        if (!why.empty()) return Unreadable<T>(what, why);
        if (error) return PlenvoResult<T>(std::move(*error));
        platform::android::Read<platform::android::JavaObject> data = answer.GetObject("data");
        if (!data) return Unreadable<T>(what, data.error);
        Parsed<T> parsed = parser(data.value);
        if (parsed.answer) {
            LogUnreadable(what, parsed.error);
            return PlenvoResult<T>(std::move(*parsed.answer));
        }
        if (!parsed) return Unreadable<T>(what, parsed.error);
        return PlenvoResult<T>(std::move(*parsed.value));
    }

    static PlenvoResult<void> toUntypedPlenvoResult(const platform::android::JavaObject& answer,
                                                    std::string_view what);

    /// The answer's error, none on success; `why` is set when the answer cannot be read.
    static std::optional<PlenvoError> ReadError(const platform::android::JavaObject& answer,
                                                std::string& why);

    /// A failed result for an answer that could not be understood, with its one log line.
    template <class T>
    static PlenvoResult<T> Unreadable(std::string_view what, const std::string& why) {
        LogUnreadable(what, why);
        return PlenvoResult<T>(kParseErrorCode, "Unreadable answer to " + std::string(what));
    }
    static void LogUnreadable(std::string_view what, const std::string& why);
};

}  // namespace Plenvo::Games
