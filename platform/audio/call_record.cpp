/*
 * Turns a recorded call into one line of text: the kind, the object it concerns, the fields that
 * kind uses, and a mark if it was refused. The small helpers append to one string in place, and
 * the switch picks which of them run. The same text serves the trace, the log and stream output,
 * so a change of format shows in all three.
 */
#include "platform/audio/call_record.h"

#include <charconv>
#include <ostream>

namespace platform::audio {
namespace {

// Shortest round-trip form, so a trace reads the same on every machine.
void AppendFloat(std::string& out, float value) {
    // Ample for the shortest form of a float, such as "0.5" or "-1.1754944e-38". The result has no
    // terminating zero, so its end comes from the returned pointer.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, error == std::errc{} ? end : buffer);
}

void AppendVector(std::string& out, const Vector3& v) {
    out += '(';
    AppendFloat(out, v.x);
    out += ',';
    AppendFloat(out, v.y);
    out += ',';
    AppendFloat(out, v.z);
    out += ')';
}

void AppendQuoted(std::string& out, std::string_view field, std::string_view text) {
    out += ' ';
    out += field;
    out += "='";
    out += text;
    out += '\'';
}

void AppendObject(std::string& out, const CallRecord& record) {
    // Id 0 is no object, so it prints as " global". Object 7 registered as Door prints "
    // object=7('Door')", and just " object=7" when the name is empty.
    if (record.objectId == kGlobalGameObject) {
        out += " global";
        return;
    }
    out += " object=";
    out += std::to_string(record.objectId);
    if (!record.objectName.empty()) {
        out += "('";
        out += record.objectName;
        out += "')";
    }
}

// Bank calls carry id 0 as well, but they address no object; without this check they would read as
// global.
bool IsBankCall(CallKind kind) {
    return kind == CallKind::LoadBank || kind == CallKind::UnloadBank;
}

}  // namespace

std::string_view ToString(CallKind kind) {
    switch (kind) {
        case CallKind::RegisterGameObject:
            return "RegisterGameObject";
        case CallKind::UnregisterGameObject:
            return "UnregisterGameObject";
        case CallKind::SetEnvironmentAware:
            return "SetEnvironmentAware";
        case CallKind::PostEvent:
            return "PostEvent";
        case CallKind::StopAll:
            return "StopAll";
        case CallKind::SetRTPCValue:
            return "SetRTPCValue";
        case CallKind::SetSwitch:
            return "SetSwitch";
        case CallKind::SetAuxSends:
            return "SetAuxSends";
        case CallKind::SetDefaultListener:
            return "SetDefaultListener";
        case CallKind::SetPosition:
            return "SetPosition";
        case CallKind::LoadBank:
            return "LoadBank";
        case CallKind::UnloadBank:
            return "UnloadBank";
    }
    return "?";
}

std::string ToString(const CallRecord& record) {
    // A post might read "PostEvent object=7('Door') event='Open' playingId=3".
    std::string out(ToString(record.kind));
    if (!IsBankCall(record.kind)) AppendObject(out, record);
    switch (record.kind) {
        case CallKind::RegisterGameObject:
        case CallKind::UnregisterGameObject:
        case CallKind::StopAll:
        case CallKind::SetDefaultListener:
            // For these kinds the object says it all.
            break;
        case CallKind::SetEnvironmentAware:
            out += record.enabled ? " on" : " off";
            break;
        case CallKind::PostEvent:
            AppendQuoted(out, "event", record.name);
            out += " playingId=" + std::to_string(record.playingId);
            break;
        case CallKind::SetRTPCValue:
            AppendQuoted(out, "parameter", record.name);
            out += " value=";
            AppendFloat(out, record.value);
            break;
        case CallKind::SetSwitch:
            AppendQuoted(out, "group", record.name);
            AppendQuoted(out, "state", record.state);
            break;
        case CallKind::SetAuxSends:
            out += " sends=[";
            // Two sends read "sends=[12:0.5,40:1]"; an empty list still prints "[]", which shows
            // that the sends were cleared.
            for (std::size_t i = 0; i < record.auxSends.size(); ++i) {
                if (i > 0) out += ',';
                out += std::to_string(record.auxSends[i].auxBusId) + ':';
                AppendFloat(out, record.auxSends[i].controlValue);
            }
            out += ']';
            break;
        case CallKind::SetPosition:
            out += " position=";
            AppendVector(out, record.pose.position);
            out += " front=";
            AppendVector(out, record.pose.front);
            out += " top=";
            AppendVector(out, record.pose.top);
            break;
        case CallKind::LoadBank:
            AppendQuoted(out, "bank", record.name);
            out += record.decodeBank ? " decode=1" : " decode=0";
            out += record.saveDecodedBank ? " saveDecoded=1" : " saveDecoded=0";
            out += " result=";
            out += ToString(record.bankResult);
            break;
        case CallKind::UnloadBank:
            AppendQuoted(out, "bank", record.name);
            break;
    }
    // Placed last, so a refused call reads like an accepted one up to this mark.
    if (!record.accepted) out += " REFUSED";
    return out;
}

// Lets streams, and test failure messages that print through them, show a record as its line.
std::ostream& operator<<(std::ostream& out, const CallRecord& record) {
    return out << ToString(record);
}

}  // namespace platform::audio
