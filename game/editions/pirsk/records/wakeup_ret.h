#pragma once
// WakeupRet: the game was woken by another app (a shared link, the platform's game centre), with what
// that app passed along.

#include <string>
#include <string_view>
#include <vector>

#include "game/editions/pirsk/records/callback_ret.h"
#include "game/editions/pirsk/records/kv_pair.h"
#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

class WakeupRet : public CallbackRet {
  public:
    std::string open_id;
    std::string media_tag_name;
    std::string messageExt;
    std::string lang;
    std::string country;
    std::vector<KVPair> extInfo;

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        CallbackRet::Visit(self, v);
        v("open_id", self.open_id);
        v("media_tag_name", self.media_tag_name);
        v("messageExt", self.messageExt);
        v("lang", self.lang);
        v("country", self.country);
        v("extInfo", self.extInfo);
    }
    static WakeupRet ParseJson(std::string_view json) { return ParseRecord<WakeupRet>(json); }
    std::string ToString() const { return RecordText(*this); }
};

template <>
struct RecordLogPolicy<WakeupRet> {
    static FieldLog Of(std::string_view field) {
        return field == "open_id" ? FieldLog::Digest : FieldLog::Plain;
    }
};

}  // namespace Pirsk
