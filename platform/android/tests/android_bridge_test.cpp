/*
 * Tests the bridge from the side of its users: handle lifetime, typed reads, walking collections,
 * proxies, injected errors and use from many threads. Objects are added to the bridge or made by a
 * registered class, then mostly used through JavaObject, which releases the handles it owns.
 * Besides the values, the tests check the error texts, the number of live handles and the call
 * log, so a leaked handle or an extra logged call shows up as a failure.
 */
#include "platform/android/android_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/android_player.h"
#include "platform/android/java_enum.h"
#include "platform/android/java_list.h"
#include "platform/android/java_map.h"
#include "platform/android/java_object.h"
#include "platform/android/java_record.h"
#include "platform/android/java_string.h"
#include "testkit/test_world.h"

namespace platform::android {
namespace {

// The bridge is shared by all tests in the process; the world's reset is what lets them expect
// exact counts of handles and calls.
class AndroidBridgeTest : public ::testing::Test {
  protected:
    AndroidBridge& bridge = AndroidBridge::Get();
    testkit::TestWorld world;  // resets the bridge
};

// An answer with a nested error object. The data field is set to null, not left out, so reading it
// finds null, while reading a name that was never set, such as "status", fails.
std::shared_ptr<JavaRecord> Answer() {
    auto error = std::make_shared<JavaRecord>("sdk.PvError");
    error->Set("code", JavaValue::Int(-1001)).Set("message", JavaValue::Text("Blob not found"));
    auto answer = std::make_shared<JavaRecord>("sdk.PvResult");
    answer->Set("error", JavaValue::Object(error)).Set("data", JavaValue());
    return answer;
}

TEST_F(AndroidBridgeTest, AReleasedHandleReadsAsGoneEvenWhenItsSlotIsReused) {
    const ObjectHandle first = bridge.Add(std::make_shared<JavaString>("one"));
    ASSERT_TRUE(bridge.IsAlive(first));
    // Release tells whether the handle was still alive: true the first time, false the second.
    EXPECT_TRUE(bridge.Release(first));
    EXPECT_FALSE(bridge.Release(first));

    const ObjectHandle second = bridge.Add(std::make_shared<JavaString>("two"));
    EXPECT_EQ(second.slot, first.slot);  // the slot comes back with a new generation
    EXPECT_FALSE(bridge.IsAlive(first));
    EXPECT_TRUE(bridge.IsAlive(second));
    // The old handle names the same slot as the new one, so only the generation keeps this call
    // from reaching "two".
    const CallResult stale = bridge.Call(first, "toString");
    EXPECT_FALSE(stale.ok);
    EXPECT_NE(stale.error.find("released"), std::string::npos) << stale.error;
    EXPECT_EQ(*bridge.Call(second, "toString").value.AsText(), "two");
    // The stale call is the first one logged, since Add, Release and IsAlive leave no entry. Its
    // object is gone, so the log has a placeholder where the class name would be.
    EXPECT_EQ(bridge.Calls().front().className, "<gone>");

    // A JavaObject releases what it owns, and a borrowed view never does.
    {
        // The view is destroyed first, being declared last, and leaves the handle alone; the owner
        // then releases it at the closing brace.
        JavaObject owned(second);
        JavaObject view = JavaObject::Borrow(owned.handle());
    }
    EXPECT_FALSE(bridge.IsAlive(second));
}

TEST_F(AndroidBridgeTest, TypedReadsRefuseTheWrongKindAndNameWhy) {
    JavaObject answer(bridge.Add(Answer()));
    // The record holds the error as a live object; the read brings it across the bridge as a
    // handle, which this JavaObject then owns.
    Read<JavaObject> error = answer.GetObject("error");
    ASSERT_TRUE(error) << error.error;
    EXPECT_EQ(error.value.GetInt("code").value, -1001);
    EXPECT_EQ(*error.value.GetText("message").value, "Blob not found");

    const Read<std::optional<std::string>> codeAsText = error.value.GetText("code");
    EXPECT_FALSE(codeAsText);  // a number where a text is expected
    EXPECT_EQ(codeAsText.error, "'code' holds int, not text");
    EXPECT_FALSE(error.value.GetLong("code"));  // an int is not a long
    // There are two layers here: the Read fails when the kind is wrong, while the optional inside
    // it is empty when the text is null.
    const Read<std::optional<std::string>> dataAsText = answer.GetText("data");
    ASSERT_TRUE(dataAsText);  // null is an absent text
    EXPECT_FALSE(dataAsText.value.has_value());
    EXPECT_FALSE(answer.GetInt("data"));  // but not an int
    EXPECT_TRUE(answer.GetObject("data").value.IsNull());
    const Read<std::int32_t> missing = answer.GetInt("status");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "no field 'status' on sdk.PvResult");

