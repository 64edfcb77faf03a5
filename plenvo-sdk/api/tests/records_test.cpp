/*
 * Checks the records' rules with no service behind them: how an access event gets its type, when a
 * result counts as a success, what the base profile answers for its legacy id, and the exact JSON
 * of each telemetry event. The event checks are one parameterised test run over a table. Each run
 * gets a new fixture with its own TestWorld, so no registration carries over from one event to the
 * next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "plenvo-sdk/api/blob_records.h"
#include "plenvo-sdk/api/in_game_events.h"
#include "plenvo-sdk/api/player_access_records.h"
#include "plenvo-sdk/api/plenvo_result.h"
#include "plenvo-sdk/api/profile_records.h"
#include "testkit/case_name.h"
#include "testkit/test_world.h"

namespace Plenvo::Games {
namespace {

using Player::Access::PlayerAccessEvent;
using Player::Access::PlayerAccessEventType;
using Player::Access::PlayerAccessInfo;

TEST(PlayerAccessEvent, EventTypeFollowsWhichSidesAreSet) {
    struct Case {
        std::optional<PlayerAccessInfo> current;
        std::optional<PlayerAccessInfo> previous;
        PlayerAccessEventType expected;
    };
    // The rows are the four combinations of present and absent players. The first has neither and
    // still gives AccessLost, because the missing current player decides before the previous one
    // is looked at.
    const Case cases[] = {
        {std::nullopt, std::nullopt, PlayerAccessEventType::AccessLost},
        {std::nullopt, PlayerAccessInfo("p1"), PlayerAccessEventType::AccessLost},
        {PlayerAccessInfo("p2"), std::nullopt, PlayerAccessEventType::AccessGained},
        {PlayerAccessInfo("p2"), PlayerAccessInfo("p1"), PlayerAccessEventType::PlayerSwitched},
    };
    for (const Case& c : cases) {
        const PlayerAccessEvent event(c.current, c.previous);
        EXPECT_EQ(event.EventType(), c.expected) << ToString(c.expected);
    }
    EXPECT_STREQ(ToString(PlayerAccessEventType::PlayerSwitched), "PlayerSwitched");
}

TEST(PlenvoResult, ASuccessIsExactlyAResultWithoutAnError) {
    const PlenvoResult<int> failed(-1003, "too large");
    // The error constructor leaves the data value-initialised, which for int is 0.
    EXPECT_EQ(failed.Data(), 0);
    // ASSERT rather than EXPECT: the next lines dereference the optional, so the test must stop
    // here if it is empty.
    ASSERT_TRUE(failed.Error());
    EXPECT_EQ(failed.Error()->code(), -1003);
    EXPECT_EQ(failed.Error()->message(), "too large");

    const PlenvoResult<std::string> succeeded(std::string("fr"));
    EXPECT_FALSE(succeeded.Error());
    EXPECT_EQ(succeeded.Data(), "fr");
    const PlenvoResult<Storage::Blobs::ReadPlayerBlobResult> noRead(PlenvoError(-1001, "missing"));
    // A failed read holds the default record, the state in which both sides are empty.
    EXPECT_FALSE(noRead.Data().BlobContainer() || noRead.Data().Conflict());

    EXPECT_FALSE(PlenvoResult<void>().Error());
    EXPECT_EQ(PlenvoResult<void>(-1, "no").Error()->code(), -1);
    // Typed and untyped results are unrelated types.
    static_assert(!std::is_base_of_v<PlenvoResult<void>, PlenvoResult<int>>);
    // Checked apart from inheritance, since a converting constructor alone would let a typed
    // result pass for an untyped one.
    static_assert(!std::is_convertible_v<PlenvoResult<int>, PlenvoResult<void>>);
}

TEST(CurrentProfile, TheBaseLegacyProfileIdIsNotSupportedAndHasNoValue) {
    const Player::Profiles::CurrentProfile profile("p1", "Ada", "en-US");
    const PlenvoResult<std::string> legacy = profile.GetLegacyGamerProfileID();
    ASSERT_TRUE(legacy.Error());
    EXPECT_EQ(legacy.Error()->code(), -9);
    EXPECT_EQ(legacy.Error()->message(), "Not supported on this platform");
    // Data() may be read after an error too; it gives the default, an empty string.
    EXPECT_EQ(legacy.Data(), "");
}

struct EventCase {
    const char* name;
    // Held by pointer because InGameEvent is abstract and a table row must be copyable.
    std::shared_ptr<Performance::Telemetry::InGameEvent> event;
    // The event's own name, such as "game.inGame.FTUEStart", as opposed to the row's label in
    // name.
    const char* type;
    const char* json;
};

class InGameEventJson : public ::testing::TestWithParam<EventCase> {
  protected:
    testkit::TestWorld world;  // a fresh type registry: each event registers itself on first use
};

TEST_P(InGameEventJson, WritesItsFieldsInOrderAndLeavesAbsentOnesAndItsNameOut) {
    using namespace Performance::Telemetry;
    const EventCase& c = GetParam();
    EXPECT_EQ(c.event->name, c.type);
    EXPECT_EQ(c.event->ToJson(), c.json);
    EXPECT_EQ(c.event->ToJson(), c.json);  // the second write, once registered, is the same
}

using namespace Performance::Telemetry;
// The step row passes 1 and no description: the number is written as 1.0, and stepDesc gets no key
// at all rather than a null. The checkpoint row sets every field and so pins the full key order.
// The four events without fields give "{}".
INSTANTIATE_TEST_SUITE_P(
    Events, InGameEventJson,
    ::testing::Values(
        EventCase{"NewGameStart", std::make_shared<NewGameStart>(), "game.inGame.NewGameStart", "{}"},
        EventCase{"FtueStart", std::make_shared<FirstTimeUserExperienceStart>(), "game.inGame.FTUEStart",
                  "{}"},
        EventCase{"FtueComplete", std::make_shared<FirstTimeUserExperienceComplete>(),
                  "game.inGame.FTUEComplete", "{}"},
        EventCase{"FtueStepWithoutDescription",
                  std::make_shared<FirstTimeUserExperienceStepComplete>(1, "intro", std::nullopt),
                  "game.inGame.FTUEStepComplete", R"({"stepNumber":1.0,"stepName":"intro"})"},
        EventCase{
            "ProgressCheckpoint",
            std::make_shared<ProgressCheckpointComplete>(2.5, "Forest_01", "level", "first chunk"),
            "game.inGame.ProgressCheckpointComplete",
            R"({"checkpointNumber":2.5,"checkpointName":"Forest_01","checkpointType":"level","checkpointDesc":"first chunk"})"},
        EventCase{"GameComplete", std::make_shared<GameComplete>(), "game.inGame.GameComplete", "{}"}),
    testkit::CaseName());

}  // namespace
}  // namespace Plenvo::Games
