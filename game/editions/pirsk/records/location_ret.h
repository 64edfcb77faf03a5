/*
 * Adds a pair of coordinates to the common outcome, with Visit listing them after the base's
 * fields.
 */
#pragma once
// LocationRet: the player's location.

#include <string>
#include <string_view>

#include "game/editions/pirsk/records/callback_ret.h"
#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

class LocationRet : public CallbackRet {
  public:
    // Zero is also a real coordinate, so 0.0 and 0.0 do not show that no location was found; check
    // flag first.
    double longitude = 0.0;
    double latitude = 0.0;

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        CallbackRet::Visit(self, v);
        v("longitude", self.longitude);
        v("latitude", self.latitude);
    }
    static LocationRet ParseJson(std::string_view json) { return ParseRecord<LocationRet>(json); }
    std::string ToString() const { return RecordText(*this); }

    // Getter and setter share a name and differ only by the argument.
    double _longitude() const { return longitude; }
    void _longitude(double value) { longitude = value; }
    double _latitude() const { return latitude; }
    void _latitude(double value) { latitude = value; }
};

}  // namespace Pirsk
