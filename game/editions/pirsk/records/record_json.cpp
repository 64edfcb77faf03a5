#include "game/editions/pirsk/records/record_json.h"

#include <cstdio>

#include "engine/core/log.h"

namespace Pirsk {

std::string IdDigest(std::string_view id) {
    std::uint32_t hash = 2166136261u;
    for (const char c : id) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%08x", hash);
    return buffer;
}

void LogReadFailure(const std::string& why) {
    // The message and a line break, as the publisher's wrapper writes it; C++ has no stack trace to add.
    engine::Log::Error("errro:" + why + "\n");
}

std::string DescribeParseError(const nlohmann::json::parse_error& error) {
    // nlohmann's own text quotes the last bytes read, which may be part of a token: never use it.
    const char* kind = error.id == 101 ? "syntax error" : "malformed text";
    return std::string(kind) + " at byte " + std::to_string(error.byte);
}

namespace {

void MaskInPlace(nlohmann::json& json) {
    if (json.is_array()) {
        for (nlohmann::json& element : json) MaskInPlace(element);
        return;
    }
    if (!json.is_object()) return;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        nlohmann::json& value = it.value();
        if (key == "pf_key" || key == "identityNum") {
            value = kMaskedText;
        } else if ((key == "open_id" || key == "user_id") && value.is_string()) {
            const std::string id = value.get<std::string>();
            value = id.empty() ? std::string() : IdDigest(id);
        } else if (key == "token" && value.is_array()) {
            for (nlohmann::json& token : value) {
                if (token.is_object() && token.contains("value")) token["value"] = kMaskedText;
            }
        } else {
            MaskInPlace(value);
        }
    }
}

}  // namespace

nlohmann::json MaskMessage(const nlohmann::json& message) {
    nlohmann::json masked = message;
    MaskInPlace(masked);
    return masked;
}

}  // namespace Pirsk