    // An object where another kind is expected is refused, and the handle the read was given goes back.
    const std::size_t live = bridge.LiveHandleCount();
    const Read<std::optional<std::string>> errorAsText = answer.GetText("error");
    EXPECT_EQ(errorAsText.error, "'error' holds object, not text");
    EXPECT_FALSE(answer.GetInt("error"));
    EXPECT_FALSE(answer.GetBool("error"));
    // If each of the three refused reads above kept the handle it was given, the count would end
    // at live + 3.
    EXPECT_EQ(bridge.LiveHandleCount(), live);
}

TEST_F(AndroidBridgeTest, ListsMapsEnumsAndTextsAreWalkedAsOnTheDevice) {
    // Holds three values, a text, a null and an int, but claims a size of 5.
    JavaObject list(bridge.Add(std::make_shared<JavaList>(
        std::vector<JavaValue>{JavaValue::Text("slot_0"), JavaValue(), JavaValue::Int(3)}, 5)));
    EXPECT_EQ(list.CallInt("size").value, 5);  // a malformed answer may claim more than it holds
    EXPECT_EQ(*list.CallText("get", {JavaValue::Int(0)}).value, "slot_0");
    EXPECT_FALSE(list.CallText("get", {JavaValue::Int(1)}).value.has_value());
    // Index 2 fails because an int is not a text; index 3 fails because nothing is there, although
    // it lies below the claimed size.
    EXPECT_FALSE(list.CallText("get", {JavaValue::Int(2)}).ok);
    EXPECT_FALSE(list.CallText("get", {JavaValue::Int(3)}).ok);

    auto status = std::make_shared<JavaEnum>("sdk.PresenceStatus", "OFFLINE", 1);
    JavaObject map(bridge.Add(std::make_shared<JavaMap>(JavaMap::Entries{
        {JavaValue::Text("p1"), JavaValue::Object(status)}, {JavaValue::Text("p2"), JavaValue::Text("x")}})));
    // The entry set is a temporary whose handle goes back at the end of this statement, so the
    // iterator has to work without it.
    Read<JavaObject> iterator = map.CallObject("entrySet").value.CallObject("iterator");
    ASSERT_TRUE(iterator);
    std::vector<std::string> keys;
    while (iterator.value.CallBool("hasNext").value) {
        Read<JavaObject> entry = iterator.value.CallObject("next");
        keys.push_back(*entry.value.CallText("getKey").value);
        // Only the first entry, "p1", holds the enum; the value of "p2" is a text, which has no
        // ordinal to ask for.
        if (keys.size() == 1) {
            EXPECT_EQ(entry.value.CallObject("getValue").value.CallInt("ordinal").value, 1);
        }
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"p1", "p2"}));
    // The loop has used up both entries, and going past the end is a failed call, not a null
    // entry.
    EXPECT_FALSE(iterator.value.CallObject("next").ok);

    JavaObject text(bridge.Add(std::make_shared<JavaString>("fr")));
    EXPECT_EQ(*text.CallText("toString").value, "fr");
    EXPECT_FALSE(text.Call("nope").ok);
}

TEST_F(AndroidBridgeTest, ThePlayerClassGivesTheActivityAndItsApplicationContext) {
    Read<JavaObject> activity = JavaObject::GetStaticObject(kPlayerClass, kCurrentActivityField);
    ASSERT_TRUE(activity) << activity.error;
    Read<JavaObject> context = activity.value.CallObject("getApplicationContext");
    ASSERT_TRUE(context) << context.error;
    EXPECT_EQ(bridge.ClassNameOf(context.value.handle()), kApplicationContextClass);

    const std::vector<CallRecord> calls = bridge.Calls();
    // Exactly two entries: the field read and the method call. Asking for the class name above is
    // not logged.
    ASSERT_EQ(calls.size(), 2u);
    // A field read is logged without parentheses and a method call with them, each followed by the
    // label of the calling thread.
    EXPECT_EQ(calls[0].ToString(), std::string(kPlayerClass) + ".currentActivity [main]");
    EXPECT_EQ(calls[1].ToString(), std::string(kActivityClass) + ".getApplicationContext() [main]");
}

// Keeps the thread, method name and error code of the last call for the test to compare. Each call
// must carry the answer object as its first argument. The handle goes into an owning JavaObject,
// so it is released when Invoke returns, as are the handles read from it.
class RecordingHandler final : public ProxyHandler {
  public:
    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override {
        thread = std::this_thread::get_id();
        JavaObject answer(args[0].AsHandle());  // the handler owns what it is given
        code = answer.GetObject("error").value.GetInt("code").value;
        // The parameter hides the field of the same name, hence this.
        this->method = std::string(method);
        return CallResult::Ok();
    }
    std::thread::id thread;
    std::string method;
    int code = 0;
};

