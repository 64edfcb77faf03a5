/*
 * Turns JSON text into a tree of JsonNode values and writes such a tree back as text.
 * JsonNode::Parse hands the text to a JsonTreeParser, which descends recursively, moves one shared
 * position forward and fills the nodes directly. Scalars stay as text inside the node, so numbers
 * are converted only when AsDouble, AsInt64 or AsBool is called, and WriteTo copies their spelling
 * unchanged. An object holds its names in _keys and its values in _children under the same index;
 * an array uses _children alone. Lookups that find nothing return one shared absent node, so reads
 * can be chained without checks.
 */
#include "engine/reflect/json_tree.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

/// Nesting past this is refused rather than risking the stack on hostile input.
constexpr int kMaxJsonDepth = 512;

// Function-local static, so a reference to it stays valid after the lookup returns and is the same
// for all callers. It is const because a change through one reference would show in each later
// failed lookup.
const JsonNode& AbsentNode() {
    static const JsonNode absent;
    return absent;
}

// Splits the code point into groups of six low bits behind a lead byte that tells the length.
// U+20AC takes the three-byte branch and gives E2 82 AC. There is no check for surrogates or for
// values above 0x10FFFF: ParseUnicodeEscape must have dealt with those first.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

void WriteEscaped(std::string& out, std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void Indent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(depth) * 4, ' ');
}

}  // namespace

// Recursive descent over one text. Each Parse method starts with _pos on the first character of
// its construct and leaves it just past the last one on success. The position and error are never
// reset, so an instance serves for a single Run.
class JsonTreeParser {
  public:
    JsonTreeParser(std::string_view text, JsonParseMode mode)
        : _text(text), _lenient(mode == JsonParseMode::Lenient) {}

    // Returns the root only when a single value fills the whole text apart from surrounding white
    // space; otherwise the partly built tree is dropped and error receives the reason.
    std::optional<JsonNode> Run(std::string& error) {
        JsonNode root;
        SkipSpace();
        if (!ParseValue(root, 0)) {
            error = _error;
            return std::nullopt;
        }
        SkipSpace();
        // Catches leftovers that the value parsers stop in front of, such as the second number in
        // "1 2" or the tail of "trueish".
        if (_pos != _text.size()) {
            Fail("unexpected text after the end of the value");
            error = _error;
            return std::nullopt;
        }
        return root;
    }

  private:
    bool Fail(std::string_view what) {
        if (!_error.empty()) return false;
        int line = 1, column = 1;
        for (std::size_t i = 0; i < _pos && i < _text.size(); ++i) {
            if (_text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        _error =
            std::string(what) + " at line " + std::to_string(line) + ", column " + std::to_string(column);
        return false;
    }

    bool AtEnd() const { return _pos >= _text.size(); }
    // The '\0' at the end matches none of the expected characters, so callers can compare without
    // a bounds check. A real NUL byte in the text looks the same, which is why ParseValue and
    // ParseString ask AtEnd first.
    char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }

    // Accepts just the four JSON white space characters. Lenient mode does not widen this, so
    // comments in the text are refused in both modes.
    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++_pos;
    }

    // Chooses the parser from the first character alone. The out node is expected to be fresh,
    // since the string and number branches set only its kind and text.
    bool ParseValue(JsonNode& out, int depth) {
        // The root is at depth 0 and each container adds one, so a value at depth 512 is still
        // read and one at 513 is refused. The check comes before any recursion into the value.
        if (depth > kMaxJsonDepth) return Fail("nesting deeper than " + std::to_string(kMaxJsonDepth));
        if (AtEnd()) return Fail("unexpected end of text");
        const char c = Peek();
        if (c == '{') return ParseObject(out, depth);
        if (c == '[') return ParseArray(out, depth);
        if (c == '"') {
            out._kind = JsonNodeKind::String;
            return ParseString(out._text);
        }
        if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(out);
        if (ParseLiteral("true")) {
            out = JsonNode::Bool(true);
            return true;
        }
        if (ParseLiteral("false")) {
            out = JsonNode::Bool(false);
            return true;
        }
        if (ParseLiteral("null")) {
            out = JsonNode::Null();
            return true;
        }
        return Fail(std::string("unexpected character '") + c + "'");
    }

