#pragma once
// CharacterMecanimUtility: the names of the parameters every character animator must provide, hashed
// once in a fixed order through the animator's hash, and the writes the locomotions make through them.

#include <string>
#include <string_view>

namespace engine {
class Animator;
}

class LocoStep;
struct LocoStepAnimParams;
struct LocoWalkAnimParams;

class CharacterMecanimUtility {
  public:
    // Step flags: the type of the face the step leads to and of the face it starts on.
    static const int destFlat;
    static const int destStairs;
    static const int destLadder;
    /// Hashed but never written.
    static const int originFlat;
    static const int originStairs;
    static const int originLadder;
    static const int currentFlat;  ///< "_cFlat"
    static const int currentStairs;
    static const int currentLadder;
    static const int walk;
    /// A bool; the locomotions also reset a trigger of this name, which does nothing to a bool.
    static const int idle;
    static const int upwards;
    // Triggers.
    static const int reset;
    static const int custom;
    static const int plinthKneel;
    static const int scrubanim;
    static const int endscrub;
    static const int animSpeed;  ///< float
    static const int customToIdle;

    /// The animator's hash of the name, remembered for HashToString.
    static int StringToHash(std::string_view name);
    /// The remembered name; empty for a hash never registered here.
    static std::string HashToString(int hash);

    /// Writes the bool to the animator even when the cached value already equals it, then caches it.
    static void SetAnimParam(engine::Animator* animator, bool& currValue, bool newValue, int paramId);
    /// The eight step flags in record order.
    static void SetStepAnimParams(engine::Animator* animator, LocoStepAnimParams& currentParams,
                                  const LocoStepAnimParams& stepParams);
    /// The step's flags: current from its start face's type, destination from its end face's, "idle"
    /// when both are one face, "upwards" as given. Nothing without both faces.
    static void SetAnimParamsForStep(engine::Animator* animator, LocoStepAnimParams& currentParams,
                                     const LocoStep& step, bool upwards);
    /// A character standing at the step's end (past its half-way point) or its start: both flags from
    /// that face's type, "idle" on, "upwards" as given. Nothing without that face.
    static void SetAnimParamsForStopped(engine::Animator* animator, LocoStepAnimParams& currentParams,
                                        const LocoStep& step, bool upwards);
    static void SetWalkAnimParams(engine::Animator* animator, LocoWalkAnimParams& currentParams,
                                  const LocoWalkAnimParams& walkParams);
    static void SetAnimTrigger(engine::Animator* animator, int id);
    static void ResetAnimTrigger(engine::Animator* animator, int id);
    /// Plays the current state of layer 0 at its end, from the layer's next update on.
    static void JumpToEndOfState(engine::Animator* animator);
};
