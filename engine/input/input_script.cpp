/*
 * Turns JSON text into a list of device events sorted by frame, and plays them back one frame at a
 * time. Load reads a file and passes its text to Parse, which hands each list item to ReadEvent
 * and sorts what comes out. The small readers check one value each and report bad input by
 * throwing ScriptFault through Fail; Parse catches it at the item it came from and turns it into a
 * logged refusal. Apply finds a frame's events by binary search, so it depends on the sort at the
 * end of Parse.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/touch_gesture.h"
#include "engine/io/file_system.h"

namespace engine {
namespace {

using nlohmann::json;

/// Thrown inside the parser only; becomes the script's one error line.
struct ScriptFault {
    std::string message;
};

// Being [[noreturn]] lets readers such as ReadPhase and ReadKey end in a call to this without a
// return statement after it.
[[noreturn]] void Fail(std::string message) {
    throw ScriptFault{std::move(message)};
}

// ReadPhase compares these exactly, case included. Its error line spells the names out again, so a
// new row must be added there too.
constexpr std::array<std::pair<std::string_view, TouchPhase>, 5> kPhaseNames{{
    {"began", TouchPhase::Began},
    {"moved", TouchPhase::Moved},
    {"stationary", TouchPhase::Stationary},
    {"ended", TouchPhase::Ended},
    {"canceled", TouchPhase::Canceled},
}};

/// The events a script may lay out (gestures count every frame), so a small file cannot ask for gigabytes.
constexpr std::size_t kMaxScriptEvents = 1000000;
/// Longer texts from the file are cut in error lines.
constexpr std::size_t kMaxQuotedValue = 80;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

/// A value for an error line. Lists and objects are described, not written out: writing them recurses as
/// deep as the file nests, and a hostile file nests deeper than the stack.
std::string Shown(const json& value) {
    if (value.is_array()) return "a list of " + std::to_string(value.size()) + " items";
    if (value.is_object()) return "an object of " + std::to_string(value.size()) + " fields";
    // dump throws on invalid UTF-8 by default; the replace handler substitutes a marker character,
    // so building an error line does not raise a second error.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kMaxQuotedValue) text = text.substr(0, kMaxQuotedValue) + "...";
    return text;
}

// Accepts only numbers written as integers: 3 passes, 3.0 is stored as floating point and is
// refused.
int ReadInt(const json& value, std::string_view what, int minimum,
            int maximum = std::numeric_limits<int>::max()) {
    if (!value.is_number_integer()) Fail(Quoted(what) + " must be a whole number, not " + Shown(value));
    // Read as 64 bits and range-checked before narrowing; otherwise 4294967296 would become 0 as
    // an int and pass.
    const auto number = value.get<std::int64_t>();
    if (number < minimum || number > maximum) {
        // With the default maximum the line ends "from 0 up"; with a real one, "from 1 to 36000".
        Fail(Quoted(what) + " is " + std::to_string(number) + "; it must be from " + std::to_string(minimum) +
             (maximum == std::numeric_limits<int>::max() ? " up" : " to " + std::to_string(maximum)));
    }
    return static_cast<int>(number);
}

float ReadFloat(const json& value, std::string_view what) {
    if (!value.is_number()) Fail(Quoted(what) + " must be a number, not " + Shown(value));
    const auto number = value.get<float>();
    // The library holds fractions as doubles, so 1e39 parses without complaint but does not fit a
    // float. It is refused here rather than passed to the device as infinity.
    if (!std::isfinite(number)) Fail(Quoted(what) + " is out of range: " + Shown(value));
    return number;
}

/// Refuses keys other than the allowed ones, so a misspelt field is not silently ignored.
void CheckKeys(const json& object, std::string_view what, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            Fail(Quoted(what) + " has an unknown field " + Quoted(key));
        }
    }
}

// The returned reference points into the parsed document, so it lasts only as long as the root
// value in Parse.
const json& Require(const json& object, std::string_view what, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) Fail(Quoted(what) + " needs " + Quoted(key));
    return *it;
}

// Comes before CheckKeys and Require, which expect an object. For "tap": [5, 6], CheckKeys would
// otherwise walk the list by index and complain of an unknown field "0".
const json& ObjectField(const json& value, std::string_view what) {
    if (!value.is_object()) Fail(Quoted(what) + " must be an object, not " + Shown(value));
    return value;
}

/// [x, y] or {"x": .., "y": ..}.
Vector2 ReadPoint(const json& value, std::string_view what) {
    if (value.is_array()) {
        if (value.size() != 2) Fail(Quoted(what) + " must be [x, y], not " + Shown(value));
        return {ReadFloat(value[0], what), ReadFloat(value[1], what)};
    }
    if (value.is_object()) {
        // CheckKeys refuses extra fields and Require refuses missing ones, so together they demand
        // exactly x and y.
        CheckKeys(value, what, {"x", "y"});
        return {ReadFloat(Require(value, what, "x"), "x"), ReadFloat(Require(value, what, "y"), "y")};
    }
    Fail(Quoted(what) + " must be [x, y] or {\"x\": .., \"y\": ..}, not " + Shown(value));
}

int ReadFinger(const json& object) {
    const auto it = object.find("id");
    return it == object.end() ? 0 : ReadInt(*it, "id", 0);
}

// A value that is not a string falls through to the same error as an unknown name.
TouchPhase ReadPhase(const json& value) {
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        for (const auto& [phaseName, phase] : kPhaseNames) {
            if (name == phaseName) return phase;
        }
    }
    Fail("\"phase\" must be one of began, moved, stationary, ended, canceled, not " + Shown(value));
}

// Takes a name in any case ("space") or a key number (32). KeyCodeFromName accepts "None" as a
// name, so it is ruled out separately here; number 0 is ruled out by the range check.
KeyCode ReadKey(const json& value, std::string_view what) {
    if (value.is_string()) {
        const auto key = KeyCodeFromName(value.get_ref<const std::string&>());
        if (key && *key != KeyCode::None) return *key;
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // The range is tested on the 64-bit number before the cast, since 4294967328 would narrow
        // to 32 and pass for Space. IsKnownKey then refuses gaps such as 33.
        if (number > 0 && number < kKeyCodeSlots && IsKnownKey(static_cast<KeyCode>(number))) {
            return static_cast<KeyCode>(number);
        }
    }
    Fail(Quoted(what) + " names no key: " + Shown(value));
}

// Writes one touch event per step, on consecutive frames. A drag of 12 frames at frame 30 gives 14
// events: began on 30, moved on 31 to 42, ended on 43. tapCount stays empty, so the device keeps
// the finger's own count.
void AddGesture(const TouchGesture& gesture, int frame, std::vector<InputEvent>& out) {
    int offset = 0;
    for (const auto& step : gesture.steps()) {
        InputEvent event;
        event.frame = frame + offset++;
        event.kind = InputEventKind::Touch;
        event.fingerId = gesture.fingerId();
        event.position = step.position;
        event.phase = step.phase;
        out.push_back(event);
    }
}

// Appends one event, or a whole run of them for tap and drag, which return early. The events are
// not in frame order yet; Parse sorts them after the last item.
void ReadEvent(const json& item, std::vector<InputEvent>& out) {
    if (!item.is_object()) Fail("an event must be an object, not " + Shown(item));
    const auto frameIt = item.find("frame");
    if (frameIt == item.end()) Fail("the event has no \"frame\"");
    // Room for a gesture's later frames without overflowing.
    constexpr int kLastFrame = std::numeric_limits<int>::max() / 2;
    // The highest frame accepted is 1073741823. The longest drag ends 36001 frames after its
    // start, which still fits an int.
    const int frame = ReadInt(*frameIt, "frame", 0, kLastFrame);
    // "frame" is known to be present, so a size of 2 leaves exactly one other key. This guarantees
    // that the loop below sets bodyPointer before it is dereferenced.
    if (item.size() != 2) Fail("an event needs \"frame\" and exactly one kind, such as \"touch\" or \"tap\"");

    std::string kind;
    const json* bodyPointer = nullptr;
    for (const auto& [key, value] : item.items()) {
        if (key != "frame") {
            kind = key;
            // value refers to the element inside the document, not to a copy, so its address stays
            // valid after the loop.
            bodyPointer = &value;
        }
    }
    const json& body = *bodyPointer;

    InputEvent event;
    event.frame = frame;
    if (kind == "touch") {
        const json& touch = ObjectField(body, kind);
        CheckKeys(touch, kind, {"id", "x", "y", "phase", "tapCount"});
        event.kind = InputEventKind::Touch;
        event.fingerId = ReadFinger(touch);
        event.position = {ReadFloat(Require(touch, kind, "x"), "x"),
                          ReadFloat(Require(touch, kind, "y"), "y")};
        event.phase = ReadPhase(Require(touch, kind, "phase"));
        if (const auto it = touch.find("tapCount"); it != touch.end())
            event.tapCount = ReadInt(*it, "tapCount", 0);
    } else if (kind == "tap") {
        const json& tap = ObjectField(body, kind);
        CheckKeys(tap, kind, {"id", "x", "y"});
        const Vector2 at{ReadFloat(Require(tap, kind, "x"), "x"), ReadFloat(Require(tap, kind, "y"), "y")};
        AddGesture(TouchGesture::Tap(ReadFinger(tap), at), frame, out);
        return;
    } else if (kind == "drag") {
        const json& drag = ObjectField(body, kind);
        CheckKeys(drag, kind, {"id", "from", "to", "frames"});
        const Vector2 from = ReadPoint(Require(drag, kind, "from"), "from");
        const Vector2 to = ReadPoint(Require(drag, kind, "to"), "to");
        // An out-of-range count refuses the script here, so the clamping inside TouchGesture::Drag
        // does not come into play for scripts.
        const int frames = ReadInt(Require(drag, kind, "frames"), "frames", 1, TouchGesture::kMaxMoveFrames);
        AddGesture(TouchGesture::Drag(ReadFinger(drag), from, to, frames), frame, out);
        return;
    } else if (kind == "pointer") {
        event.kind = InputEventKind::PointerMove;
        event.position = ReadPoint(body, kind);
    } else if (kind == "pointerPress" || kind == "pointerRelease") {
        event.kind = kind == "pointerPress" ? InputEventKind::PointerPress : InputEventKind::PointerRelease;
        event.button = ReadInt(body, kind, 0, kPointerButtonCount - 1);
    } else if (kind == "keyPress" || kind == "keyRelease") {
        event.kind = kind == "keyPress" ? InputEventKind::KeyPress : InputEventKind::KeyRelease;
        event.key = ReadKey(body, kind);
    } else if (kind == "scroll") {
        event.kind = InputEventKind::Scroll;
        // A bare number is vertical movement: 1.5 becomes (0, 1.5).
        event.position = body.is_number() ? Vector2{0.0f, ReadFloat(body, kind)} : ReadPoint(body, kind);
    } else {
        // The list of kinds is written by hand and must follow the branches above.
        Fail("unknown event kind " + Quoted(kind) +
             "; kinds are touch, tap, drag, pointer, pointerPress, pointerRelease, keyPress, keyRelease, "
             "scroll");
    }
    out.push_back(event);
}

// Builds a fresh result, so events gathered before the fault are dropped, and the non-empty error
// makes ok() false.
InputScriptResult Refuse(std::string_view sourceName, const std::string& message) {
    InputScriptResult result;
    result.error = "InputScript " + std::string(sourceName) + ": " + message + "; the script is ignored";
    Log::Error(result.error);
    return result;
}

}  // namespace

InputScriptResult InputScript::Load(const std::string& path) {
    // File logs its own line when a read fails; a missing script is the common case and gets ours alone.
    if (!File::FileExists(path)) return Refuse(path, "no such file");
    const auto text = File::ReadAllText(path);
    if (!text) return Refuse(path, "the file could not be read");
    return Parse(*text, path);
}

InputScriptResult InputScript::Parse(std::string_view text, std::string_view sourceName) {
    json root;
    try {
        // Empty text is refused here as well, since JSON needs at least one value.
        root = json::parse(text);
    } catch (const json::exception& error) {
        // Not only syntax: a number past the range of a double is refused by the library too.
        return Refuse(sourceName, std::string("not valid JSON (") + error.what() + ")");
    }

    // Points at the root itself or at its "events" member, so the rest of the function treats both
    // layouts alike.
    const json* list = &root;
    if (root.is_object()) {
        const auto it = root.find("events");
        if (it == root.end() || root.size() != 1)
            return Refuse(sourceName, "an object script holds only \"events\"");
        list = &*it;
    }
    if (!list->is_array()) return Refuse(sourceName, "the script must be a list of events");

    InputScriptResult result;
    auto& events = result.script._events;
    for (std::size_t i = 0; i < list->size(); ++i) {
        try {
            ReadEvent((*list)[i], events);
            // Checked after each item, so the list can pass the limit by at most one gesture
            // (36002 events) before the script is refused. Exactly 1000000 events are accepted.
            if (events.size() > kMaxScriptEvents)
                Fail("the script lays out more than " + std::to_string(kMaxScriptEvents) + " events");
        } catch (const ScriptFault& fault) {
            // The index counts from 0 in the file's list, not in the laid-out events.
            return Refuse(sourceName, "event " + std::to_string(i) + ": " + fault.message);
        } catch (const json::exception& error) {
            return Refuse(sourceName, "event " + std::to_string(i) + ": " + error.what());
        }
    }
    // Stability keeps file order within a frame. A tap at frame 10 followed by a key press at 11
    // is gathered as 10, 11, 12, 11; after the sort the tap's touch for frame 11 still comes
    // before the key press.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return result;
}

// Keeps no position between calls: each call applies the events of exactly the given frame. Events
// of a frame that is never asked for are not made up later, and asking twice applies them twice.
void InputScript::Apply(int frame, InputDevice& device) const {
    // Finds the first event at or after the frame. If that event is later, or there is none, the
    // loop body does not run.
    const auto first =
        std::lower_bound(_events.begin(), _events.end(), frame,
                         [](const InputEvent& event, int value) { return event.frame < value; });
    for (auto it = first; it != _events.end() && it->frame == frame; ++it) {
        switch (it->kind) {
            case InputEventKind::Touch:
                device.Touch(it->fingerId, it->position, it->phase, it->tapCount);
                break;
            case InputEventKind::PointerMove:
                device.MovePointer(it->position);
                break;
            case InputEventKind::PointerPress:
                device.PressPointer(it->button);
                break;
            case InputEventKind::PointerRelease:
                device.ReleasePointer(it->button);
                break;
            case InputEventKind::KeyPress:
                device.PressKey(it->key);
                break;
            case InputEventKind::KeyRelease:
                device.ReleaseKey(it->key);
                break;
            case InputEventKind::Scroll:
                device.SetScroll(it->position);
                break;
        }
    }
}

}  // namespace engine
