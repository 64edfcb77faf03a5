/*
 * Tests the records in both directions: JSON text parsed into results, and records written as log
 * text or as JSON. The parsing tests cover complete input, missing members and faulty input, where
 * the outcome is a record of defaults plus one logged error. The text tests pin the exact line
 * format and what is masked, since a change there could put ids or tokens into the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/editions/pirsk/records/card_ret.h"
#include "game/editions/pirsk/records/group_ret.h"
#include "game/editions/pirsk/records/kv_pair.h"
#include "game/editions/pirsk/records/location_ret.h"
#include "game/editions/pirsk/records/login_ret.h"
#include "game/editions/pirsk/records/mr_message_type_info.h"
#include "game/editions/pirsk/records/notice_info.h"
#include "game/editions/pirsk/records/real_name_auth_info.h"
#include "game/editions/pirsk/records/wakeup_ret.h"
#include "testkit/test_world.h"

namespace Pirsk {
namespace {

// The second expiration, 8589934592, is 2 to the power 33 and would not fit in 32 bits. The member
// "unknown" has no field and must be skipped without failing the parse.
TEST(LoginRet, MapsIdsAndEveryTokenWithItsSixtyFourBitExpiration) {
    testkit::TestWorld world;
    const LoginRet ret = LoginRet::ParseJson(
        R"({"PirskMethod":"OnLoginNotify","flag":0,"desc":"ok","platform":2,"open_id":"o1","user_id":"u1",)"
        R"("pf":"p","pf_key":"k","token":[{"type":1,"value":"a","expiration":7200},)"
        R"({"type":2,"value":"b","expiration":8589934592}],"unknown":true})");
    EXPECT_EQ(ret.flag, eFlag::eFlag_Succ);
    EXPECT_EQ(ret.platform, ePlatform::ePlatform_Yoro);
    EXPECT_EQ(ret.desc, "ok");
    EXPECT_EQ(ret.open_id, "o1");
    EXPECT_EQ(ret.user_id, "u1");
    EXPECT_EQ(ret.pf, "p");
    EXPECT_EQ(ret.pf_key, "k");
    ASSERT_EQ(ret.token.size(), 2u);
    EXPECT_EQ(ret.token[0].type, eTokenType::eToken_Yoro_Access);
    EXPECT_EQ(ret.token[0].value, "a");
    EXPECT_EQ(ret.token[1].type, eTokenType::eToken_Yoro_Pay);
    EXPECT_EQ(ret.token[1].expiration, std::int64_t{8589934592});
}

// A null member counts as missing. The default flag is the error value, so an answer that carries
// no flag is not taken for a success. The group part shows the same for fields in nested records.
TEST(LoginRet, MissingMembersKeepTheDefaults) {
    testkit::TestWorld world;
    const LoginRet ret = LoginRet::ParseJson(R"({"PirskMethod":"OnLoginNotify","open_id":null})");
    EXPECT_EQ(ret.flag, eFlag::eFlag_Error);
    EXPECT_EQ(ret.platform, ePlatform::ePlatform_None);
    EXPECT_EQ(ret.open_id, "");
    EXPECT_TRUE(ret.token.empty());
    const GroupRet group = GroupRet::ParseJson(R"({"flag":0})");
    EXPECT_EQ(group.mYoroGroupInfo.groupKey, "");
    EXPECT_EQ(group.mMRGroupInfo.memberNum, "");
}

// Most cases carry a valid flag or open_id ahead of the fault; the checks show that these are
// dropped too, so a caller never gets a half-filled record.
TEST(LoginRet, AFaultAnywhereGivesTheDefaultsAfterOneErrorLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wrong type", R"({"flag":0,"open_id":"o","pf":5})",
         "errro:member \"pf\": expected text, found number"},
        {"wrong type in a token", R"({"flag":0,"open_id":"o","token":[{"value":1}]})",
         "errro:member \"value\""},
        {"not JSON", R"({"flag":0,"open_id":"o",)", "errro:syntax error at byte"},
        {"not an object", "[]", "errro:expected an object, found array"},
        {"flag out of range", R"({"flag":4294967296})", "errro:member \"flag\": number out of range"},
    };
    for (const Case& c : cases) {
        // A new world for each case starts the error count afresh, so the count of 1 below belongs
        // to this case alone.
        testkit::TestWorld world;
        // The expectation is set before the parse that logs the error.
        world.log().ExpectError(c.error);
        const LoginRet ret = LoginRet::ParseJson(c.text);
        EXPECT_EQ(ret.flag, eFlag::eFlag_Error) << c.name;
        EXPECT_EQ(ret.open_id, "") << c.name;
        EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1) << c.name;
    }
}

// The first record has no secrets and fixes the order, base fields before own fields, and the
// plain form of numbers. The second shows the three treatments: plain text, a digest for open_id,
// and four asterisks for pf_key and the token value, whatever their length.
TEST(RecordText, IsOneNameValueLinePerFieldWithSecretsHidden) {
    LocationRet location;
    location.flag = eFlag::eFlag_Succ;
    location.platform = ePlatform::ePlatform_Mirelo;
    location.desc = "here";
    location.longitude = 121.5;
    location.latitude = -31.25;
    EXPECT_EQ(location.ToString(),
              "flag:eFlag_Succ\nplatform:ePlatform_Mirelo\ndesc:here\nlongitude:121.5\nlatitude:-31.25\n");

    LoginRet login;
    login.flag = static_cast<eFlag>(77);  // a code without a name is written as its number
    login.open_id = "o";
    login.pf = "pf";
    login.pf_key = "secret-key";
    login.token = {{eTokenType::eToken_MR_Access, "secret-token", 60}};
    // A list prints its element count and then the fields of its elements, so "token:1" is
    // followed by type, value and expiration. Empty fields keep their line, with nothing after the
    // colon.
    EXPECT_EQ(login.ToString(),
              "flag:77\nplatform:ePlatform_None\ndesc:\nopen_id:" + IdDigest("o") +
                  "\nuser_id:\npf:pf\npf_key:****\ntoken:1\ntype:eToken_MR_Access\nvalue:****\n"
                  "expiration:60\n");
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces. A KVPair prints its key as the label instead of its field names.
    EXPECT_EQ((KVPair{"k", "v"}.ToString()), "k:v");
    // Equal ids must give equal digests, so log lines about one player can be matched without
    // showing the id.
    EXPECT_EQ(IdDigest("o"), IdDigest("o"));
    EXPECT_NE(IdDigest("o"), IdDigest("p"));
}

TEST(NoticeInfo, TextFormListsThePicturesAfterTheFields) {
    NoticeInfo notice;
    notice._msg_id("m1");
    notice._picArray({{"p.png", ePIRSK_SCREENDIR::LANDSCAPE, "h"}});
    const std::string text = notice.ToString();
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with msg_id.
    EXPECT_EQ(text.rfind("msg_id:m1\n", 0), 0u);
    EXPECT_NE(text.find("picArray:1\npicPath:p.png\nscreenDir:LANDSCAPE\nhashValue:h\n"), std::string::npos);
}

// Each underscore name is a pair of overloads: with an argument it writes the field, without one
// it reads it. Both work on the same public field, so the two styles can be mixed.
TEST(UnderscoreProperties, ReadAndWriteTheirFields) {
    KVPair pair;
    pair._key("k");
    pair._value("v");
    EXPECT_EQ(pair.key, "k");
    EXPECT_EQ(pair._value(), "v");
    LocationRet location;
    location._longitude(1.5);
    location._latitude(2.5);
    EXPECT_EQ(location.longitude, 1.5);
    EXPECT_EQ(location._latitude(), 2.5);
    NoticeInfo notice;
    notice._content_url("u");
    notice.msg_title = "t";
    EXPECT_EQ(notice.content_url, "u");
    EXPECT_EQ(notice._msg_title(), "t");
}

TEST(SentRecords, AreWrittenAsJsonUnderTheirFieldNames) {
    RealNameAuthInfo info;
    info.name = "N";
    info.identityType = eIDType::Passport;
    info.identityNum = "X1";
    info.provinceID = 31;
    // Both sides are parsed before comparing, so member order and spacing do not matter. The unset
    // city is still written, as an empty text, and the enumeration goes out as its number, 3.
    EXPECT_EQ(nlohmann::json::parse(info.ToJson()),
              nlohmann::json::parse(
                  R"({"name":"N","identityType":3,"identityNum":"X1","provinceID":31,"city":""})"));
    ButtonApp button;
    button.name = "open";
    // Writing through the base reference must still give the derived type's name and fields, as
    // code holding only an MRMessageButton would need.
    const MRMessageButton& base = button;
    EXPECT_EQ(nlohmann::json::parse(base.ToJson()),
              nlohmann::json::parse(R"({"type":"ButtonApp","name":"open","messageExt":""})"));
    EXPECT_EQ(nlohmann::json::parse(TypeInfoLink().ToJson()),
              nlohmann::json::parse(R"({"type":"TypeInfoLink"})"));
}

}  // namespace
}  // namespace Pirsk
