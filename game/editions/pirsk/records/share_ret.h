/*
 * Adds one text field to the common result fields of CallbackRet, read from JSON and printed
 * through the same Visit list.
 */
#pragma once
// ShareRet: the outcome of a share.

#include <string>
#include <string_view>

#include "game/editions/pirsk/records/callback_ret.h"
#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

class ShareRet : public CallbackRet {
  public:
    std::string extInfo;

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        // Without this call the flag and the other base fields would be left at their defaults
        // when parsing.
        CallbackRet::Visit(self, v);
        v("extInfo", self.extInfo);
    }
    static ShareRet ParseJson(std::string_view json) { return ParseRecord<ShareRet>(json); }
    std::string ToString() const { return RecordText(*this); }
};

}  // namespace Pirsk
