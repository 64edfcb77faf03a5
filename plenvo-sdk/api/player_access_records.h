#pragma once
// Player access records: who has access, and a change of it.

#include <optional>
#include <string>

#include "engine/reflect/enum_names.h"

namespace Plenvo::Games::Player::Access {

class PlayerAccessInfo {
  public:
    PlayerAccessInfo() = default;
    explicit PlayerAccessInfo(std::string playerId) : _playerId(std::move(playerId)) {}

    const std::string& PlayerId() const { return _playerId; }

  private:
    std::string _playerId;
};

enum class PlayerAccessEventType { AccessLost = 0, AccessGained = 1, PlayerSwitched = 2 };

/// "AccessLost", "AccessGained", "PlayerSwitched".
const char* ToString(PlayerAccessEventType type);

class PlayerAccessEvent {
  public:
    PlayerAccessEvent() = default;
    PlayerAccessEvent(std::optional<PlayerAccessInfo> current, std::optional<PlayerAccessInfo> previous)
        : _current(std::move(current)), _previous(std::move(previous)) {}

    const std::optional<PlayerAccessInfo>& Previous() const { return _previous; }
    const std::optional<PlayerAccessInfo>& Current() const { return _current; }
    /// AccessLost without a current player; PlayerSwitched with a previous one too; else AccessGained.
    PlayerAccessEventType EventType() const;

  private:
    std::optional<PlayerAccessInfo> _current;
    std::optional<PlayerAccessInfo> _previous;
};

}  // namespace Plenvo::Games::Player::Access

template <>
struct engine::EnumNames<Plenvo::Games::Player::Access::PlayerAccessEventType> {
    static constexpr engine::EnumName values[] = {
        {"AccessLost", 0}, {"AccessGained", 1}, {"PlayerSwitched", 2}};
};
