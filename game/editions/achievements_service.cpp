/*
 * Appends each non-empty key, repeats included, then reports success before returning.
 */
#include "game/editions/achievements_service.h"

void AchievementsService::Unlock(std::string_view key, const UnlockCallback& callback) {
    if (key.empty()) return;
    _unlocked.emplace_back(key);
    if (callback) callback(true);
}
