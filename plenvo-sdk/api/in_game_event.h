#pragma once
// InGameEvent: a telemetry event. `name` is the event's type and is not part of its JSON; ToJson writes
// the concrete event's public fields, in declaration order, with the shared settings (absent values
// left out, enumerations by name). Main thread: the field tables live in the engine's type registry,
// where each event registers itself on first use.

#include <string>
#include <string_view>

#include "engine/reflect/json_record.h"
#include "engine/reflect/registration.h"

namespace Plenvo::Games::Performance::Telemetry {

class InGameEvent {
  public:
    explicit InGameEvent(std::string eventName) : name(std::move(eventName)) {}
    virtual ~InGameEvent() = default;

    /// The event type, e.g. "game.inGame.NewGameStart".
    const std::string name;

    /// The JSON writer settings every event shares.
    static inline const engine::JsonWriteOptions settings = engine::TelemetryJsonOptions();

    virtual std::string ToJson() const = 0;

  protected:
    /// The event's registered fields as JSON; registers the event type on first use.
    template <class Event>
    static std::string WriteJson(const Event& event, std::string_view fullName) {
        engine::RegisterOnce<Event>(fullName, "plenvo-sdk");
        return engine::ToJson(event, settings);
    }
};

}  // namespace Plenvo::Games::Performance::Telemetry
