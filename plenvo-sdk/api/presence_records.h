/*
 * Holds a player's online status and the answer to a request for it, which carries either the
 * presence or an error.
 */
#pragma once
// Presence records (no namespace, as the service's SDK gives them).

#include <optional>
#include <string>

#include "engine/reflect/enum_names.h"
#include "plenvo-sdk/api/plenvo_error.h"

enum class PresenceStatus { Online = 0, Offline = 1 };

template <>
struct engine::EnumNames<PresenceStatus> {
    // The numbers repeat the enumerators' values by hand, so a new status needs its entry here
    // too.
    static constexpr engine::EnumName values[] = {{"Online", 0}, {"Offline", 1}};
};

class PresenceInfo {
  public:
    PresenceInfo() = default;
    PresenceInfo(std::string playerID, PresenceStatus status)
        : _playerID(std::move(playerID)), _status(status) {}

    const std::string& PlayerID() const { return _playerID; }
    PresenceStatus Status() const { return _status; }

  private:
    std::string _playerID;
    // A default-made record therefore reads as Online, with an empty player id.
    PresenceStatus _status = PresenceStatus::Online;
};

/// Exactly one of the error and the presence is set.
class PresenceInfoResult {
  public:
    // Sets neither side.
    PresenceInfoResult() = default;
    explicit PresenceInfoResult(::PresenceInfo presenceInfo) : _presenceInfo(std::move(presenceInfo)) {}
    explicit PresenceInfoResult(Plenvo::Games::PlenvoError error) : _error(std::move(error)) {}

    const std::optional<Plenvo::Games::PlenvoError>& Error() const { return _error; }
    // The accessor has the type's name and hides it inside this class, hence the leading ::
    // wherever the type is meant.
    const std::optional<::PresenceInfo>& PresenceInfo() const { return _presenceInfo; }

  private:
    std::optional<Plenvo::Games::PlenvoError> _error;
    std::optional<::PresenceInfo> _presenceInfo;
};
