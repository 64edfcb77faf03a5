#pragma once
// LoginRet: the outcome of a login (and the stored login): the player's ids, the channel's pf and pf_key,
// and the tokens. Token values and pf_key are secrets, and the ids are the player's: log lines show the
// first masked and the second as digests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/editions/pirsk/records/callback_ret.h"
#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

struct TokenRet {
    eTokenType type{};
    std::string value;
    std::int64_t expiration = 0;  ///< as the library sends it (seconds)

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("type", self.type);
        v("value", self.value);
        v("expiration", self.expiration);
    }
    static TokenRet ParseJson(std::string_view json) { return ParseRecord<TokenRet>(json); }
    std::string ToString() const { return RecordText(*this); }
};

template <>
struct RecordLogPolicy<TokenRet> {
    static FieldLog Of(std::string_view field) {
        return field == "value" ? FieldLog::Masked : FieldLog::Plain;
    }
};

class LoginRet : public CallbackRet {
  public:
    std::string open_id;
    std::string user_id;
    std::string pf;
    std::string pf_key;
    std::vector<TokenRet> token;

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        CallbackRet::Visit(self, v);
        v("open_id", self.open_id);
        v("user_id", self.user_id);
        v("pf", self.pf);
        v("pf_key", self.pf_key);
        v("token", self.token);
    }
    static LoginRet ParseJson(std::string_view json) { return ParseRecord<LoginRet>(json); }
    std::string ToString() const { return RecordText(*this); }
};

template <>
struct RecordLogPolicy<LoginRet> {
    static FieldLog Of(std::string_view field) {
        if (field == "pf_key") return FieldLog::Masked;
        if (field == "open_id" || field == "user_id") return FieldLog::Digest;
        return FieldLog::Plain;
    }
};

}  // namespace Pirsk
