/*
 * Holds a list of people together with the common result fields of CallbackRet, and turns it from
 * JSON into a record and from a record into log text. Both directions rely on the field list in
 * Visit: ParseJson goes through ParseRecord, ToString through RecordText. A field missing from
 * Visit would be neither read nor printed.
 */
#pragma once
// RelationRet: the answer of a relation query (the player's own record, friends, people nearby).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/editions/pirsk/records/callback_ret.h"
#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

struct PersonInfo {
    std::string nickName;
    std::string openId;
    std::string gender;
    std::string pictureSmall;
    std::string pictureMiddle;
    std::string pictureLarge;
    std::string province;
    std::string city;
    std::string gpsCity;
    std::int32_t distance = 0;
    bool isFriend = false;
    std::int64_t timestamp = 0;
    std::string lang;
    std::string country;

    // S is deduced, so one list serves both a const record being printed and a mutable one being
    // filled.
    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("nickName", self.nickName);
        v("openId", self.openId);
        v("gender", self.gender);
        v("pictureSmall", self.pictureSmall);
        v("pictureMiddle", self.pictureMiddle);
        v("pictureLarge", self.pictureLarge);
        v("province", self.province);
        v("city", self.city);
        v("gpsCity", self.gpsCity);
        v("distance", self.distance);
        v("isFriend", self.isFriend);
        v("timestamp", self.timestamp);
        v("lang", self.lang);
        v("country", self.country);
    }
    std::string ToString() const { return RecordText(*this); }
};

template <>
struct RecordLogPolicy<PersonInfo> {
    // The compared name must stay equal to the one Visit passes for the id, or the id would be
    // logged in full.
    static FieldLog Of(std::string_view field) {
        return field == "openId" ? FieldLog::Digest : FieldLog::Plain;
    }
};

class RelationRet : public CallbackRet {
  public:
    std::vector<PersonInfo> persons;

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        // The base fields go first, so they come before the persons in the text.
        CallbackRet::Visit(self, v);
        v("persons", self.persons);
    }
    static RelationRet ParseJson(std::string_view json) { return ParseRecord<RelationRet>(json); }
    std::string ToString() const { return RecordText(*this); }
};

}  // namespace Pirsk
