#pragma once
// ResetPlayerProgressEvent: the analytics event sent when the player resets their progress.

class ResetPlayerProgressEvent {
  public:
    static constexpr const char* EVENT_NAME = "resetPlayerProgress";

    /// Sends "resetPlayerProgress" without parameters; nothing without a provider.
    void PostEvent() const;
};
