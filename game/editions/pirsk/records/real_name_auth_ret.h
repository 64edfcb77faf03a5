/*
 * Adds a failure code to the common CallbackRet answer, reading it from JSON and writing it as log
 * text.
 */
#pragma once
// RealNameAuthRet: the outcome of a real-name authentication.

#include <string>
#include <string_view>

#include "game/editions/pirsk/records/callback_ret.h"
#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

class RealNameAuthRet : public CallbackRet {
  public:
    // Starts at 0, which no enumerator names.
    RealNameAuthErrCode errorCode{};

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        // Base fields go first, so they lead the log text.
        CallbackRet::Visit(self, v);
        v("errorCode", self.errorCode);
    }
    static RealNameAuthRet ParseJson(std::string_view json) { return ParseRecord<RealNameAuthRet>(json); }
    std::string ToString() const { return RecordText(*this); }
};

}  // namespace Pirsk
