/*
 * Converts the three languages to text once, in the constructor, so PostEvent only has to send
 * stored strings.
 */
#include "game/editions/analytics/events/change_language_event.h"

#include "game/editions/analytics/game_analytics.h"

ChangeLanguageEvent::ChangeLanguageEvent(TextLanguage deviceLanguage, TextLanguage originalLanguage,
                                         TextLanguage newLanguage)
    : _deviceLanguage(GameAnalytics::EnumText(deviceLanguage)),
      _originalLanguage(GameAnalytics::EnumText(originalLanguage)),
      _newLanguage(GameAnalytics::EnumText(newLanguage)) {}

void ChangeLanguageEvent::PostEvent() const {
    // Each value must directly follow its key, because the list is flat and pairs are told apart
    // by position alone.
    GameAnalytics::LogEventWithVars(EVENT_NAME, {DEVICE_LANGUAGE, _deviceLanguage, ORIGINAL_LANGUAGE,
                                                 _originalLanguage, NEW_LANGUAGE, _newLanguage});
}
