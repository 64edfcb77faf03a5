// The save file: its byte layout (against golden files), the metadata record, and damaged files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/file_stream.h"
#include "engine/math/clock.h"
#include "tavik-common/cloud-core/cloud_metadata.h"
#include "tavik-common/cloud-core/cloud_metadata_util.h"
#include "tavik-common/cloud-core/sync_file_reader.h"
#include "tavik-common/cloud-core/sync_file_writer.h"
#include "tavik-common/cloud-core/tests/scripted_cloud.h"
#include "testkit/kill_test.h"

namespace {

using namespace cloudtest;
using TavikCommon::Cloud::Sync::CloudMetadata;
using TavikCommon::Cloud::Sync::CloudMetadataUtil;
using TavikCommon::Cloud::Sync::SyncFileReader;
using TavikCommon::Cloud::Sync::SyncFileWriter;
using Bytes = std::vector<std::uint8_t>;

std::string SavePath(const std::string& name = "SaveSlot1_1.sav") {
    return engine::Path::Combine(engine::Application::GetPersistentDataPath(), name);
}

// The expected bytes come from stored files and not from the writer, so a layout change made in
// both the writer and the reader still fails.
Bytes Golden(const char* name) {
    return *engine::File::ReadAllBytes(engine::Path::Combine(CLOUD_CORE_TEST_DATA, name));
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

TEST(SaveFile, TheWriterMatchesTheGoldenFilesAndTheReaderReadsThemBack) {
    CloudWorld w(false);
    // The golden files hold the test world's start time and the device id "dev". The comparison
    // works because the clock stands still until a test moves it.
    auto meta = CloudMetadata::Create("");
    ASSERT_TRUE(SyncFileWriter::WriteFile(SavePath(), *meta, Bytes{}));
    const Bytes written = *engine::File::ReadAllBytes(SavePath());
    EXPECT_EQ(written, Golden("empty_payload.sav"));
    // 203 bytes are 2 for the length, 201 for the metadata and none for the payload. 201 is 0xC9,
    // stored low byte first, so the second byte is 0.
    ASSERT_EQ(written.size(), 203u);
    EXPECT_EQ(written[0], 0xC9);
    EXPECT_EQ(written[1], 0x00);

    // The note lengthens the metadata by 99 bytes: 7 for the key, 3 for the comma and quotes of
    // the value, and 89 letters. That makes 300, or 0x012C, which needs the second length byte and
    // so shows the byte order.
    meta->SetString("Note", std::string(89, 'x'));
    ASSERT_TRUE(SyncFileWriter::WriteFile(SavePath(), *meta, Text("payload")));
    const Bytes longer = *engine::File::ReadAllBytes(SavePath());
    EXPECT_EQ(longer, Golden("metadata_300.sav"));
    EXPECT_EQ(longer[0], 0x2C);
    EXPECT_EQ(longer[1], 0x01);

    std::shared_ptr<CloudMetadata> read;
    Bytes data;
    ASSERT_TRUE(SyncFileReader::ReadFile(engine::Path::Combine(CLOUD_CORE_TEST_DATA, "metadata_300.sav"),
                                         read, data));
    EXPECT_EQ(data, Text("payload"));
    EXPECT_EQ(read->GetString("Note", ""), std::string(89, 'x'));
    EXPECT_EQ(read->VersionString(), "1.0");
    EXPECT_EQ(read->GetDateTime(), testkit::TestWorld::kStartTicks);
    EXPECT_EQ(read->DeviceUniqueID(), "dev");
    ASSERT_TRUE(SyncFileReader::ReadFile(engine::Path::Combine(CLOUD_CORE_TEST_DATA, "empty_payload.sav"),
                                         read, data));
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(read->ToJson(), CloudMetadata::Create("")->ToJson());
}

TEST(SaveFile, WritingStampsTheCallersRecordAndKeepsItsOwnEntriesInPlace) {
    CloudWorld w(false);
    CloudMetadata meta;
    meta.SetString("First", "mine");
    meta.SetInt("Level", 3);
    // A stamp set by the caller does not survive: writing replaces the value but leaves the entry
    // where it is.
    meta.SetString("TimeStamp", "1");
    ASSERT_TRUE(SyncFileWriter::WriteFile(SavePath(), meta, Text("p1")));
    const std::int64_t first = meta.GetDateTime();
    EXPECT_EQ(first, testkit::TestWorld::kStartTicks);
    engine::Clock::AdvanceSimulated(5);
    ASSERT_TRUE(SyncFileWriter::WriteFile(SavePath(), meta, Text("p2")));
    // The record passed in is changed by the write and not just the file, so it can be written
    // again and gets a new stamp, here 5 ticks later.
    EXPECT_EQ(meta.GetDateTime(), first + 5);

    std::shared_ptr<CloudMetadata> read;
    ASSERT_TRUE(SyncFileReader::ReadFileMetadata(SavePath(), read));
    EXPECT_GE(read->GetDateTime(), first);
    EXPECT_EQ(read->GetDateTime(), meta.GetDateTime());
    // TimeStamp keeps the second place it was given, and the device entry, which was missing, is
    // appended. Level does not appear because integers are kept in a separate list.
    EXPECT_EQ(read->stringValues().Keys(),
              (std::vector<std::string>{"First", "TimeStamp", "DeviceUniqueIdentifier"}));
    EXPECT_EQ(read->GetInt("Level", 0), 3);
}

TEST(SaveFile, TheVersionOfANewRecordComesFromTheServiceWhenOneIsRegistered) {
    CloudWorld w;
    EXPECT_EQ(CloudMetadata::Create("")->VersionString(), "1.0");
    CloudService* service = w.Spawn();
    // The config is changed on the running service and the next Create already uses it. A version
    // passed in by the caller takes precedence, as the "7" below shows.
    service->GetCloudConfig()->metaDataVersion = "2.3";
    EXPECT_EQ(CloudMetadata::Create("")->VersionString(), "2.3");
    EXPECT_EQ(CloudMetadata::Create("7")->VersionString(), "7");

    CloudMetadata bare;
    // A record without a device entry answers with the application's current id. It does not
    // remember it: after the id changes, the same record gives the new one.
    EXPECT_EQ(bare.DeviceUniqueID(), "dev");
    engine::Application::SetDeviceUniqueIdentifier("n/a");
    EXPECT_EQ(bare.DeviceUniqueID(), "n/a");
}

TEST(SaveFile, MetadataIsRefusedPastTheLengthFieldsLimit) {
    CloudWorld w(false);
    // 65535 is the largest value two bytes can hold. 65536 would be cut to 0, and the file could
    // not be read back.
    for (const std::size_t size : {std::size_t{65535}, std::size_t{65536}}) {
        auto meta = CloudMetadata::Create("");
        // The record with an empty note takes 211 bytes: 201 as in the golden file and 10 for the
        // key, commas and quotes. The letters fill the rest, 65324 of them for the first size.
        meta->SetString("Note", std::string(size - 211, 'x'));
        ASSERT_EQ(meta->ToJson().size(), size);
        const bool fits = size <= 65535;
        if (!fits) w.world.log().ExpectError("WriteFile Metadata is too long");
        EXPECT_EQ(SyncFileWriter::WriteFile(SavePath(), meta.get(), nullptr),
                  false);  // no data: refused first
        w.world.log().ExpectError("WriteFile Data is null");
        EXPECT_EQ(SyncFileWriter::WriteFile(SavePath(), *meta, Text("p")), fits) << size;
        EXPECT_EQ(engine::File::FileExists(SavePath()), fits) << size;
        if (fits) {
            std::shared_ptr<CloudMetadata> read;
            Bytes data;
            ASSERT_TRUE(SyncFileReader::ReadFile(SavePath(), read, data));
            EXPECT_EQ(data, Text("p"));
            // The world is shared by both sizes, so a file left here would make the second one
            // look as if it had been written.
            engine::File::Delete(SavePath());
        }
    }
}

// A record whose text is empty: the writer must refuse it rather than write a zero length.
struct EmptyRecord : CloudMetadata {
    std::string ToJson() const override { return {}; }
};

TEST(SaveFile, MissingArgumentsAreLoggedWithTheirTexts) {
    CloudWorld w(false);
    auto meta = CloudMetadata::Create("");
    EmptyRecord empty;
    const Bytes data;
    struct Case {
        const char* error;
        std::function<bool()> call;
    };
    // The writer is called through its pointer form, which is what lets a missing argument be
    // passed. The reader's two calls with no path log the same text as the writer's.
    for (const Case& c :
         {Case{"WriteFile Metadata is null",
               [&] { return SyncFileWriter::WriteFile(SavePath(), nullptr, &data); }},
          Case{"WriteFile Data is null",
               [&] { return SyncFileWriter::WriteFile(SavePath(), meta.get(), nullptr); }},
          Case{"WriteFile Path is null", [&] { return SyncFileWriter::WriteFile("", meta.get(), &data); }},
          Case{"WriteFile Metadata is empty",
               [&] { return SyncFileWriter::WriteFile(SavePath(), &empty, &data); }},
          Case{"WriteFile Path is null",
               [&] {
                   std::shared_ptr<CloudMetadata> read;
                   return SyncFileReader::ReadFileMetadata("", read);
               }},
          Case{"WriteFile Path is null", [&] {
                   std::shared_ptr<CloudMetadata> read;
                   Bytes out;
                   return SyncFileReader::ReadFile("", read, out);
               }}}) {
        // Cleared for each case so that the count below covers this call alone.
        w.world.log().Clear();
        w.world.log().ExpectError(c.error);
        EXPECT_FALSE(c.call()) << c.error;
        EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error, c.error), 1) << c.error;
    }
    EXPECT_FALSE(engine::File::FileExists(SavePath()));
}

