#include "game/logic/sensor.h"

#include "engine/reflect/json_record.h"

namespace GameLogic {

std::string Sensor::ToJson() const {
    return engine::ObjectToJson(*this);
}

void Sensor::FromJson(std::string_view json) {
    // A text that cannot be read is reported by the reader, against this sensor.
    engine::ObjectFromJson(*this, json);
}

}  // namespace GameLogic
