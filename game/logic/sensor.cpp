#include "game/logic/sensor.h"

#include "engine/reflect/json_record.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

std::string Sensor::ToJson() const {
    return engine::ObjectToJson(*this);
}

void Sensor::FromJson(std::string_view json) {
    const engine::JsonReadResult result = engine::ObjectFromJson(*this, json);
    if (!result) D::Error("Logic", "Sensor.FromJson: the text could not be read:", result.error, this);
}

}  // namespace GameLogic
