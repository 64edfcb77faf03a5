/*
 * Gives each bank result its name as text for traces; a value outside the enum falls through to
 * "?".
 */
#include "platform/audio/audio_types.h"

namespace platform::audio {

std::string_view ToString(BankResult result) {
    switch (result) {
        case BankResult::Success:
            return "Success";
        case BankResult::AlreadyLoaded:
            return "AlreadyLoaded";
        case BankResult::FileNotFound:
            return "FileNotFound";
        case BankResult::Failure:
            return "Failure";
    }
    return "?";
}

}  // namespace platform::audio