TEST(SaveFile, DamagedFilesReadFalseWithEmptyOutputsAndOneErrorLine) {
    // Frames the text by hand, low length byte first, because the writer would not produce such
    // files. The length is right in these cases, so the reader gets past it and fails on the
    // metadata itself.
    const auto withMetadata = [](const std::string& json, const std::string& payload = "p") {
        Bytes bytes{static_cast<std::uint8_t>(json.size() & 0xFF),
                    static_cast<std::uint8_t>(json.size() >> 8)};
        bytes.insert(bytes.end(), json.begin(), json.end());
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bytes;
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The third case promises 0x40, or 64, bytes and holds two. A zero length is refused even
    // though a payload follows.
    for (const Case& c :
         {Case{"zero bytes", {}}, Case{"one byte", {0x05}},
          Case{"a length promising more than the file holds", {0x40, 0x00, '{', '}'}},
          Case{"a zero length", {0x00, 0x00, 'p'}},
          Case{"metadata that does not parse", withMetadata(R"({"_stringValues":{"_keys":["Ver)")},
          Case{"metadata of the wrong shape",
               withMetadata(R"({"_stringValues":{"_keys":["Version","TimeStamp"],"_values":[1,2]}})")},
          Case{"metadata that is not UTF-8 JSON", withMetadata("\xff\xfe\x00\x01")}}) {
        CloudWorld w(false);
        engine::File::WriteAllBytes(SavePath(), c.bytes);
        w.world.log().ExpectError("does not read");
        // Both outputs start filled, so the checks show that a failed read clears them and does
        // not leave an earlier save's data with the caller.
        std::shared_ptr<CloudMetadata> meta = std::make_shared<CloudMetadata>();
        Bytes data{9};
        EXPECT_FALSE(SyncFileReader::ReadFile(SavePath(), meta, data)) << c.name;
        EXPECT_EQ(meta, nullptr) << c.name;
        EXPECT_TRUE(data.empty()) << c.name;
        EXPECT_FALSE(SyncFileReader::ReadFileMetadata(SavePath(), meta)) << c.name;
        EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error), 2) << c.name;  // one per read
        EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error, SavePath()), 2) << c.name;
    }
    // A missing file is no damage: false without a line.
    CloudWorld w(false);
    std::shared_ptr<CloudMetadata> meta;
    Bytes data;
    EXPECT_FALSE(SyncFileReader::ReadFile(SavePath("missing.sav"), meta, data));
}

