#pragma once
// JsonNode: a small JSON tree for hand-built texts (the resume file, progress merges). Reading is
// forgiving where such texts are: a member that is absent reads as an empty node, whose text is "" and
// whose array is empty, so callers read without checking first.
//
// Lenient parsing (the default) also accepts a comma directly before '}' or ']', raw control
// characters inside strings, and a backslash that starts no valid escape (kept as written), because
// writers of those texts insert values without escaping them. Numbers keep their original text, so an
// int64 or a float survives a read and a write unchanged.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class JsonNodeKind : std::uint8_t { Absent, Null, Bool, Number, String, Array, Object };
enum class JsonParseMode : std::uint8_t { Strict, Lenient };

class JsonNode {
  public:
    /// An absent node: what a missing member or index reads as.
    JsonNode() = default;

    static JsonNode Null();
    static JsonNode Bool(bool value);
    static JsonNode Number(double value);  ///< written as the shortest text that reads back the same double
    static JsonNode Number(std::int64_t value);
    static JsonNode String(std::string value);
    static JsonNode Array();
    static JsonNode Object();

    /// The root of the text, or none when it is not JSON. With `error` the reason goes there and
    /// nothing is logged; without it the reason is logged as an error line.
    static std::optional<JsonNode> Parse(std::string_view text, JsonParseMode mode = JsonParseMode::Lenient,
                                         std::string* error = nullptr);

    JsonNodeKind Kind() const { return _kind; }
    bool IsAbsent() const { return _kind == JsonNodeKind::Absent; }
    bool IsArray() const { return _kind == JsonNodeKind::Array; }
    bool IsObject() const { return _kind == JsonNodeKind::Object; }

    /// The member of that name (the last one when a text repeats it); an absent node when there is none
    /// or this is not an object.
    const JsonNode& operator[](std::string_view key) const;
    /// The item at that index; an absent node when out of range or this is not an array.
    const JsonNode& At(std::size_t index) const;
    bool Has(std::string_view key) const;

    /// Text view: a string's value, a number's or a literal's text; "" for anything else.
    std::string AsString() const;
    /// Array view: the items; empty for anything that is not an array.
    std::span<const JsonNode> Items() const;
    /// Member names of an object, in order; parallel to Items().
    std::span<const std::string> Keys() const { return _keys; }
    /// Items of an array or members of an object.
    std::size_t Count() const { return _children.size(); }

    double AsDouble(double fallback = 0.0) const;
    std::int64_t AsInt64(std::int64_t fallback = 0) const;
    bool AsBool(bool fallback = false) const;

    /// Adds an item; an absent or null node becomes an array first. Ignored on other kinds.
    void Append(JsonNode item);
    /// Sets a member in place, or adds it at the end; an absent or null node becomes an object first.
    void Set(std::string_view key, JsonNode value);
    /// The member of that name for editing, added as absent when missing.
    JsonNode& Member(std::string_view key);

    /// Standard JSON text. An absent node writes as null. Pretty output indents by four blanks.
    std::string Write(bool pretty = false) const;

  private:
    friend class JsonTreeParser;
    void WriteTo(std::string& out, bool pretty, int depth) const;
    int IndexOf(std::string_view key) const;

    JsonNodeKind _kind = JsonNodeKind::Absent;
    std::string _text;  ///< string value, number text, or literal
    std::vector<std::string> _keys;
    std::vector<JsonNode> _children;
};

}  // namespace engine
