#pragma once
// KVROpenContentEvent: the analytics event of the special chapter's content button.

class KVROpenContentEvent {
  public:
    static constexpr const char* EVENT_NAME = "kvr_open_content";

    /// Sends "kvr_open_content" without parameters; nothing without a provider.
    void PostEvent() const;
};