    // Compares a prefix only and moves on only when it matches, so the words can be tried in turn.
    // Whatever follows the word is judged by the caller.
    bool ParseLiteral(std::string_view word) {
        if (_text.substr(_pos, word.size()) != word) return false;
        _pos += word.size();
        return true;
    }

    bool ParseObject(JsonNode& out, int depth) {
        out = JsonNode::Object();
        ++_pos;  // '{'
        SkipSpace();
        // The empty object is handled before the loop, because the loop insists on a member name.
        // That also keeps "{,}" an error in lenient mode.
        if (Peek() == '}') {
            ++_pos;
            return true;
        }
        while (true) {
            SkipSpace();
            // In strict mode a trailing comma ends up here: after "{"a":1," the next character is
            // '}' and not a quote.
            if (Peek() != '"') return Fail("expected a member name in double quotes");
            std::string key;
            if (!ParseString(key)) return false;
            SkipSpace();
            if (Peek() != ':') return Fail("expected ':' after a member name");
            ++_pos;
            SkipSpace();
            JsonNode value;
            if (!ParseValue(value, depth + 1)) return false;
            // Set replaces a member of the same name, so a repeated name keeps its first place but
            // takes the last value: {"a":1,"b":2,"a":3} becomes {"a":3,"b":2}.
            out.Set(key, std::move(value));
            SkipSpace();
            if (Peek() == ',') {
                ++_pos;
                SkipSpace();
                if (_lenient && Peek() == '}') {
                    ++_pos;
                    return true;
                }
                continue;
            }
            if (Peek() == '}') {
                ++_pos;
                return true;
            }
            return Fail("expected ',' or '}' in an object");
        }
    }

    bool ParseArray(JsonNode& out, int depth) {
        out = JsonNode::Array();
        ++_pos;  // '['
        SkipSpace();
        if (Peek() == ']') {
            ++_pos;
            return true;
        }
        while (true) {
            SkipSpace();
            JsonNode item;
            if (!ParseValue(item, depth + 1)) return false;
            out._children.push_back(std::move(item));
            SkipSpace();
            if (Peek() == ',') {
                ++_pos;
                SkipSpace();
                // Strict mode falls through to the next turn, where ParseValue refuses the ']' as
                // an unexpected character.
                if (_lenient && Peek() == ']') {
                    ++_pos;
                    return true;
                }
                continue;
            }
            if (Peek() == ']') {
                ++_pos;
                return true;
            }
            return Fail("expected ',' or ']' in an array");
        }
    }

