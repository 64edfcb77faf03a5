// The planted inputs of the service layer's fuzz entries, each handled as the readers define it: a
// failed result or a dropped message with one error line, never a broken promise.

#include <gtest/gtest.h>

#include <string>

#include "plenvo-sdk/android/android_blob_store_parsers.h"
#include "plenvo-sdk/android/fuzz_entry.h"
#include "plenvo-sdk/common/event_parser.h"
#include "testkit/test_world.h"

namespace {

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ServiceFuzzEntry, PlantedAnswersAndEventsKeepEveryPromise) {
    testkit::TestWorld world;
    world.log().AllowErrors();  // the readers' own failure lines are what these inputs should give
    const std::string inputs[] = {
        R"({"$class":"sdk.PvResult","error":null,"data":{"$class":"sdk.ReadBlobResult","conflict":null,"blobContainer":null}})",
        R"({"$class":"sdk.PvResult","error":{"$class":"sdk.PvError","code":{"$long":-1},"message":"x"},"data":null})",
        R"({"$class":"sdk.BlobContainer","serverSyncTimestamp":"t","base64String":"AQI"})",
        std::string(100000, '[') + std::string(100000, ']'),
        R"({"eventId":"onUserStateChange","eventMsg":12})",
        R"({"eventId":"onUserStateChange","eventMsg":"{\"current\":{\"playerId\":\"\"}}"})",
        "\xff\xfe{\"eventId\":\"onPlenvoUiHidden\"}",
    };
    for (const std::string& input : inputs) {
        EXPECT_EQ(ServiceFuzz::CheckServiceAnswer(Bytes(input)), std::nullopt) << input.substr(0, 80);
        EXPECT_EQ(ServiceFuzz::CheckAccessEvent(Bytes(input)), std::nullopt) << input.substr(0, 80);
    }
}

TEST(ServiceFuzzEntry, BadPaddingAndANumberMessageAreRefused) {
    testkit::TestWorld world;
    using Plenvo::Games::Storage::Blobs::AndroidBlobStoreParsers;
    for (const char* text : {"AQI", "A===", "AQI=x"})
        EXPECT_FALSE(AndroidBlobStoreParsers::Base64DecodeToBytes(std::string(text))) << text;
    EXPECT_TRUE(AndroidBlobStoreParsers::Base64DecodeToBytes(std::string("AQI=")));

    std::string why;
    EXPECT_FALSE(
        Plenvo::Games::Player::Access::EventParser::ReadEvent(R"({"eventId":"a","eventMsg":12})", why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
