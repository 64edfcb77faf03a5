/*
 * Answers whether the pond's section is empty and binds the pond's fields and methods by name. Two
 * bound names are easily confused: IsPondFilled reads the flag, PondIsFilled flips it.
 */
#include "game/logic/water/water_level.h"

#include "engine/reflect/type_builder.h"
#include "game/logic/water/water_section.h"

namespace GameLogic {

bool WaterLevel::IsWaterEmpty() const {
    return waterSection && waterSection->IsEmpty();
}

void WaterLevel::RegisterType(engine::TypeBuilder<WaterLevel>& builder) {
    builder.Field("waterSection", &WaterLevel::waterSection)
        .Field("pondIsFilled", &WaterLevel::pondIsFilled)
        .Method("IsWaterEmpty", &WaterLevel::IsWaterEmpty)
        .Method("IsPondFilled", &WaterLevel::IsPondFilled)
        .Method("PondIsFilled", &WaterLevel::PondIsFilled);
}

}  // namespace GameLogic