    // Reads four hex digits in either case. The position moves only after all four are good, so on
    // failure the caller still stands where the digits should begin.
    bool ReadHex4(std::uint32_t& out) {
        if (_pos + 4 > _text.size()) return false;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = _text[_pos + i];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= c - '0';
            else if (c >= 'a' && c <= 'f')
                value |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                value |= c - 'A' + 10;
            else
                return false;
        }
        _pos += 4;
        out = value;
        return true;
    }

    // After "\u": one code unit, or a surrogate pair when a low half follows.
    bool ParseUnicodeEscape(std::string& out) {
        std::uint32_t unit = 0;
        if (!ReadHex4(unit)) return Fail("bad \\u escape");
        if (unit >= 0xD800 && unit <= 0xDBFF && _text.substr(_pos, 2) == "\\u") {
            const std::size_t save = _pos;
            _pos += 2;
            std::uint32_t low = 0;
            if (ReadHex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                return true;
            }
            _pos = save;
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            if (!_lenient) return Fail("unpaired surrogate in a \\u escape");
            unit = 0xFFFD;
        }
        AppendUtf8(out, unit);
        return true;
    }

    // Called with _pos on the opening quote; decodes escapes into out and stops past the closing
    // quote. Used for member names and string values alike.
    bool ParseString(std::string& out) {
        ++_pos;  // opening quote
        out.clear();
        while (true) {
            if (AtEnd()) return Fail("unterminated string");
            const char c = _text[_pos];
            if (c == '"') {
                ++_pos;
                return true;
            }
            // Strict mode refuses raw line breaks and tabs inside strings; lenient mode takes them
            // as text. The cast keeps UTF-8 bytes from counting as negative.
            if (static_cast<unsigned char>(c) < 0x20 && !_lenient)
                return Fail("raw control character in a string");
            if (c != '\\') {
                out += c;
                ++_pos;
                continue;
            }
            // A backslash as the very last character yields '\0' and goes to the default branch.
            // Strict mode reports it there; lenient mode keeps the backslash and the next turn
            // reports the unterminated string.
            const char e = _pos + 1 < _text.size() ? _text[_pos + 1] : '\0';
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    // The escape has its own length, so this case moves the position itself and
                    // must skip the shared step of two below.
                    _pos += 2;
                    if (!ParseUnicodeEscape(out)) return false;
                    continue;
                default:
                    if (!_lenient) return Fail("invalid escape in a string");
                    // An unescaped backslash written by a careless writer: keep it as text.
                    out += '\\';
                    ++_pos;
                    continue;
            }
            _pos += 2;
        }
    }

    // Checks the JSON number grammar and keeps the source text without converting it. Long
    // integers and spellings such as 1.50 therefore survive a read and write unchanged, and a
    // value too large for a double is noticed only when it is asked for.
    bool ParseNumber(JsonNode& out) {
        const std::size_t start = _pos;
        // Skips a run of digits and tells whether there was at least one, which is how "-", "1."
        // and "1e" are refused.
        const auto digits = [&] {
            const std::size_t from = _pos;
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++_pos;
            return _pos > from;
        };
        if (Peek() == '-') ++_pos;
        // A leading zero stands alone. For "012" the number ends after the 0, and the caller then
        // fails on the remaining "12".
        if (Peek() == '0') {
            ++_pos;
        } else if (!digits()) {
            return Fail("bad number");
        }
        if (Peek() == '.') {
            ++_pos;
            if (!digits()) return Fail("bad number: no digits after '.'");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++_pos;
            if (Peek() == '+' || Peek() == '-') ++_pos;
            if (!digits()) return Fail("bad number: no digits in the exponent");
        }
        out._kind = JsonNodeKind::Number;
        out._text = std::string(_text.substr(start, _pos - start));
        return true;
    }

    std::string_view _text;
    bool _lenient;
    std::size_t _pos = 0;
    std::string _error;
};

JsonNode JsonNode::Null() {
    JsonNode node;
    node._kind = JsonNodeKind::Null;
    return node;
}

// Stored as the JSON word itself, so WriteTo and AsString can copy it and AsBool compares against
// it.
JsonNode JsonNode::Bool(bool value) {
    JsonNode node;
    node._kind = JsonNodeKind::Bool;
    node._text = value ? "true" : "false";
    return node;
}

JsonNode JsonNode::Number(double value) {
    if (!std::isfinite(value)) return Null();  // JSON has no spelling for these
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // independent of locale. That takes at most 24 characters, so the buffer cannot run out and
    // the error code needs no check.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    JsonNode node;
    node._kind = JsonNodeKind::Number;
    node._text.assign(buffer, result.ptr);
    return node;
}

// Kept apart from the double overload so that integers beyond 2^53, such as 9007199254740993, keep
// all their digits.
JsonNode JsonNode::Number(std::int64_t value) {
    JsonNode node;
    node._kind = JsonNodeKind::Number;
    node._text = std::to_string(value);
    return node;
}

