/*
 * Sends the layer's lines to the engine log and builds their text. LogF turns its arguments into
 * strings with Text, passes them to Format and hands the result to Log.
 */
#include "plenvo-sdk/common/pv_log.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/log.h"

namespace Plenvo::Games {

void PvLog::Log(std::string_view message) {
    engine::Log::Info(message);
}

void PvLog::Error(std::string_view message) {
    engine::Log::Error(message);
}

std::string PvLog::IdDigest(std::string_view id) {
    if (id.empty()) return {};
    // FNV-1a over the bytes, wrapping at 32 bits; the cast below stops bytes above 0x7f from being
    // sign-extended where char is signed.
    std::uint32_t hash = 2166136261u;
    for (char c : id) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // '#', eight hex digits and the terminator need 10 bytes.
    char text[12];
    std::snprintf(text, sizeof text, "#%08x", hash);
    return text;
}

std::string PvLog::Format(std::string_view format, std::initializer_list<std::string> arguments) {
    const std::vector<std::string> args(arguments);
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Checked before placeholders, so "{{0}}" comes out as "{0}" and takes no argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const std::size_t close = format.find('}', i);
        std::size_t index = 0;
        // "{}" has no digits between its braces, so it is not a placeholder.
        bool valid = close != std::string_view::npos && close > i + 1;
        for (std::size_t j = i + 1; valid && j < close; ++j) {
            if (format[j] < '0' || format[j] > '9')
                valid = false;
            else
                index = index * 10 + static_cast<std::size_t>(format[j] - '0');
        }
        if (!valid || index >= args.size()) {
            out += c;  // not a placeholder of ours: kept as written
            continue;
        }
        out += args[index];
        // Resumes after the closing brace; the inserted text is not scanned again.
        i = close;
    }
    return out;
}

}  // namespace Plenvo::Games
