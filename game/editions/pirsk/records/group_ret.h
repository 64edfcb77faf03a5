/*
 * Groups the common outcome with one nested record for each of the two platforms. Each type lists
 * its fields in Visit, and GroupRet's own Visit hands the nested records on whole, so they appear
 * as members of the answer and not as flattened fields.
 */
#pragma once
// GroupRet: the answer of a group operation, with the group's record on either platform.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/editions/pirsk/records/callback_ret.h"
#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

struct YoroGroupInfo {
    std::string groupName;
    std::string fingerMemo;
    // Counts are kept as text, so convert them before comparing: as strings, "9" sorts after "10".
    std::string memberNum;
    std::string maxNum;
    std::string ownerOpenid;
    std::string unionid;
    std::string zoneid;
    std::string adminOpenids;
    std::string groupOpenid;
    std::string groupKey;

    // The quoted names are the names the fields go by in the text, so renaming one changes more
    // than the C++ member.
    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("groupName", self.groupName);
        v("fingerMemo", self.fingerMemo);
        v("memberNum", self.memberNum);
        v("maxNum", self.maxNum);
        v("ownerOpenid", self.ownerOpenid);
        v("unionid", self.unionid);
        v("zoneid", self.zoneid);
        v("adminOpenids", self.adminOpenids);
        v("groupOpenid", self.groupOpenid);
        v("groupKey", self.groupKey);
    }
    std::string ToString() const { return RecordText(*this); }
};

struct MRGroupInfo {
    std::string openIdList;
    std::string memberNum;
    std::string chatRoomURL;

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("openIdList", self.openIdList);
        v("memberNum", self.memberNum);
        v("chatRoomURL", self.chatRoomURL);
    }
    std::string ToString() const { return RecordText(*this); }
};

class GroupRet : public CallbackRet {
  public:
    // Starts at 0 while flag starts at eFlag_Error, so a zero here does not by itself mean
    // success.
    std::int32_t errorCode = 0;
    // Both records are held by value, and one that the answer does not fill keeps its empty
    // strings.
    YoroGroupInfo mYoroGroupInfo;
    MRGroupInfo mMRGroupInfo;

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        CallbackRet::Visit(self, v);
        v("errorCode", self.errorCode);
        v("mYoroGroupInfo", self.mYoroGroupInfo);
        v("mMRGroupInfo", self.mMRGroupInfo);
    }
    static GroupRet ParseJson(std::string_view json) { return ParseRecord<GroupRet>(json); }
    std::string ToString() const { return RecordText(*this); }
};

}  // namespace Pirsk
