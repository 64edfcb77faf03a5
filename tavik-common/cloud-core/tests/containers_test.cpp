// The two containers, the result rule and the records that cross the back-end boundary.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/authentication_response_data.h"
#include "tavik-common/cloud-core/cloud_response_data.h"
#include "tavik-common/cloud-core/components.h"
#include "tavik-common/cloud-core/result_code_utils.h"
#include "tavik-common/cloud-core/systems.h"
#include "tavik-common/cloud-core/tests/scripted_cloud.h"

namespace {

using namespace TavikCommon::Cloud::Core;

// Writes a line per call into a log the test owns. The pointer is not owning, so the tests declare
// the log before the Systems that hold these objects, and it is destroyed after them.
struct Counter : IInitialiseSystem, ISystem, IExecuteSystem {
    explicit Counter(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void Initialise() override { log->push_back(name + ".Initialise"); }
    void Execute() override {
        log->push_back(name + ".Execute");
        // The line above is logged before the hook runs, so whatever the hook sets off appears
        // later in the log. An empty std::function would throw if called, hence the check.
        if (onExecute) onExecute();
    }
    void Reset() override { log->push_back(name + ".Reset"); }
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> onExecute;
};
// Behaves as Counter but is a distinct type, which gives the tests a second key.
struct Other : Counter {
    using Counter::Counter;
};
// Implements none of the list interfaces: held in the table only.
struct Plain : ISystem {
    void Reset() override { ++resets; }
    int resets = 0;
};

TEST(Systems, ASystemIsFoundUnderTheKeyItWasAddedWithOnly) {
    cloudtest::CloudWorld w;
    CloudService* service = w.Spawn();
    auto backEnd = std::make_shared<cloudtest::ScriptedBackEnd>(*service);
    Systems systems;
    systems.Add<BaseCloudSystem>(backEnd);
    EXPECT_EQ(systems.GetSystem<BaseCloudSystem>(), backEnd.get());
    // The lookup goes by the key type given to Add and not by the object's real type. The back end
    // was added as BaseCloudSystem, so asking for its concrete class finds nothing.
    EXPECT_EQ(systems.GetSystem<cloudtest::ScriptedBackEnd>(), nullptr);
}

TEST(Systems, PassesRunInListOrderAndSeeSystemsAddedDuringThePass) {
    std::vector<std::string> log;
    Systems systems;
    auto first = std::make_shared<Counter>(&log, "first");
    auto plain = std::make_shared<Plain>();
    systems.Add(first).Add(plain);
    bool added = false;
    first->onExecute = [&] {
        // std::exchange returns the former value, so the first call adds a system and later calls
        // do not.
        if (!std::exchange(added, true)) systems.Add(std::make_shared<Other>(&log, "added"));
    };
    systems.Execute();
    // The added system runs in the very pass that added it: the pass goes on to the current end of
    // the list, not to the length it had at the start. Plain has no Execute and leaves no line.
    EXPECT_EQ(log, (std::vector<std::string>{"first.Execute", "added.Execute"}));
    log.clear();
    systems.Initialise();
    EXPECT_EQ(log, (std::vector<std::string>{"first.Initialise", "added.Initialise"}));
    systems.Reset();
    // Reset reaches Plain too, although it takes no part in the other two passes.
    EXPECT_EQ(plain->resets, 1);
}

TEST(Systems, OneObjectUnderTwoKeysRunsTwicePerPass) {
    std::vector<std::string> log;
    Systems systems;
    auto both = std::make_shared<Other>(&log, "both");
    // The lists gain an entry per Add and do not look for duplicates, so one object under two keys
    // is executed twice.
    systems.Add<Counter>(both).Add<Other>(both);
    systems.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"both.Execute", "both.Execute"}));
    // A replaced key keeps its object in the lists (and alive).
    systems.Add<Counter>(std::make_shared<Counter>(&log, "new"));
    log.clear();
    systems.Execute();
    // Replacing the Counter key changes what a lookup finds, but the two old entries still run and
    // the new object is appended behind them, giving three lines.
    EXPECT_EQ(log, (std::vector<std::string>{"both.Execute", "both.Execute", "new.Execute"}));
}

