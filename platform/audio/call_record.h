#pragma once
// CallRecord: one call the game made into the sound middleware, as the recorder keeps it.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_types.h"

namespace platform::audio {

enum class CallKind {
    RegisterGameObject,
    UnregisterGameObject,
    SetEnvironmentAware,
    PostEvent,
    StopAll,
    SetRTPCValue,
    SetSwitch,
    SetAuxSends,
    SetDefaultListener,
    SetPosition,
    LoadBank,
    UnloadBank,
};

/// Fields a kind does not use keep their defaults, so records compare whole in tests. Every field
/// has an initializer so that designated initializers may skip any of them.
struct CallRecord {
    CallKind kind = CallKind::PostEvent;
    GameObjectId objectId = kGlobalGameObject;  ///< 0 for global and bank calls
    std::string objectName{};                   ///< as registered; empty when global or unknown
    std::string name{};                         ///< event, game parameter, switch group or bank file
    std::string state{};                        ///< switch state
    float value = 0.0f;                         ///< game parameter value
    bool enabled = false;                       ///< environment awareness
    bool decodeBank = false;
    bool saveDecodedBank = false;
    SoundPose pose{};
    std::vector<AuxSendValue> auxSends{};
    PlayingId playingId = 0;
    BankResult bankResult = BankResult::Success;
    /// False when the stand-in refused the call (and logged why); refused calls are still recorded
    /// so a test sees what the game asked for.
    bool accepted = true;

    bool operator==(const CallRecord&) const = default;
};

std::string_view ToString(CallKind kind);
/// One line, the form the trace file uses: the kind, then only the fields the kind uses.
std::string ToString(const CallRecord& record);
std::ostream& operator<<(std::ostream& out, const CallRecord& record);

}  // namespace platform::audio
