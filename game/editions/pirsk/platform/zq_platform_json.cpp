/*
 * Turns maps and string lists into compact JSON text and reads the notice list back out of an
 * answer. Reading failures are logged and end in an empty list.
 */
#include "game/editions/pirsk/platform/zq_platform_json.h"

#include <nlohmann/json.hpp>

#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {
namespace {

std::string Dump(const nlohmann::json& json) {
    // Bytes that are not valid UTF-8 become the replacement character; the default handler would
    // throw. The -1 keeps the text on one line.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string TextMapJson(const std::map<std::string, std::string>& map) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : map) object[key] = value;
    return Dump(object);
}

std::string TextListJson(const std::vector<std::string>& texts) {
    return Dump(nlohmann::json(texts));
}

std::vector<NoticeInfo> NoticeListFromJson(std::string_view text) {
    std::vector<NoticeInfo> notices;
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        if (!json.is_object())
            throw std::runtime_error(std::string("expected an object, found ") + json.type_name());
        const auto it = json.find("_notice_list");
        if (it == json.end()) throw std::runtime_error("no member \"_notice_list\"");
        NoticeInfoList list;
        // The array is wrapped under "list" so that the record reader can fill a whole
        // NoticeInfoList.
        ReadRecordFrom(nlohmann::json{{"list", *it}}, list);
        // Reached only after a complete read, so no partial list is returned.
        notices = std::move(list.list);
    } catch (const nlohmann::json::parse_error& error) {
        LogReadFailure(DescribeParseError(error));
    } catch (const std::exception& error) {
        LogReadFailure(error.what());
    }
    return notices;
}

}  // namespace Pirsk