struct Record : IComponentData {
    explicit Record(int v = 0) : value(v) {}
    void Reset() override { value = 0; }
    int value;
};

TEST(Components, AddReplacesTheRecordOfItsKeyAndResetClearsEveryRecord) {
    Components components;
    // Both records share the key Record, so the second takes the place of the first and 2 is read
    // back.
    components.Add(std::make_shared<Record>(1)).Add(std::make_shared<Record>(2));
    ASSERT_NE(components.GetComponentData<Record>(), nullptr);
    EXPECT_EQ(components.GetComponentData<Record>()->value, 2);
    components.Reset();
    // Reset clears the record in place and keeps it registered: it is still found, now with 0.
    // Remove is what drops the key.
    EXPECT_EQ(components.GetComponentData<Record>()->value, 0);
    components.Remove<Record>();
    EXPECT_FALSE(components.HasComponent<Record>());
    EXPECT_EQ(components.GetComponentData<Record>(), nullptr);
}

TEST(ResultCodeUtils, OnlySuccessAndSuccessWithConflictAreSuccess) {
    // Codes 0 and 1 must pass and the rest fail. Starting at -1 catches a rule written as "code <=
    // 1", which would let negative codes through.
    for (int code = -1; code <= 11; ++code)
        EXPECT_EQ(ResultCodeUtils::IsSuccess(static_cast<ResultCode>(code)), code == 0 || code == 1) << code;
    EXPECT_FALSE(ResultCodeUtils::IsSuccess(static_cast<ResultCode>(0x7fffffff)));
}

TEST(CloudRecords, StartEmptyWithTheBackEndCodeUnknown) {
    const CloudResponseData empty;
    EXPECT_EQ(empty.platformResultCode, -1);
    EXPECT_EQ(empty.errorMessage, "");
    EXPECT_EQ(empty.platformData, "");
    EXPECT_FALSE(empty.HasFileData());
    EXPECT_EQ(empty.FirstFileDataId(), std::nullopt);
    EXPECT_EQ(empty.FirstFileDataPath(), std::nullopt);

    CloudResponseData one("SaveSlot1_1", "p");
    one.AddFileMetaData("b", "", "t");
    // The constructor's id and path form the first entry and AddFileMetaData appends "b" behind
    // it, so the First accessors still answer with SaveSlot1_1 while the list holds two.
    EXPECT_EQ(one.FirstFileDataId(), "SaveSlot1_1");
    EXPECT_EQ(one.FirstFileDataPath(), "p");
    EXPECT_EQ(one.FirstFileDataChangeTag(), "");
    EXPECT_EQ(one.Filedata().size(), 2u);
    EXPECT_NE(one.ToString().find("\"SaveSlot1_1\""), std::string::npos);

    const AuthenticationResponseData signIn("A");
    EXPECT_EQ(signIn.accountId, "A");
    EXPECT_EQ(signIn.platformResultCode, CloudConstant::AuthenticationStatusCode::Unknown);
    EXPECT_EQ(static_cast<int>(signIn.platformResultCode), -1);
    EXPECT_EQ(CloudFileData::CreateFetchAllIds().Id, "SPECIAL_FETCH_ALL_KEY");
}

TEST(AccountChanged, ListenersAddedByReadAddWriteAllHearInOrder) {
    AccountChanged stored;
    std::vector<std::string> heard;
    // AccountChanged is copied as a value: a listener added to the copy is unknown to stored until
    // the copy is assigned back. The second round reads stored again first, otherwise its write
    // could lose listeners added in between.
    AccountChanged copy = stored;
    const auto first =
        copy.Add([&](const std::string& a, const std::string& b) { heard.push_back("1:" + a + b); });
    stored = copy;
    copy = stored;
    copy.Add([&](const std::string& a, const std::string& b) { heard.push_back("2:" + a + b); });
    stored = copy;
    stored("A", "B");
    EXPECT_EQ(heard, (std::vector<std::string>{"1:AB", "2:AB"}));
    // The token came from Add on the copy, yet it removes the listener from stored, so tokens stay
    // valid across assignment.
    stored.Remove(first);
    heard.clear();
    stored("", "C");
    EXPECT_EQ(heard, (std::vector<std::string>{"2:C"}));
}

}  // namespace
