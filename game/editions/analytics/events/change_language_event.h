#pragma once
// ChangeLanguageEvent: the analytics event of the settings' language screen: the device language, the
// language on opening the settings and the current one, each sent by its name.

#include <string>

#include "game/foundation/text/text_language.h"

class ChangeLanguageEvent {
  public:
    static constexpr const char* EVENT_NAME = "changeLanguage";
    static constexpr const char* DEVICE_LANGUAGE = "DeviceLanguage";
    static constexpr const char* ORIGINAL_LANGUAGE = "OriginalLanguage";
    static constexpr const char* NEW_LANGUAGE = "NewLanguage";

    ChangeLanguageEvent(TextLanguage deviceLanguage, TextLanguage originalLanguage, TextLanguage newLanguage);

    void PostEvent() const;

  private:
    std::string _deviceLanguage;
    std::string _originalLanguage;
    std::string _newLanguage;
};
