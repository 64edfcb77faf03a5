#pragma once
// KVRClickOnPetitionLinkEvent: the analytics event of the special chapter's petition link.

class KVRClickOnPetitionLinkEvent {
  public:
    static constexpr const char* EVENT_NAME = "kvr_click_in_petition";

    /// Sends "kvr_click_in_petition" without parameters; nothing without a provider.
    void PostEvent() const;
};
