/*
 * Builds the canned answers of the mock and picks between them by the configured flag names.
 * Instance creates the generator lazily; its constructor loads the settings once and fills the
 * success and failure records with fixed sample values. LoginData and WakeupData then return
 * copies, with the flag taken from the settings through ParseConfig, so callers can change a
 * result without touching the stored record. Settings written after the first use have no effect
 * until an engine reset drops the generator.
 */
#include "game/editions/pirsk/mock/data_generator.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/threading/once_flag.h"

namespace Pirsk {
namespace {

// Sets the three fields the record types have in common and leaves the rest alone, so the answer's
// own fields can be filled before or after it.
template <class R>
void Outcome(R& record, eFlag flag, const char* desc) {
    record.flag = flag;
    record.desc = desc;
    record.platform = ePlatform::ePlatform_Mirelo;
}

PersonInfo SamplePerson(const char* name, const char* openId) {
    PersonInfo person;
    person.nickName = name;
    person.openId = openId;
    person.gender = "1";
    person.province = "Sample Province";
    person.city = "Sample City";
    person.distance = 120;
    person.isFriend = true;
    person.timestamp = 1700000000;
    person.lang = "zh_CN";
    person.country = "CN";
    return person;
}

}  // namespace

DataGenerator& DataGenerator::Instance() {
    static engine::Lazy<DataGenerator> generator;
    // An engine reset forgets it, so the next use reads the settings file again.
    static const bool hooked = [] {
        engine::Engine::AddResetHook([] { generator.Reset(); });
        return true;
    }();
    (void)hooked;
    return *generator.Get();
}

DataGenerator::DataGenerator() {
    // When nothing could be loaded, states keeps its empty strings, which gives a successful login
    // and no wake-up record.
    if (auto loaded = CallbackStates::Load()) states = std::move(*loaded);

    Outcome(loginSuccess, eFlag::eFlag_Succ, "success");
    loginSuccess.open_id = "mock-open-id";
    loginSuccess.user_id = "mock-user-id";
    loginSuccess.pf = "mock-pf";
    loginSuccess.pf_key = "mock-pf-key";
    loginSuccess.token = {{eTokenType::eToken_MR_Access, "mock-access", 7200},
                          {eTokenType::eToken_MR_Refresh, "mock-refresh", 2592000}};
    Outcome(loginFailure, eFlag::eFlag_MR_LoginFail, "login failed");

    Outcome(authSuccess, eFlag::eFlag_Succ, "success");
    Outcome(authFailure, eFlag::eFlag_Error, "authentication failed");
    authFailure.errorCode = RealNameAuthErrCode::eErrCode_InvalidIDCard;

    Outcome(shareSuccess, eFlag::eFlag_Succ, "success");
    shareSuccess.extInfo = "mock-share";
    Outcome(shareFailure, eFlag::eFlag_MR_UserCancel, "share cancelled");

    Outcome(relationSuccess, eFlag::eFlag_Succ, "success");
    relationSuccess.persons = {SamplePerson("Sample Friend", "mock-friend-1")};
    Outcome(relationFailure, eFlag::eFlag_Error, "relation query failed");

    Outcome(groupSuccess, eFlag::eFlag_Succ, "success");
    groupSuccess.mMRGroupInfo.memberNum = "3";
    groupSuccess.mMRGroupInfo.chatRoomURL = "https://example.invalid/room";
    groupSuccess.mYoroGroupInfo.groupName = "Sample Group";
    groupSuccess.mYoroGroupInfo.groupKey = "mock-group-key";
    Outcome(groupFailure, eFlag::eFlag_MR_Group_IDNotExist, "no such group");
    groupFailure.errorCode = 2013;

    Outcome(cardSuccess, eFlag::eFlag_Succ, "success");
    cardSuccess.open_id = "mock-open-id";
    cardSuccess.mr_card_list = "mock-card";
    Outcome(cardFailure, eFlag::eFlag_Error, "card not added");

    Outcome(locationSuccess, eFlag::eFlag_Succ, "success");
    locationSuccess.longitude = 121.47;
    locationSuccess.latitude = 31.23;
    Outcome(locationFailure, eFlag::eFlag_LbsLocateFail, "location failed");

    Outcome(nearbySuccess, eFlag::eFlag_Succ, "success");
    nearbySuccess.persons = {SamplePerson("Sample Neighbour", "mock-nearby-1")};
    Outcome(nearbyFailure, eFlag::eFlag_LbsNeedOpenLocationService, "location service off");

    Outcome(wakeup, eFlag::eFlag_Succ, "wakeup");
    wakeup.open_id = "mock-open-id";
    wakeup.media_tag_name = "MSG_INVITE";
    wakeup.messageExt = "mock-message-ext";
    wakeup.lang = "zh_CN";
    wakeup.country = "CN";
    wakeup.extInfo = {{"mockKey", "mockValue"}};

    Outcome(cleanLocation, eFlag::eFlag_Succ, "location cleared");
}

// Zero covers three cases: an empty value, a value such as "Foo" without the prefix, and an
// unknown name such as "eFlagX". The last of these also logs a warning, since the prefix shows
// that a flag was meant.
std::int32_t DataGenerator::ParseConfig(std::string_view value) {
    if (value.empty() || !value.starts_with("eFlag")) return 0;
    if (const auto flag = EnumFromName<eFlag>(value)) return static_cast<std::int32_t>(*flag);
    engine::Log::Warning("DataGenerator: \"" + std::string(value) + "\" is not an eFlag; taken as 0");
    return 0;
}

// With loginState "eFlag_MR_UserCancel" the code is 2002, so the result is a copy of loginFailure
// carrying flag 2002 while its text stays "login failed".
LoginRet DataGenerator::LoginData() const {
    const std::int32_t code = ParseConfig(states.loginState);
    if (code == 0) return loginSuccess;
    LoginRet failure = loginFailure;
    failure.flag = static_cast<eFlag>(code);
    return failure;
}

std::optional<WakeupRet> DataGenerator::WakeupData() const {
    // The prefix is tested here because ParseConfig returns 0 both for no setting and for an
    // unknown flag. "Foo" therefore gives no record, while "eFlagX" gives one with flag 0.
    if (states.wakeupState.empty() || !states.wakeupState.starts_with("eFlag")) return std::nullopt;
    WakeupRet record = wakeup;
    record.flag = static_cast<eFlag>(ParseConfig(states.wakeupState));
    return record;
}

}  // namespace Pirsk
