#pragma once
// PlenvoTelemetry: the subscription service's in-game telemetry. Each operation builds its record and
// hands it to the service layer's telemetry API, but only for an authenticated player on a build whose
// layer supports telemetry; otherwise the event is dropped without a message.

#include <string>

class PlenvoTelemetry {
  public:
    /// A profile handler exists, its player is authenticated, and the layer supports telemetry.
    static bool CanSubmitTelemetry();

    static void LogNewGameStart();
    static void LogFirstTimeUserExperienceStart();
    static void LogFirstTimeUserExperienceStepComplete(double stepNumber, const std::string& stepName,
                                                       const std::string& stepDesc);
    static void LogFirstTimeUserExperienceComplete();
    static void LogProgressCheckpointComplete(double checkpointNumber, const std::string& checkpointName,
                                              const std::string& checkpointType,
                                              const std::string& checkpointDesc);
    static void LogGameCompleted();
};
