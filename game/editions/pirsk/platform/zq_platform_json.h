#pragma once
// The JSON texts the facade sends to the library and reads from it, beside the records' own mapping.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/editions/pirsk/records/notice_info.h"

namespace Pirsk {

/// The map as one JSON object of text members.
std::string TextMapJson(const std::map<std::string, std::string>& map);
/// The texts as a JSON array of strings.
std::string TextListJson(const std::vector<std::string>& texts);
/// The notices of a "GetNoticeData" answer ({"_notice_list": [...]}); an empty list after one "errro:"
/// line when the answer is not JSON, lacks the member or holds a wrong type.
std::vector<NoticeInfo> NoticeListFromJson(std::string_view text);

}  // namespace Pirsk
