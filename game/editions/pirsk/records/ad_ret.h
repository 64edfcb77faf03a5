#pragma once
// ADRet: an advertising view was shown or its back button pressed.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

struct ADRet {
    std::string viewTag;
    std::int32_t scene = 0;

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("viewTag", self.viewTag);
        v("scene", self.scene);
    }
    static ADRet ParseJson(std::string_view json) { return ParseRecord<ADRet>(json); }
    std::string ToString() const { return RecordText(*this); }
};

}  // namespace Pirsk
