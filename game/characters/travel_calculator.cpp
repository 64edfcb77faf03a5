#include "game/characters/travel_calculator.h"

#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "tavik-common/core/Console/d.h"

void travelCalculator::StartTimer() {
    timeAtStart = engine::Time::realtimeSinceStartup();
}

void travelCalculator::EndTimer() {
    D::Log(engine::Time::realtimeSinceStartup() - timeAtStart);
}

void travelCalculator::RegisterType(engine::TypeBuilder<travelCalculator>& builder) {
    builder.Field("timeAtStart", &travelCalculator::timeAtStart)
        .Method("StartTimer", &travelCalculator::StartTimer)
        .Method("EndTimer", &travelCalculator::EndTimer);
}
