/*
 * Holds the card result on top of the common outcome; Visit lists the fields for reading and for
 * text, and the log policy decides how each is shown.
 */
#pragma once
// CardRet: the outcome of adding a card to the player's Mirelo card package.

#include <string>
#include <string_view>
#include <vector>

#include "game/editions/pirsk/records/callback_ret.h"
#include "game/editions/pirsk/records/kv_pair.h"
#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

class CardRet : public CallbackRet {
  public:
    std::string open_id;
    std::string mr_card_list;
    std::vector<KVPair> extInfo;

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        // The base goes first so that flag, platform and desc lead the text form.
        CallbackRet::Visit(self, v);
        v("open_id", self.open_id);
        v("mr_card_list", self.mr_card_list);
        v("extInfo", self.extInfo);
    }
    static CardRet ParseJson(std::string_view json) { return ParseRecord<CardRet>(json); }
    std::string ToString() const { return RecordText(*this); }
};

template <>
struct RecordLogPolicy<CardRet> {
    static FieldLog Of(std::string_view field) {
        // The player's id is logged as a digest; other fields appear plainly.
        return field == "open_id" ? FieldLog::Digest : FieldLog::Plain;
    }
};

}  // namespace Pirsk
