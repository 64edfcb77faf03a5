/*
 * Defines six event types, each fixing its own event name in its constructor and writing itself
 * through ToJson. Two carry data in public fields, which RegisterType hands to the engine's type
 * builder by member pointer for the base class's JSON writer. The event name is a const member of
 * the base, so an event can be copied but not assigned.
 */
#pragma once
// The game's telemetry events. Texts may be absent (left out of the JSON); an event without fields
// writes "{}".

#include <optional>
#include <string>

#include "engine/reflect/type_builder.h"
#include "plenvo-sdk/api/in_game_event.h"

namespace Plenvo::Games::Performance::Telemetry {

using OptionalText = std::optional<std::string>;

class NewGameStart final : public InGameEvent {
  public:
    NewGameStart() : InGameEvent("game.inGame.NewGameStart") {}
    std::string ToJson() const override;
};

class FirstTimeUserExperienceStart final : public InGameEvent {
  public:
    FirstTimeUserExperienceStart() : InGameEvent("game.inGame.FTUEStart") {}
    std::string ToJson() const override;
};

class FirstTimeUserExperienceComplete final : public InGameEvent {
  public:
    FirstTimeUserExperienceComplete() : InGameEvent("game.inGame.FTUEComplete") {}
    std::string ToJson() const override;
};

class FirstTimeUserExperienceStepComplete final : public InGameEvent {
  public:
    // In the initialisers the name inside the brackets is the parameter, which hides the field of
    // the same name. The texts are taken by value and moved in, so a caller may pass a literal, a
    // string or std::nullopt.
    FirstTimeUserExperienceStepComplete(double stepNumber, OptionalText stepName, OptionalText stepDesc)
        : InGameEvent("game.inGame.FTUEStepComplete"),
          stepNumber(stepNumber),
          stepName(std::move(stepName)),
          stepDesc(std::move(stepDesc)) {}

    // A double, so step 1 is written as 1.0.
    double stepNumber = 0;
    OptionalText stepName;
    OptionalText stepDesc;

    std::string ToJson() const override;
    // Static, because it describes the type and needs no event at hand.
    static void RegisterType(engine::TypeBuilder<FirstTimeUserExperienceStepComplete>& type);
};

class ProgressCheckpointComplete final : public InGameEvent {
  public:
    ProgressCheckpointComplete(double checkpointNumber, OptionalText checkpointName,
                               OptionalText checkpointType, OptionalText checkpointDesc)
        : InGameEvent("game.inGame.ProgressCheckpointComplete"),
          checkpointNumber(checkpointNumber),
          checkpointName(std::move(checkpointName)),
          checkpointType(std::move(checkpointType)),
          checkpointDesc(std::move(checkpointDesc)) {}

    // Fractions are kept: 2.5 is written as 2.5.
    double checkpointNumber = 0;
    OptionalText checkpointName;
    OptionalText checkpointType;
    OptionalText checkpointDesc;

    std::string ToJson() const override;
    static void RegisterType(engine::TypeBuilder<ProgressCheckpointComplete>& type);
};

class GameComplete final : public InGameEvent {
  public:
    GameComplete() : InGameEvent("game.inGame.GameComplete") {}
    std::string ToJson() const override;
};

}  // namespace Plenvo::Games::Performance::Telemetry