JsonNode JsonNode::String(std::string value) {
    JsonNode node;
    node._kind = JsonNodeKind::String;
    node._text = std::move(value);
    return node;
}

JsonNode JsonNode::Array() {
    JsonNode node;
    node._kind = JsonNodeKind::Array;
    return node;
}

JsonNode JsonNode::Object() {
    JsonNode node;
    node._kind = JsonNodeKind::Object;
    return node;
}

// The nodes own copies of their text, so the source may be released afterwards. On failure the
// reason goes either to the caller's string or to the log, not both; on success the caller's
// string is left untouched.
std::optional<JsonNode> JsonNode::Parse(std::string_view text, JsonParseMode mode, std::string* error) {
    std::string reason;
    auto root = JsonTreeParser(text, mode).Run(reason);
    if (!root) {
        if (error != nullptr)
            *error = reason;
        else
            Log::Error("JsonNode: not valid JSON: " + reason);
    }
    return root;
}

// Linear search that returns -1 when the name is missing. The index it returns is valid for both
// _keys and _children.
int JsonNode::IndexOf(std::string_view key) const {
    for (std::size_t i = _keys.size(); i-- > 0;)
        if (_keys[i] == key) return static_cast<int>(i);
    return -1;
}

// Gives the absent node for a missing name and for a node that is not an object, so node["a"]["b"]
// needs no check in between. A found reference points into _children and may dangle once members
// are added.
const JsonNode& JsonNode::operator[](std::string_view key) const {
    if (_kind != JsonNodeKind::Object) return AbsentNode();
    const int index = IndexOf(key);
    return index < 0 ? AbsentNode() : _children[static_cast<std::size_t>(index)];
}

const JsonNode& JsonNode::At(std::size_t index) const {
    if (_kind != JsonNodeKind::Array || index >= _children.size()) return AbsentNode();
    return _children[index];
}

bool JsonNode::Has(std::string_view key) const {
    return _kind == JsonNodeKind::Object && IndexOf(key) >= 0;
}

// Numbers come back in their stored spelling, not reformatted. Containers, null and absent nodes
// give an empty string, the same as an empty string value.
std::string JsonNode::AsString() const {
    switch (_kind) {
        case JsonNodeKind::String:
        case JsonNodeKind::Number:
        case JsonNodeKind::Bool:
            return _text;
        default:
            return {};
    }
}

// Objects give an empty span even though they have children. The span views _children directly, so
// appending while iterating over it can invalidate it.
std::span<const JsonNode> JsonNode::Items() const {
    if (_kind != JsonNodeKind::Array) return {};
    return _children;
}

// Also converts strings that hold a number. The whole text must be used up: "12px", " 1" and "+1"
// give the fallback, as does a number out of range such as 1e999.
double JsonNode::AsDouble(double fallback) const {
    if (_kind != JsonNodeKind::Number && _kind != JsonNodeKind::String) return fallback;
    double value = 0.0;
    const auto result = std::from_chars(_text.data(), _text.data() + _text.size(), value);
    return result.ec == std::errc() && result.ptr == _text.data() + _text.size() ? value : fallback;
}

// Tries the exact integer form first, so large values do not lose digits through a double. Text
// such as "2.9" or "1e3" stops that parse early and takes the double route, giving 2 and 1000.
std::int64_t JsonNode::AsInt64(std::int64_t fallback) const {
    if (_kind != JsonNodeKind::Number && _kind != JsonNodeKind::String) return fallback;
    std::int64_t value = 0;
    const auto result = std::from_chars(_text.data(), _text.data() + _text.size(), value);
    if (result.ec == std::errc() && result.ptr == _text.data() + _text.size()) return value;
    // NaN as the fallback marks a failed conversion, since no ordinary number could be told apart
    // from a real result. The finite test below also turns away "inf", which from_chars accepts in
    // a string. The bounds lie just inside the 64-bit range because casting a double beyond it is
    // undefined.
    const double real = AsDouble(std::nan(""));
    // Fractions truncate toward zero; anything out of range keeps the fallback.
    if (std::isfinite(real) && real > -9.2e18 && real < 9.2e18) return static_cast<std::int64_t>(real);
    return fallback;
}

