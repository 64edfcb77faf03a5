/*
 * Checks the text, level and context object of lines written through D, then its date check and
 * its capture list. Most of the line format is covered by one table, each row run in a fresh
 * world; the other tests take cases that need their own set-up, such as a destroyed object or a
 * fixed clock. The number in front of the expected messages is the world's frame, so it follows
 * from the steps taken before the call.
 */
#include "tavik-common/core/Console/d.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/clock.h"
#include "testkit/test_world.h"

namespace dtest {
// Gives the tests a component to log; its text form, "dtest.Lamp", follows its namespace and class
// name.
class Lamp : public engine::Behaviour {};
// It is not registered here, so it logs as its number: Second reads 1.
enum class Unregistered { First, Second };
}  // namespace dtest

namespace {

using dtest::Lamp;
using dtest::Unregistered;

// One row of the table: the call to make and the single line it must produce. The context names
// the object whose id the line carries, with None standing for id 0.
struct LineCase {
    const char* name;
    std::function<void(engine::GameObject* lever, Lamp* lamp)> log;
    engine::LogLevel level;
    std::string message;
    enum { None, Lever, Lamp } context;
};

}  // namespace

TEST(D, WritesEachEntryAsTheLineTableSays) {
    // A leading int given to Warn is a flag written before the frame, so (7, "a", "b") in frame 2
    // reads "7 2 a b", while ("Nav", 3L) has no flag and reads "2 Nav 3". An object gives the
    // context only as the last item. UnConditionalLog adds neither frame nor context.
    const LineCase cases[] = {
        {"no items: the frame number alone", [](auto*, auto*) { D::Error(); }, engine::LogLevel::Error, "2",
         LineCase::None},
        {"a lone object is the context", [](auto* lever, auto*) { D::Error(lever); }, engine::LogLevel::Error,
         "2 Lever (engine.GameObject)", LineCase::Lever},
        {"a missing item reads Null", [](auto*, auto*) { D::Error("a", nullptr); }, engine::LogLevel::Error,
         "2 a Null", LineCase::None},
        {"flag, then frame, then items", [](auto*, auto*) { D::Warn(7, "a", "b"); },
         engine::LogLevel::Warning, "7 2 a b", LineCase::None},
        {"warning without a flag", [](auto*, auto*) { D::Warn("Nav", 3L); }, engine::LogLevel::Warning,
         "2 Nav 3", LineCase::None},
        {"values take their text forms",
         [](auto*, auto*) { D::Log("Nav", 1.5f, 0.1, true, 'x', -4, Unregistered::Second); },
         engine::LogLevel::Info, "2 Nav 1.5 0.1 True x -4 1", LineCase::None},
        {"only the last item is the context",
         [](auto* lever, auto* lamp) { D::Error("Door", lever, "stuck", lamp); }, engine::LogLevel::Error,
         "2 Door Lever (engine.GameObject) stuck Lamp (dtest.Lamp)", LineCase::Lamp},
        {"a Ref item", [](auto*, auto* lamp) { D::Error("Door", engine::Ref<Lamp>(lamp)); },
         engine::LogLevel::Error, "2 Door Lamp (dtest.Lamp)", LineCase::Lamp},
        {"no frame number, one item, no context",
         [](auto* lever, auto*) { D::UnConditionalLog(D::LogType::Log, lever); }, engine::LogLevel::Info,
         "Lever (engine.GameObject)", LineCase::None},
        {"assert and exception go to the plain log",
         [](auto*, auto*) { D::UnConditionalLog(D::LogType::Exception, "boom"); }, engine::LogLevel::Info,
         "boom", LineCase::None},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TestWorld world;
        world.log().AllowErrors();
        // Two steps make the frame number 2, the figure the rows expect.
        world.Step(2);
        auto* lever = world.Create("Lever");
        auto* lamp = world.Spawn<Lamp>("Lamp");
        // Drops whatever the set-up logged, so the count below covers the row's call alone.
        world.log().Clear();

        c.log(lever, lamp);
        const auto lines = world.log().Lines();
        // Asserted, because reading lines[0] from an empty list would be invalid.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, c.level);
        EXPECT_EQ(lines[0].message, c.message);
        // For Lamp this is the id of the component itself, not of the object that holds it.
        const std::int64_t expected = c.context == LineCase::Lever  ? lever->GetInstanceID()
                                      : c.context == LineCase::Lamp ? lamp->GetInstanceID()
                                                                    : 0;
        EXPECT_EQ(lines[0].contextId, expected);
    }
}

TEST(D, DestroyedObjectReadsNullAndGivesNoContext) {
    testkit::TestWorld world;
    world.log().ExpectError("Null");
    engine::Ref<Lamp> lamp = world.Spawn<Lamp>("Lamp");
    engine::Object::Destroy(lamp->gameObject());
    // Lets the destruction take effect and brings the frame to 1, hence "1 Door Null".
    world.Step();

    D::Error("Door", lamp);
    const auto lines = world.log().Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "1 Door Null");
    EXPECT_EQ(lines[0].contextId, 0);
}

TEST(D, PrependFrameNumberPutsTheFrameFirst) {
    testkit::TestWorld world;
    world.Step(5);
    const D::Item items[] = {D::Item("Nav"), D::Item(nullptr)};
    EXPECT_EQ(D::FormatLogString(D::PrependFrameNumber(items)), "5 Nav Null");
    // The last item is null, so there is no object to serve as context.
    EXPECT_FALSE(D::UseLastObjectAsContext(items));
}

TEST(D, TimeBombLogsOncePerCallOnlyWhenPastItsDate) {
    testkit::TestWorld world;
    world.log().ExpectError("Build expired");
    // A fixed clock keeps the result independent of the day the test runs. A limit one day ahead
    // stays silent and one a day behind logs.
    engine::Clock::SetFixedUtcTicks(engine::Clock::DateToTicks(2030, 6, 1));

    D::TimeBomb(engine::Clock::DateToTicks(2030, 6, 2), "Build expired");
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);

    // Two calls must give two lines, so no call is suppressed as a repeat. The world has not been
    // stepped, so both start with frame 0.
    D::TimeBomb(engine::Clock::DateToTicks(2030, 5, 31), "Build expired");
    D::TimeBomb(engine::Clock::DateToTicks(2030, 5, 31), "Build expired");
    EXPECT_EQ(world.log().Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"0 Build expired", "0 Build expired"}));
    // The fixed time is shared by the whole process and would otherwise carry over into later
    // tests.
    engine::Clock::Reset();
}

TEST(D, CaptureListHoldsOnlyWhatIsFedToIt) {
    testkit::TestWorld world;
    world.log().AllowErrors();
    // Writing through D does not fill the capture list here; only the direct HandleMessageReceived
    // call below adds an entry, keeping message, stack and type apart.
    D::Error("not captured");
    EXPECT_TRUE(D::Logs().empty());

    D::HandleMessageReceived("lost texture", "at Load", D::LogType::Warning);
    const auto logs = D::Logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].type, D::LogType::Warning);
    EXPECT_EQ(logs[0].message, "lost texture");
    EXPECT_EQ(logs[0].stack, "at Load");
}