TEST(SaveFile, JsonWithNoneOfTheKeysReadsAsAnEmptyRecord) {
    CloudWorld w(false);
    // A length of 2 covers the "{}", and what follows it is the payload "pq".
    engine::File::WriteAllBytes(SavePath(), Bytes{0x02, 0x00, '{', '}', 'p', 'q'});
    std::shared_ptr<CloudMetadata> meta;
    Bytes data;
    ASSERT_TRUE(SyncFileReader::ReadFile(SavePath(), meta, data));
    EXPECT_EQ(data, Text("pq"));
    EXPECT_FALSE(meta->ContainsKey("Version"));
    EXPECT_EQ(meta->GetDateTime(), 0);  // no stamp: the oldest, without an error
    // Text that does not parse gives a null pointer, unlike "{}" above, which gives a record
    // without entries. Callers must tell the two apart.
    EXPECT_EQ(CloudMetadataUtil::FromJson(""), nullptr);
    EXPECT_EQ(CloudMetadataUtil::FromJson("nope"), nullptr);
}

TEST(CloudMetadata, AStampThatIsNoTickCountCountsAsTheOldest) {
    struct Case {
        const char* stamp;
        std::int64_t ticks;
    };
    // 3155378975999999999 is the largest stamp accepted; one more reads as 0. The longer number
    // does not fit 64 bits. "12 " and "1.5" show that the whole text must be a number, not just
    // its start.
    for (const Case& c : {Case{"638396640000000000", 638396640000000000}, Case{"0", 0},
                          Case{"3155378975999999999", 3155378975999999999}, Case{"abc", 0}, Case{"", 0},
                          Case{"-5", 0}, Case{"3155378975999999999999", 0}, Case{"3155378976000000000", 0},
                          Case{"12 ", 0}, Case{"1.5", 0}}) {
        CloudWorld w(false);
        w.world.log().AllowError("is not a tick count");
        CloudMetadata meta;
        meta.SetString("TimeStamp", c.stamp);
        EXPECT_EQ(meta.GetDateTime(), c.ticks) << c.stamp;
        EXPECT_EQ(CloudMetadataUtil::GetDateTimeFromMetadata(meta), c.ticks) << c.stamp;
        // The stamp is read twice above, and a bad one is reported both times. "0" is a valid
        // stamp that happens to equal the fallback, so it logs nothing.
        EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error),
                  c.ticks == 0 && std::string(c.stamp) != "0" ? 2 : 0)
            << c.stamp;
    }
    CloudWorld w(false);
    CloudMetadata meta;
    meta.SetString("TimeStamp", std::to_string(engine::Clock::DateToTicks(2024, 3, 5, 10, 20, 30)));
    EXPECT_EQ(CloudMetadataUtil::GetLocalTimeFromMetadata(meta), "2024-03-05 10:20:30");
}