TEST_F(AndroidBridgeTest, AProxyRunsOnTheCallersThreadAndOwnsTheObjectsItIsGiven) {
    auto handler = std::make_shared<RecordingHandler>();
    const ObjectHandle proxy = bridge.MakeProxy("sdk.IResultCallback", handler);
    // Counted after the proxy was made, so its handle is in both counts and any difference comes
    // from the call alone.
    const std::size_t liveBefore = bridge.LiveHandleCount();
    std::thread::id caller;
    std::thread service([&] {
        AndroidBridge::SetThreadLabel("service-1");
        caller = std::this_thread::get_id();
        // The answer is passed as a live object; the bridge turns it into the handle that the
        // handler receives.
        EXPECT_TRUE(bridge.Call(proxy, "onResult", {JavaValue::Object(Answer())}).ok);
    });
    // The service thread writes caller and the handler's fields without a lock; joining it first
    // is what makes reading them below valid.
    service.join();
    EXPECT_EQ(handler->thread, caller);
    EXPECT_EQ(handler->method, "onResult");
    EXPECT_EQ(handler->code, -1001);
    EXPECT_EQ(bridge.LiveHandleCount(), liveBefore);  // every handle the handler took was released
    // An object argument is logged as @ and its class name, and the label is the one the service
    // thread gave itself.
    EXPECT_EQ(bridge.CallsOf("onResult").at(0).ToString(),
              "sdk.IResultCallback.onResult(@sdk.PvResult) [service-1]");
}

TEST_F(AndroidBridgeTest, AnErrorCanBeInjectedIntoAnyCallAndIsUsedUpByCount) {
    bridge.RegisterClass("sdk.Entry", [](std::span<const JavaValue>) {
        auto record = std::make_shared<JavaRecord>("sdk.Entry");
        record->SetGetter("version", JavaValue::Text("1"));
        record->Set("flag", JavaValue::Bool(true));
        return CallResult::Ok(JavaValue::Object(std::shared_ptr<AndroidObject>(record)));
    });
    // Construction is matched under the name "<init>". Without a count the error serves one call,
    // so the first New fails and the second succeeds.
    bridge.InjectError("sdk.Entry", "<init>", "no class loader");
    Read<JavaObject> refused = JavaObject::New("sdk.Entry");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error, "injected: no class loader");
    Read<JavaObject> entry = JavaObject::New("sdk.Entry");
    ASSERT_TRUE(entry);

    // The star matches any class and the count is 2: the first two calls of "version" fail and the
    // third answers "1".
    bridge.InjectError("*", "version", "boom", 2);
    // Field reads can be refused as well: the first read of "flag" fails and the second gives its
    // value.
    bridge.InjectError("sdk.Entry", "flag", "field boom");
    bridge.InjectError(kPlayerClass, kCurrentActivityField, "no activity");
    EXPECT_FALSE(entry.value.CallText("version"));
    EXPECT_FALSE(entry.value.CallText("version"));
    EXPECT_EQ(*entry.value.CallText("version").value, "1");
    EXPECT_FALSE(entry.value.GetBool("flag"));
    EXPECT_TRUE(entry.value.GetBool("flag").value);
    EXPECT_FALSE(JavaObject::GetStaticObject(kPlayerClass, kCurrentActivityField));
    EXPECT_EQ(bridge.CallsOf("version").size(), 3u);  // refused calls are logged too
}

TEST_F(AndroidBridgeTest, CallsFromManyThreadsAtOnceKeepTheTableAndLogConsistent) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    JavaObject shared(bridge.Add(std::make_shared<JavaString>("shared")));
    // Atomic because all workers may add to it at once; it is compared with zero only after they
    // have been joined.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            AndroidBridge::SetThreadLabel("t" + std::to_string(t));
            for (int i = 0; i < kRounds; ++i) {
                // Released at the end of each round, so slots are freed and taken again by several
                // threads throughout the test.
                JavaObject mine(bridge.Add(std::make_shared<JavaString>(std::to_string(i))));
                if (*mine.CallText("toString").value != std::to_string(i)) ++failures;
                if (*shared.CallText("toString").value != "shared") ++failures;
            }
        });
    for (int i = 0; i < kRounds; ++i) (void)bridge.Calls().size();  // the log is read while written
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(bridge.LiveHandleCount(), 1u);  // only `shared`: every other handle was released
    // 4 threads times 200 rounds times 2 toString calls makes 1600 entries; adding and releasing
    // handles adds none.
    EXPECT_EQ(bridge.Calls().size(), static_cast<std::size_t>(kThreads * kRounds * 2));
}

}  // namespace
}  // namespace platform::android
