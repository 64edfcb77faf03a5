#pragma once
// The JSON mapping and text forms of the wrapper's records. A record lists its fields once, in a static
// Visit(self, visitor) that calls visitor(name, field) per field; the readers, writers and text forms below
// walk that list.
//
// - Reading maps members by name onto a new record; a missing (or null) member keeps its default. A
//   member of the wrong JSON type, or text that is not a JSON object, fails the whole read: the result is
//   a new record with its defaults, after one "errro:" line on the error log.
// - The error line names the kind and position of the fault (the member's name, the byte offset) and never
//   quotes the message, which may carry the player's tokens.
// - Text forms are for log lines only: one "name:value" line per field, with secrets (token values,
//   pf_key) masked and player ids written as a short digest (RecordLogPolicy).
//
// Safe from any thread: nothing here touches engine objects; failures go to the engine's log.

#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/editions/pirsk/records/pirsk_enums.h"

namespace Pirsk {

/// How a field appears in log lines.
enum class FieldLog { Plain, Masked, Digest };

/// The log policy of a record's fields; records with secrets specialise it.
template <class R>
struct RecordLogPolicy {
    static FieldLog Of(std::string_view field) { return FieldLog::Plain; }
};

/// "****": what a masked value is written as.
inline constexpr const char* kMaskedText = "****";

/// A short digest of an id ("#1f0e33a2", 32-bit FNV-1a): the same id always gives the same digest, so
/// log lines can be matched up without showing the id.
std::string IdDigest(std::string_view id);

/// Writes the "errro:" line of a failed read.
void LogReadFailure(const std::string& why);

/// The kind and byte position of a JSON syntax error, without any of the text.
std::string DescribeParseError(const nlohmann::json::parse_error& error);

/// The message with every token value and pf_key masked and every open_id and user_id as a digest, as
/// the receive line writes it.
nlohmann::json MaskMessage(const nlohmann::json& message);

namespace detail {

using Json = nlohmann::json;

/// A member of the wrong type: the member's name and what was found, never the value.
class RecordError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

struct FieldCounter {
    template <class F>
    void operator()(const char*, F&) {}
};

template <class T>
concept RecordType = requires(T& record) {
    T::Visit(record, FieldCounter{});
};

[[noreturn]] inline void WrongType(const char* name, const char* expected, const Json& json) {
    throw RecordError(std::string("member \"") + name + "\": expected " + expected + ", found " +
                      json.type_name());
}

template <class T>
void ReadValue(const Json& json, T& out, const char* name);

template <class R>
void ReadRecord(const Json& json, R& record) {
    R::Visit(record, [&json](const char* member, auto& field) {
        const auto it = json.find(member);
        if (it == json.end() || it->is_null()) return;
        ReadValue(*it, field, member);
    });
}

template <class T>
void ReadValue(const Json& json, T& out, const char* name) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) WrongType(name, "text", json);
        out = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) WrongType(name, "a boolean", json);
        out = json.get<bool>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) WrongType(name, "a number", json);
        out = json.get<T>();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using Wide = std::conditional_t<std::is_enum_v<T>, std::int32_t, T>;
        if (!json.is_number_integer()) WrongType(name, "an integer", json);
        const std::int64_t wide = json.is_number_unsigned()
                                      ? static_cast<std::int64_t>(json.get<std::uint64_t>())
                                      : json.get<std::int64_t>();
        if (wide < static_cast<std::int64_t>(std::numeric_limits<Wide>::min()) ||
            wide > static_cast<std::int64_t>(std::numeric_limits<Wide>::max())) {
            throw RecordError(std::string("member \"") + name + "\": number out of range");
        }
        out = static_cast<T>(static_cast<Wide>(wide));
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) WrongType(name, "a list", json);
        T list;
        list.reserve(json.size());
        for (const Json& element : json) {
            typename IsVector<T>::Element item{};
            ReadValue(element, item, name);
            list.push_back(std::move(item));
        }
        out = std::move(list);
    } else {
        static_assert(RecordType<T>, "a record field must be text, a number, bool, enum, list or record");
        if (!json.is_object()) WrongType(name, "an object", json);
        T record{};
        ReadRecord(json, record);
        out = std::move(record);
    }
}

template <class T>
Json WriteValue(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int32_t>(value);
    } else if constexpr (IsVector<T>::value) {
        Json list = Json::array();
        for (const auto& item : value) list.push_back(WriteValue(item));
        return list;
    } else if constexpr (RecordType<T>) {
        Json object = Json::object();
        T::Visit(value,
                 [&object](const char* member, const auto& field) { object[member] = WriteValue(field); });
        return object;
    } else {
        return value;
    }
}

template <class T>
std::string ScalarText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        return EnumText(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return std::string(buffer, end);
    } else {
        return std::to_string(value);
    }
}

template <class R>
void AppendText(std::string& out, const R& record);

template <class R, class T>
void AppendField(std::string& out, const char* name, const T& value) {
    out += name;
    out += ':';
    if constexpr (IsVector<T>::value) {
        out += std::to_string(value.size());
        out += '\n';
        for (const auto& item : value) AppendText(out, item);
    } else if constexpr (RecordType<T>) {
        out += '\n';
        AppendText(out, value);
    } else {
        switch (RecordLogPolicy<R>::Of(name)) {
            case FieldLog::Masked:
                out += kMaskedText;
                break;
            case FieldLog::Digest:
                if constexpr (std::is_same_v<T, std::string>) {
                    out += value.empty() ? std::string() : IdDigest(value);
                } else {
                    out += kMaskedText;
                }
                break;
            case FieldLog::Plain:
                out += ScalarText(value);
                break;
        }
        out += '\n';
    }
}

template <class R>
void AppendText(std::string& out, const R& record) {
    R::Visit(record, [&out](const char* name, const auto& field) { AppendField<R>(out, name, field); });
}

}  // namespace detail

/// Maps JSON text onto a new record; on a failure, a new record after one "errro:" line.
template <class R>
R ParseRecord(std::string_view text) {
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        if (!json.is_object())
            throw detail::RecordError(std::string("expected an object, found ") + json.type_name());
        R record{};
        detail::ReadRecord(json, record);
        return record;
    } catch (const nlohmann::json::parse_error& error) {
        LogReadFailure(DescribeParseError(error));
    } catch (const std::exception& error) {
        LogReadFailure(error.what());
    }
    return R{};
}

/// Reads a parsed object over a record (members present only); throws detail::RecordError on a wrong type.
template <class R>
void ReadRecordFrom(const nlohmann::json& json, R& record) {
    detail::ReadRecord(json, record);
}

template <class R>
nlohmann::json WriteRecord(const R& record) {
    return detail::WriteValue(record);
}

/// The record as compact JSON text.
template <class R>
std::string RecordToJson(const R& record) {
    return WriteRecord(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// The record's text form: one "name:value" line per field, secrets masked.
template <class R>
std::string RecordText(const R& record) {
    std::string out;
    detail::AppendText(out, record);
    return out;
}

}  // namespace Pirsk
