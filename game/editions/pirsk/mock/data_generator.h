#pragma once
// DataGenerator: the editor mock's canned answers, for runs without the library. One per process, made
// on first use; it reads CallbackStates once and holds one success and one failure record per kind of
// answer, filled with sample values, and a wake-up record.

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/editions/pirsk/mock/callback_states.h"
#include "game/editions/pirsk/records/card_ret.h"
#include "game/editions/pirsk/records/group_ret.h"
#include "game/editions/pirsk/records/location_ret.h"
#include "game/editions/pirsk/records/login_ret.h"
#include "game/editions/pirsk/records/real_name_auth_ret.h"
#include "game/editions/pirsk/records/relation_ret.h"
#include "game/editions/pirsk/records/share_ret.h"
#include "game/editions/pirsk/records/wakeup_ret.h"

namespace Pirsk {

class DataGenerator {
  public:
    static DataGenerator& Instance();
    DataGenerator();

    /// 0 for an empty value or one that does not begin with "eFlag"; else the eFlag of that name, or 0
    /// after a warning when there is none.
    static std::int32_t ParseConfig(std::string_view value);

    /// The success record when the login setting parses to 0, else the failure record with that flag.
    LoginRet LoginData() const;
    /// Nothing when the wake-up setting is empty or not an "eFlag" name; else the wake-up record with
    /// its flag set from it.
    std::optional<WakeupRet> WakeupData() const;

    CallbackStates states;
    LoginRet loginSuccess, loginFailure;
    RealNameAuthRet authSuccess, authFailure;
    ShareRet shareSuccess, shareFailure;
    RelationRet relationSuccess, relationFailure;
    GroupRet groupSuccess, groupFailure;
    CardRet cardSuccess, cardFailure;
    LocationRet locationSuccess, locationFailure;
    RelationRet nearbySuccess, nearbyFailure;
    WakeupRet wakeup;
    LocationRet cleanLocation;
};

}  // namespace Pirsk
