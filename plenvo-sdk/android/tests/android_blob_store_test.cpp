/*
 * Tests the blob store at two levels. BlobStoreTest starts the Android layer with access granted
 * and follows operations through the bridge to a simulated service and back, including conflicts,
 * a restart and repeated or absent answers. BlobParsers and the log text test need no started
 * layer: they hand answers built by hand to the callbacks, or call the parsers directly, and check
 * the records, errors and log lines that result. The builders between the two halves make
 * Java-side records in the shapes the parsers read.
 */
#include "plenvo-sdk/android/android_blob_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/codecs.h"
#include "engine/threading/main_thread.h"
#include "platform/android/java_list.h"
#include "platform/android/java_string.h"
#include "platform/plenvo/plenvo_names.h"
#include "plenvo-sdk/android/android_blob_callbacks.h"
#include "plenvo-sdk/android/android_blob_store_parsers.h"
#include "plenvo-sdk/android/tests/android_fixture.h"

namespace Plenvo::Games::testing {
namespace {

using namespace Storage::Blobs;
using platform::android::JavaList;
using platform::android::JavaString;
using platform::plenvo::StoredBlob;

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class BlobStoreTest : public AndroidLayerTest {
  protected:
    BlobStoreTest() {
        Start();
        // Access is granted before the clearing, so that the sign-in leaves no lines or calls in
        // the lists the tests compare.
        service->GrantAccessNow();
        world.log().Clear();
        AndroidBridge::Get().ClearCalls();
    }
    IBlobStoreApi& Store() { return *Sdk().BlobStoreApi(); }
};

/// The thread label a task completed on, recorded by a continuation attached before it could complete.
template <class T>
std::shared_ptr<std::string> CompletionThread(const engine::Task<T>& task) {
    // Shared because the continuation may run on another thread after this function has returned.
    // The label stays empty until the task completes.
    auto label = std::make_shared<std::string>();
    task.ContinueWith([label](const T&) { *label = AndroidBridge::ThreadLabel(); });
    return label;
}

// One table covers list, write, read, delete and both ways to resolve a conflict, with the exact
// log lines and the exact bridge call for each.
TEST_F(BlobStoreTest, EachOperationLogsItsLineCallsTheServiceAndCompletesFromItsThread) {
    const std::string callback = std::string("@") + platform::plenvo::kResultCallbackInterface;
    struct Case {
        const char* name;
        std::function<std::pair<bool, std::shared_ptr<std::string>>(IBlobStoreApi&)>
            run;  // completed at once?, thread
        std::vector<std::string> logged;
        std::string call;
    };
    // The operations return tasks of different result types; this generic lambda reduces them to
    // one pair, so they fit in a single table.
    auto send = [](auto task) { return std::make_pair(task.IsCompleted(), CompletionThread(task)); };
    // The bytes 1 and 171 are 01 AB in hex and "Aas=" in Base64, which is where the logged length
    // 4 comes from. A container without bytes sends null and logs no size line. KeepLocal crosses
    // the bridge as 0 and KeepRemote as 1.
    const Case cases[] = {
        {"list",
         [&](IBlobStoreApi& s) { return send(s.GetPlayerBlobs()); },
         {"GetBlobs:"},
         "getBlobs(" + callback + ")"},
        {"write",
         [&](IBlobStoreApi& s) {
             return send(s.WritePlayerBlob("slot_0", BlobContainer(Bytes{1, 171})));
         },
         {"WriteBlob name: slot_0", "  base64String :(4) " + AndroidBlobStoreParsers::Digest(Bytes{1, 171})},
         "writeBlob(\"slot_0\", \"Aas=\", " + callback + ")"},
        {"write without bytes",
         [&](IBlobStoreApi& s) { return send(s.WritePlayerBlob("slot_1", BlobContainer())); },
         {"WriteBlob name: slot_1"},
         "writeBlob(\"slot_1\", null, " + callback + ")"},
        {"read",
         [&](IBlobStoreApi& s) { return send(s.ReadPlayerBlob("slot_0")); },
         {"ReadBlob name: slot_0"},
         "readBlob(\"slot_0\", " + callback + ")"},
        {"delete",
         [&](IBlobStoreApi& s) { return send(s.DeletePlayerBlob("slot_0")); },
         {"DeleteBlob name: slot_0"},
         "deleteBlob(\"slot_0\", " + callback + ")"},
        {"keep local",
         [&](IBlobStoreApi& s) { return send(s.ResolveConflict("slot_0", ConflictResolution::KeepLocal)); },
         {"ResolveConflict name: slot_0, resolution: KeepLocal"},
         "resolveConflict(\"slot_0\", 0, " + callback + ")"},
        {"keep remote",
         [&](IBlobStoreApi& s) { return send(s.ResolveConflict("slot_0", ConflictResolution::KeepRemote)); },
         {"ResolveConflict name: slot_0, resolution: KeepRemote"},
         "resolveConflict(\"slot_0\", 1, " + callback + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, since the checks below compare the whole log and expect exactly
        // one call.
        world.log().Clear();
        AndroidBridge::Get().ClearCalls();
        auto [completedInside, thread] = c.run(Store());
        // An answer given inside the call would finish the task before the caller could attach a
        // continuation.
        EXPECT_FALSE(completedInside);
        // Only the operation's own lines, before the service answers.
        EXPECT_EQ(world.log().Messages(engine::LogLevel::Info), c.logged);
        ASSERT_EQ(AndroidBridge::Get().Calls().size(), 1u);
        EXPECT_EQ(AndroidBridge::Get().Calls()[0].ToString(),
                  std::string(platform::plenvo::kSdkEntryClass) + "." + c.call + " [main]");
        world.Step(1);
        // Searching backwards from position 0 is a starts-with test. It shows that a plain
        // continuation runs on a service thread, and it also fails when the label is empty because
        // nothing completed.
        EXPECT_EQ(thread->rfind("plenvo-", 0), 0u) << *thread;
    }
}

// Follows a blob through write, read, list, the error codes, a conflict and a restart. The steps
// build on one another: slot_0 keeps its content from one to the next.
TEST_F(BlobStoreTest, RoundTripsAgainstTheStoreContinueOnTheMainThread) {
    bool onMain = false;
    auto write = Store().WritePlayerBlob("slot_0", BlobContainer(BytesOf("progress")));
    // This continuation asks for the main thread, unlike the plain ContinueWith in
    // CompletionThread, which runs where the task completes.
    write.ContinueOnMainThread(
        [&](const PlenvoResult<WritePlayerBlobResult>&) { onMain = engine::MainThread::IsMainThread(); });
    ASSERT_TRUE(Await(write));
    EXPECT_FALSE(write.TryGetResult()->Error());
    EXPECT_FALSE(write.TryGetResult()->Data().Conflict());
    EXPECT_TRUE(onMain);

    auto read = Await(Store().ReadPlayerBlob("slot_0"));
    ASSERT_TRUE(read && !read->Error());
    ASSERT_TRUE(read->Data().BlobContainer());
    EXPECT_EQ(*read->Data().BlobContainer()->Blob(), BytesOf("progress"));
    // The write passed no time stamp, so the one read back was set by the store.
    EXPECT_EQ(read->Data().BlobContainer()->ServerSyncTimestamp(), "2024-01-01T00:00:01Z");
    auto listed = Await(Store().GetPlayerBlobs());
    EXPECT_EQ(listed->Data(), (std::vector<std::string>{"slot_0"}));

    // "12345" is five bytes, one over this limit. The single byte written to "bad:name" fits, so
    // there the name is the reason for the failure.
    service->SetMaxBlobSize(4);
    service->MarkNameInvalid("bad:name");
    EXPECT_EQ(Await(Store().ReadPlayerBlob("absent"))->Error()->code(), kErrorBlobNotFound);
    EXPECT_EQ(Await(Store().WritePlayerBlob("big", BlobContainer(BytesOf("12345"))))->Error()->code(),
              kErrorBlobTooLarge);
    EXPECT_EQ(Await(Store().WritePlayerBlob("bad:name", BlobContainer(BytesOf("1"))))->Error()->code(),
              kErrorBlobNameInvalid);

    // The next read meets two differing copies and has to hand over both, each with its own time
    // stamp, instead of choosing one.
    service->ScriptConflict("slot_0", StoredBlob{BytesOf("mine"), "t-local"},
                            StoredBlob{BytesOf("theirs"), "t-remote"});
    auto conflicted = Await(Store().ReadPlayerBlob("slot_0"));
    ASSERT_TRUE(conflicted && !conflicted->Error());
    ASSERT_TRUE(conflicted->Data().Conflict());
    EXPECT_FALSE(conflicted->Data().BlobContainer());  // the conflict only
    const Conflict& conflict = *conflicted->Data().Conflict();
    EXPECT_EQ(*conflict.Local()->Blob(), BytesOf("mine"));
    EXPECT_EQ(conflict.Local()->ServerSyncTimestamp(), "t-local");
    EXPECT_EQ(*conflict.Remote()->Blob(), BytesOf("theirs"));
    // KeepRemote settles the conflict: the read after it returns a container again, holding the
    // remote bytes.
    EXPECT_FALSE(Await(Store().ResolveConflict("slot_0", ConflictResolution::KeepRemote))->Error());
    EXPECT_EQ(*Await(Store().ReadPlayerBlob("slot_0"))->Data().BlobContainer()->Blob(), BytesOf("theirs"));

    // The next process reads what this one wrote.
    Restart();
    // The fixture's grant belonged to the process before the restart, so it is repeated here.
    service->GrantAccessNow();
    auto again = Await(Sdk().BlobStoreApi()->ReadPlayerBlob("slot_0"));
    ASSERT_TRUE(again && again->Data().BlobContainer());
    EXPECT_EQ(*again->Data().BlobContainer()->Blob(), BytesOf("theirs"));
}

// A completed request must not be completed again. The second answer leaves an error line and does
// not run the continuation a second time.
TEST_F(BlobStoreTest, EveryRequestCompletesOnceAndASecondAnswerIsIgnoredWithOneLine) {
    world.log().ExpectError("answered the same request again");
    service->ScriptPlan("writeBlob", Plan::Twice());
    int completions = 0;
    auto write = Store().WritePlayerBlob("slot_0", BlobContainer(BytesOf("a")));
    write.ContinueWith([&](const auto&) { ++completions; });
    ASSERT_TRUE(Await(write));
    // Await returns on the first answer; these extra frames give the second one time to arrive.
    world.Step(2);
    // Proves that the second answer really came. Without it, a single completion would say nothing
    // about how a repeat is handled.
    EXPECT_EQ(service->DeliveredAnswers(), 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "AndroidWriteBlobCallback: the service answered"),
              1);

    service->ScriptPlan("readBlob", Plan::Never());
    auto never = Store().ReadPlayerBlob("slot_0");
    // Five frames pass without an answer, and the layer neither fails the request nor completes it
    // by itself.
    world.Step(5);
    EXPECT_FALSE(never.IsCompleted());  // the service never answered: the request stays open
}

TEST_F(BlobStoreTest, NeitherTheBase64TextNorThePayloadReachesTheLog) {
    // Readable text, so that the payload can be recognised in a log line in its raw form as well
    // as encoded.
    const Bytes save = BytesOf("SECRET-SAVE-OF-THE-PLAYER-0123456789");
    const std::string base64 = engine::Base64Encode(save);
    ASSERT_TRUE(Await(Store().WritePlayerBlob("slot_0", BlobContainer(save))));
    ASSERT_TRUE(Await(Store().ReadPlayerBlob("slot_0")));
    // With a conflict that has a local copy and no remote one, the next write also runs the
    // conflict logging, including its line for an absent copy.
    service->ScriptConflict("slot_0", StoredBlob{save, "a"}, std::nullopt);
    ASSERT_TRUE(Await(Store().WritePlayerBlob("slot_0", BlobContainer(save))));

    const std::string hex = engine::ToDashedHex(save);
    bool sawDigest = false;
    for (const auto& line : world.log().Lines()) {
        // Searching for a prefix also finds a shortened dump. 16 Base64 characters cover the first
        // 12 bytes, and 20 characters of dashed hex cover the first 7, at three characters a byte
        // with no dash after the last.
        EXPECT_EQ(line.message.find(base64.substr(0, 16)), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("SECRET"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(hex.substr(0, 20)), std::string::npos) << line.message;
        sawDigest =
            sawDigest || line.message.find(AndroidBlobStoreParsers::Digest(save)) != std::string::npos;
    }
    // A digest must have been logged; otherwise the searches above would pass just because nothing
    // about blobs was written.
    EXPECT_TRUE(sawDigest);
    EXPECT_TRUE(world.log().Contains("Remote slotInfo null"));
}

// --- Parsers, on answers built by hand ---------------------------------------------------------------

std::shared_ptr<JavaRecord> Container(const std::optional<std::string>& base64,
                                      const std::string& stamp = "t1") {
    // An absent text still sets the field, with a null in it. That is a valid container without
    // bytes, whereas a container lacking the field is malformed.
    auto container = std::make_shared<JavaRecord>("sdk.BlobContainer");
    container->Set("serverSyncTimestamp", JavaValue::Text(stamp))
        .Set("base64String", JavaValue::Text(base64));
    return container;
}

std::shared_ptr<JavaRecord> ConflictRecord(std::shared_ptr<JavaRecord> local,
                                           std::shared_ptr<JavaRecord> remote) {
    // A null argument gives a field that holds null, meaning the copy does not exist. Leaving the
    // field out is a different case, which the parser refuses.
    auto conflict = std::make_shared<JavaRecord>("sdk.BlobConflict");
    conflict->Set("local", local ? Object(local) : JavaValue())
        .Set("remote", remote ? Object(remote) : JavaValue());
    return conflict;
}

std::shared_ptr<JavaRecord> ReadData(std::shared_ptr<JavaRecord> conflict,
                                     std::shared_ptr<JavaRecord> container) {
    // Both fields are set even when null, so a test can choose any mix of conflict and container
    // without making the record itself malformed.
    auto data = std::make_shared<JavaRecord>("sdk.ReadBlobResult");
    data->Set("conflict", conflict ? Object(conflict) : JavaValue())
        .Set("blobContainer", container ? Object(container) : JavaValue());
    return data;
}

std::shared_ptr<JavaRecord> ConflictData(std::shared_ptr<JavaRecord> conflict) {
    // Serves for delete answers as well as writes, since the tests give both the same single
    // "conflict" field.
    auto data = std::make_shared<JavaRecord>("sdk.WriteBlobResult");
    data->Set("conflict", conflict ? Object(conflict) : JavaValue());
    return data;
}

class BlobParsers : public ::testing::Test {
  protected:
    testkit::TestWorld world;
};

// The valid shapes, including the ones where null has a meaning: no list, no bytes, no conflict
// and no data.
TEST_F(BlobParsers, AnswersBecomeTheirRecords) {
    // A null list means that the player has no blobs; it is not an error.
    EXPECT_TRUE(Answer<AndroidGetBlobsCallback>(DataAnswer(JavaValue())).Data().empty());
    auto names =
        std::make_shared<JavaList>(std::vector<JavaValue>{JavaValue::Text("b"), JavaValue::Text("a")});
    const auto listed = Answer<AndroidGetBlobsCallback>(DataAnswer(Object(names)));
    // The names keep the order in which the service sent them.
    EXPECT_EQ(listed.Data(), (std::vector<std::string>{"b", "a"}));
    // The trailing separator belongs to the line: each name is followed by ", ".
    EXPECT_TRUE(world.log().Contains("slotIds: b, a, "));

    const std::string one = engine::Base64Encode(Bytes{1});
    // When a read carries both, the conflict wins and the container is dropped, so a caller never
    // has to choose between them.
    const auto both = Answer<AndroidReadBlobCallback>(
        DataAnswer(Object(ReadData(ConflictRecord(Container(one), Container(one)), Container(one)))));
    EXPECT_TRUE(both.Data().Conflict());
    EXPECT_FALSE(both.Data().BlobContainer());
    const auto container =
        Answer<AndroidReadBlobCallback>(DataAnswer(Object(ReadData(nullptr, Container(one, "t9")))));
    EXPECT_EQ(container.Data().BlobContainer()->ServerSyncTimestamp(), "t9");
    EXPECT_EQ(*container.Data().BlobContainer()->Blob(), Bytes{1});
    // The container exists but has no bytes: the read succeeds, and the absence shows in Blob().
    const auto noBytes =
        Answer<AndroidReadBlobCallback>(DataAnswer(Object(ReadData(nullptr, Container(std::nullopt)))));
    EXPECT_FALSE(noBytes.Data().BlobContainer()->Blob());

    // A conflict may lack one copy. Callers have to test Local() and Remote() before using them.
    const auto withConflict = Answer<AndroidWriteBlobCallback>(
        DataAnswer(Object(ConflictData(ConflictRecord(Container(one), nullptr)))));
    ASSERT_TRUE(withConflict.Data().Conflict());
    EXPECT_FALSE(withConflict.Data().Conflict()->Remote());
    EXPECT_TRUE(world.log().Contains("Remote slotInfo null"));
    // A null conflict and, on the next line, null data both mean that the write went through.
    EXPECT_FALSE(
        Answer<AndroidWriteBlobCallback>(DataAnswer(Object(ConflictData(nullptr)))).Data().Conflict());
    EXPECT_FALSE(Answer<AndroidWriteBlobCallback>(DataAnswer(JavaValue())).Data().Conflict());
    // The record itself makes the conflict: with neither copy present it is still reported as one.
    EXPECT_TRUE(
        Answer<AndroidDeleteBlobCallback>(DataAnswer(Object(ConflictData(ConflictRecord(nullptr, nullptr)))))
            .Data()
            .Conflict());
    EXPECT_FALSE(Answer<AndroidDeleteBlobCallback>(DataAnswer(JavaValue())).Error());
    EXPECT_FALSE(Answer<AndroidResolveConflictCallback>(DataAnswer(JavaValue())).Error());
}

// A read has to yield something, so neither a record with both fields null nor null data can count
// as success, although null data is fine for a write or delete.
TEST_F(BlobParsers, AReadWithNeitherConflictNorContainerFailsToParse) {
    world.log().ExpectError("Failed to parse ReadslotResult");
    for (const auto& answer : {DataAnswer(Object(ReadData(nullptr, nullptr))), DataAnswer(JavaValue())}) {
        const auto read = Answer<AndroidReadBlobCallback>(answer);
        ASSERT_TRUE(read.Error());
        EXPECT_EQ(read.Error()->code(), AndroidJavaConverter::kParseErrorCode);
        EXPECT_EQ(read.Error()->message(), "Failed to parse ReadslotResult");
    }
}

// Each case is wrong in one place, and each must come back as a result holding the parse error
// code, so that the request still completes.
TEST_F(BlobParsers, AMalformedAnswerCompletesAsAFailureWithOneLine) {
    world.log().ExpectError("cannot be read");
    auto numberStamp = std::make_shared<JavaRecord>("sdk.BlobContainer");
    // The null text is allowed, so the number in place of the time stamp is the sole reason this
    // container fails.
    numberStamp->Set("serverSyncTimestamp", JavaValue::Int(5)).Set("base64String", JavaValue());
    // Lacks the "base64String" field altogether, unlike a container whose text is null.
    auto noBase64Field = std::make_shared<JavaRecord>("sdk.BlobContainer");
    noBase64Field->Set("serverSyncTimestamp", JavaValue::Text("t"));
    auto conflictWithoutLocal = std::make_shared<JavaRecord>("sdk.BlobConflict");
    conflictWithoutLocal->Set("remote", JavaValue());
    auto readWithoutContainerField = std::make_shared<JavaRecord>("sdk.ReadBlobResult");
    readWithoutContainerField->Set("conflict", JavaValue());
    auto conflictAsText = std::make_shared<JavaRecord>("sdk.WriteBlobResult");
    conflictAsText->Set("conflict", JavaValue::Text("conflict"));
    auto badCode = std::make_shared<JavaRecord>("sdk.PvError");
    // The code is sent as a long where an int is expected; the value -1 itself would fit in
    // either. An error that cannot be read is reported as a parse error too.
    badCode->Set("code", JavaValue::Long(-1)).Set("message", JavaValue::Text("x"));
    auto badError = std::make_shared<JavaRecord>("sdk.PvResult");
    badError->Set("error", Object(badCode)).Set("data", JavaValue());

    struct Case {
        const char* name;
        // Held as a function so that the parsing runs inside the loop, after the log has been
        // cleared for the case.
        std::function<std::optional<PlenvoError>()> answer;
    };
    // This helper and the two after it choose the callback that reads the data. They capture the
    // pointer by value, which keeps the record alive until the case runs.
    auto list = [](std::shared_ptr<platform::android::AndroidObject> data) {
        return [data] { return Answer<AndroidGetBlobsCallback>(DataAnswer(Object(data))).Error(); };
    };
    auto read = [](std::shared_ptr<JavaRecord> data) {
        return [data] { return Answer<AndroidReadBlobCallback>(DataAnswer(Object(data))).Error(); };
    };
    auto write = [](std::shared_ptr<JavaRecord> data) {
        return [data] { return Answer<AndroidWriteBlobCallback>(DataAnswer(Object(data))).Error(); };
    };
    // The second list holds one element but claims a size of 3, so reading past the first one
    // fails. The entry "not base64!" has characters outside the Base64 alphabet.
    const Case cases[] = {
        {"a list that is not a list", list(std::make_shared<JavaString>("slot_0"))},
        {"size larger than the list",
         list(std::make_shared<JavaList>(std::vector<JavaValue>{JavaValue::Text("a")}, 3))},
        {"a null element", list(std::make_shared<JavaList>(std::vector<JavaValue>{JavaValue()}))},
        {"a number where a name is expected",
         list(std::make_shared<JavaList>(std::vector<JavaValue>{JavaValue::Int(1)}))},
        {"a number where a time stamp is expected", read(ReadData(nullptr, numberStamp))},
        {"a container without its text", read(ReadData(nullptr, noBase64Field))},
        {"Base64 that does not decode", read(ReadData(nullptr, Container("not base64!")))},
        {"a read without its container field", read(readWithoutContainerField)},
        {"a conflict without its local copy", write(ConflictData(conflictWithoutLocal))},
        {"a conflict that is a text", write(conflictAsText)},
        {"a delete whose conflict is a text",
         [&] { return Answer<AndroidDeleteBlobCallback>(DataAnswer(Object(conflictAsText))).Error(); }},
        {"an error code that is a long",
         [&] { return Answer<AndroidResolveConflictCallback>(badError).Error(); }},
    };
    for (const Case& c : cases) {
        world.log().Clear();
        const std::optional<PlenvoError> error = c.answer();
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->code(), AndroidJavaConverter::kParseErrorCode) << c.name;
        // One line for each failure: the error must not be logged again on its way out to the
        // result.
        EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1) << c.name;
    }
}

// Pins the exact log texts, which carry lengths and digests in place of the content.
TEST(BlobLogTexts, KeepTheirShapesWithTheBytesCountedAndDigested) {
    testkit::LogCapture log;
    // Two uppercase hex digits a byte with a dash between them: 1 is 01 and 171 is AB.
    EXPECT_EQ(AndroidBlobStoreParsers::BytesAsString(Bytes{1, 171}), "01-AB");
    EXPECT_EQ(AndroidBlobStoreParsers::BytesAsString(std::nullopt), "null");
    EXPECT_EQ(AndroidBlobStoreParsers::Digest(Bytes{}), "[0 bytes #811c9dc5]");

    const Bytes bytes{1, 171};
    // Without a text the line keeps its label and ends after the colon, with no length or digest.
    AndroidBlobStoreParsers::LogBase64String("blob_container", std::nullopt, std::nullopt);
    AndroidBlobStoreParsers::LogBase64String("local_data", "Aas=", bytes);
    AndroidBlobStoreParsers::LogDecoded("Remote", std::nullopt);
    // The 5 is the length of the dashed hex text "01-AB", not the number of bytes, while the 4 in
    // the line for "local_data" is the length of "Aas=". Both describe the same two bytes and so
    // share one digest.
    AndroidBlobStoreParsers::LogDecoded("Local", BlobContainer(bytes, "t1"));
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{
                  "\n blob_container   : ", "\n local_data: (4) " + AndroidBlobStoreParsers::Digest(bytes),
                  "Remote slotInfo null",
                  "\n Local:: timestamp: t1, (5) " + AndroidBlobStoreParsers::Digest(bytes)}));
}

}  // namespace
}  // namespace Plenvo::Games::testing
