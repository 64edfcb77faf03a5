/*
 * Makes the puzzle scripts known to the engine by name, one call per class, with the quoted string
 * as the name each is registered under. The string is independent of the C++ identifier, so
 * renaming a class leaves its registered name alone until the string is changed too.
 */
#include "game/logic/puzzles/register_puzzles_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/puzzles/garden_and_organ.h"
#include "game/logic/puzzles/puzzle_scripts.h"
#include "game/logic/sensor.h"
#include "game/mechanisms/drivers/ease_driver.h"
#include "game/mechanisms/mover/mover.h"

void RegisterPuzzlesTypes() {
    using namespace GameLogic;
    RegisterComponent<Sensor>("GameLogic.Sensor");
    RegisterComponent<InvertRotationController>("GameLogic.InvertRotationController");
    RegisterComponent<RotatorDepthController>("GameLogic.RotatorDepthController");
    RegisterComponent<SeesawController>("GameLogic.SeesawController");
    RegisterComponent<PrideMultistableRotator>("GameLogic.PrideMultistableRotator");
    RegisterComponent<PrideMultistableController>("GameLogic.PrideMultistableController");
    RegisterComponent<PrideMultistableSensor>("GameLogic.PrideMultistableSensor");
    RegisterComponent<Garden_DoubleGearAnimationDriver>("GameLogic.Garden_DoubleGearAnimationDriver");
    RegisterComponent<Garden_DoubleGearedBlendByMover>("GameLogic.Garden_DoubleGearedBlendByMover");
    RegisterComponent<Asteroid_RotateBasedOnLocalRotation>("GameLogic.Asteroid_RotateBasedOnLocalRotation");
    // OrganKey is a plain record held in OrganLock's organKeys list, so its fields are spelled out
    // here. A field added to the struct needs its own Field line to be registered with the rest.
    RegisterRecord<OrganLock::OrganKey>("GameLogic.OrganLock+OrganKey", [](auto& t) {
        t.Field("organSensors", &OrganLock::OrganKey::organSensors)
            .Field("keyMover", &OrganLock::OrganKey::keyMover)
            .Field("keyDriver", &OrganLock::OrganKey::keyDriver)
            .Field("numConditionsTrue", &OrganLock::OrganKey::numConditionsTrue);
    });
    RegisterComponent<OrganLock>("GameLogic.OrganLock");
    RegisterComponent<MatchCharacterUp_SS>("GameLogic.MatchCharacterUp_SS");
}
