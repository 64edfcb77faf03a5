#pragma once
// The small value types the sound middleware's calls take and answer with.

#include <cstdint>
#include <string_view>

namespace platform::audio {

/// The middleware's game object: the engine object's instance id.
using GameObjectId = std::int64_t;
/// Names one posted event instance; 0 means the post failed.
using PlayingId = std::uint32_t;

/// Stands for "no object": the target of global game parameters and of stop-all over every object.
/// Engine instance ids start at 1, so no engine object can take it.
inline constexpr GameObjectId kGlobalGameObject = 0;

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const Vector3&) const = default;
};

/// World pose of an emitter or the listener; front and top are unit vectors.
struct SoundPose {
    Vector3 position{};
    Vector3 front{0.0f, 0.0f, 1.0f};
    Vector3 top{0.0f, 1.0f, 0.0f};
    bool operator==(const SoundPose&) const = default;
};

/// One aux send of a game object: the bus id (GetIDFromString of the bus name) and its send level.
struct AuxSendValue {
    std::uint32_t auxBusId = 0;
    float controlValue = 1.0f;  ///< send level, 0 to 1
    bool operator==(const AuxSendValue&) const = default;
};

enum class BankResult {
    Success,
    AlreadyLoaded,  ///< the bank stays loaded once; nothing changed
    FileNotFound,   ///< a bank folder is set and the file is not in it
    Failure,        ///< bad file name, or a failure scripted by a test
};

std::string_view ToString(BankResult result);

}  // namespace platform::audio
