#pragma once
// RealNameAuthInfo: the player's identity for a real-name authentication, sent to the library as JSON.
// It carries the player's name and identity number: it has no text form and is never written to a log.

#include <cstdint>
#include <string>

#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

struct RealNameAuthInfo {
    std::string name;
    eIDType identityType = eIDType::IDCards;
    std::string identityNum;
    std::int32_t provinceID = 0;
    std::string city;

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("name", self.name);
        v("identityType", self.identityType);
        v("identityNum", self.identityNum);
        v("provinceID", self.provinceID);
        v("city", self.city);
    }
    std::string ToJson() const { return RecordToJson(*this); }
};

}  // namespace Pirsk