TEST(SaveFileKill, WritingOverAnOlderSaveLeavesTheOldOrTheNewWhole) {
    CloudWorld w(false);
    testkit::KillCase killCase;
    killCase.prepare = [] {
        auto meta = CloudMetadata::Create("");
        ASSERT_TRUE(SyncFileWriter::WriteFile(SavePath(), *meta, Text("old payload")));
    };
    killCase.operation = [] {
        auto meta = CloudMetadata::Create("");
        // The extra entry marks the new metadata, so readBack can check the metadata and the
        // payload separately.
        meta->SetString("Extra", "entry");
        SyncFileWriter::WriteFile(SavePath(), *meta, Text("the new, longer payload"));
    };
    killCase.readBack = [] {
        std::shared_ptr<CloudMetadata> meta;
        Bytes data;
        // A missing or unreadable file counts as torn, so the old save has to stay in place until
        // the new one is complete.
        if (!SyncFileReader::ReadFile(SavePath(), meta, data)) return testkit::SavedState::Torn;
        // Payload and metadata must come from the same write. The old payload beside the new
        // entry, or the reverse, matches neither test and ends as Torn.
        if (data == Text("old payload") && !meta->ContainsKey("Extra")) return testkit::SavedState::Old;
        if (data == Text("the new, longer payload") && meta->ContainsKey("Extra"))
            return testkit::SavedState::New;
        return testkit::SavedState::Torn;
    };
    EXPECT_GT(testkit::RunKillTest(w.world.dataFolder(), killCase), 0);
}

}  // namespace