// Strings must match "true" or "false" exactly; others, "1" and "True" included, give the
// fallback. Numbers count as true when not zero.
bool JsonNode::AsBool(bool fallback) const {
    switch (_kind) {
        case JsonNodeKind::Bool:
            return _text == "true";
        case JsonNodeKind::Number:
            return AsDouble(0.0) != 0.0;
        case JsonNodeKind::String:
            if (_text == "true") return true;
            if (_text == "false") return false;
            return fallback;
        default:
            return fallback;
    }
}

// An absent or null node turns into an array on first use. On an object or a scalar the item is
// dropped without notice.
void JsonNode::Append(JsonNode item) {
    if (_kind == JsonNodeKind::Absent || _kind == JsonNodeKind::Null) *this = Array();
    if (_kind != JsonNodeKind::Array) return;
    _children.push_back(std::move(item));
}

// The value arrives as a separate node, so a copy of this very node can be stored beneath it: the
// copy exists before Member changes the child list.
void JsonNode::Set(std::string_view key, JsonNode value) {
    Member(key) = std::move(value);
}

// Finds the member or creates it at the end, which keeps insertion order for writing. An absent or
// null node first becomes an object. The reference holds only until another member is added, since
// growth may move the children.
JsonNode& JsonNode::Member(std::string_view key) {
    if (_kind == JsonNodeKind::Absent || _kind == JsonNodeKind::Null) *this = Object();
    if (_kind != JsonNodeKind::Object) {
        // Editing a member of a scalar has nowhere to go; hand out a scratch node instead.
        static thread_local JsonNode scratch;
        // Cleared on each call so that nothing written earlier shows up again. Two such references
        // in one thread name the same node, and what is stored there never reaches the tree.
        scratch = JsonNode();
        return scratch;
    }
    const int index = IndexOf(key);
    if (index >= 0) return _children[static_cast<std::size_t>(index)];
    // The name and its value are added together; IndexOf and WriteTo rely on both lists having the
    // same length and order.
    _keys.emplace_back(key);
    _children.emplace_back();
    return _children.back();
}

std::string JsonNode::Write(bool pretty) const {
    std::string out;
    WriteTo(out, pretty, 0);
    return out;
}

// Appends to out, so the whole tree is built in one string. The depth counts the enclosing
// containers and matters only for indentation.
void JsonNode::WriteTo(std::string& out, bool pretty, int depth) const {
    switch (_kind) {
        case JsonNodeKind::Absent:
        case JsonNodeKind::Null:
            // An absent node has no JSON form of its own; writing null keeps the surrounding array
            // or object valid.
            out += "null";
            return;
        case JsonNodeKind::Bool:
        case JsonNodeKind::Number:
            out += _text;
            return;
        case JsonNodeKind::String:
            WriteEscaped(out, _text);
            return;
        case JsonNodeKind::Array:
        case JsonNodeKind::Object:
            break;
    }
    const bool object = _kind == JsonNodeKind::Object;
    out += object ? '{' : '[';
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (i > 0) out += ',';
        if (pretty) {
            out += '\n';
            Indent(out, depth + 1);
        }
        if (object) {
            WriteEscaped(out, _keys[i]);
            out += pretty ? ": " : ":";
        }
        _children[i].WriteTo(out, pretty, depth + 1);
    }
    // The closing bracket goes on its own line at the container's own depth. Empty containers skip
    // this and stay "[]" or "{}" in pretty form too.
    if (pretty && !_children.empty()) {
        out += '\n';
        Indent(out, depth);
    }
    out += object ? '}' : ']';
}

}  // namespace engine
