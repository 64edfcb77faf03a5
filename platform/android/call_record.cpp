/*
 * Formats a log entry as one line; field reads take no arguments, so they get no parentheses.
 */
#include "platform/android/call_record.h"

namespace platform::android {

std::string CallRecord::ToString() const {
    std::string text = className + "." + member;
    if (kind != CallKind::Field && kind != CallKind::StaticField) text += "(" + arguments + ")";
    return text + " [" + thread + "]";
}

}  // namespace platform::android
