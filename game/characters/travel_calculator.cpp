#include "game/characters/travel_calculator.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"

void travelCalculator::StartTimer() {
    timeAtStart = engine::Time::realtimeSinceStartup();
}

void travelCalculator::EndTimer() {
    // The engine's log itself, not the game logger, which puts the frame number first: designers read
    // the bare number.
    char text[32];
    std::snprintf(text, sizeof text, "%g",
                  static_cast<double>(engine::Time::realtimeSinceStartup() - timeAtStart));
    engine::Log::Info(text, this);
}

void travelCalculator::RegisterType(engine::TypeBuilder<travelCalculator>& builder) {
    builder.Field("timeAtStart", &travelCalculator::timeAtStart)
        .Method("StartTimer", &travelCalculator::StartTimer)
        .Method("EndTimer", &travelCalculator::EndTimer);
}
