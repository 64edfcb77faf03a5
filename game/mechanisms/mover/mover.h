#pragma once
// Mover: one mechanism the player slides or turns. It measures how far its object has slid along one
// local axis (CurrentDisplacement) and turned about another (CurrentAngle) from an initial pose, and
// everything that moves a mechanism (touch, ease and gear drivers, level scripts) goes through it.
//
// Per frame: translator tick, rotator tick, rate sample, then the initial pose is rebuilt from where
// the object now stands, so an outside move of the object (an animation, a new parent) carries the
// rest pose with it instead of being undone by the next placement. In the late-frame pass, after
// navigation has settled, the mover checks for characters standing on it (FinalUpdate).

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/logic/save.h"
#include "game/mechanisms/mover/mover_audio.h"
#include "game/mechanisms/mover/mover_character_detector.h"
#include "game/mechanisms/mover/mover_glow.h"
#include "game/mechanisms/mover/mover_limits.h"
#include "game/mechanisms/mover/mover_motion_info.h"
#include "game/mechanisms/mover/mover_rotator.h"
#include "game/mechanisms/mover/mover_save_data.h"
#include "game/mechanisms/mover/mover_translator.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class GearDriver;

class Mover : public GameLogic::Save {
  public:
    MoverLimits limits;
    MoverTranslator translator;
    MoverRotator rotator;
    MoverCharacterDetector characterDetector;
    MoverAudio moverAudio;
    MoverGlow glow;
    bool startLocked = false;
    MoverMotionInfo motionInfo;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// A driver takes hold: both the translator and the rotator become Controlled, whatever the motion type.
    void StartInteraction();
    /// A driver lets go: both start snapping from their current values with their measured rates.
    void EndInteraction();
    bool IsMoving() const { return translator.IsMoving() || rotator.IsMoving(); }
    bool IsControlled() const { return translator.IsControlled() || rotator.IsControlled(); }

    /// A character on it (when lockIfCharacterPresent), the lock flag, or a locked mover it drives
    /// through a gear (when lockIfGearIsLocked). Touch drivers disable themselves while it holds.
    bool Locked() const;
    /// Locked() of every gear's output mover, each one evaluated. A gear chain that leads back to a
    /// mover being evaluated counts as unlocked there, with one error line per mover.
    bool IsAnyGearedMoverLocked() const;
    void Lock() { motionInfo.Lock(); }
    void Unlock() { motionInfo.UnLock(); }
    /// Locks and stops both sub-movers where they stand, without snapping.
    void ForceRestAndLock();
    /// Moves the object under the new parent (none: the scene root) keeping its world pose; the
    /// displacement and angle keep their values.
    void Reparent(engine::Transform* newParent);
    /// The displacement range of a sliding mover, the angle range of a turning one. Re-places nothing.
    void SetLimits(float minLimit, float maxLimit);
    /// Ends in the first step in which the mover is not moving (at once when it rests already), or
    /// when the mover is destroyed.
    engine::Routine WaitUntilRested();

    /// The late-frame pass: looks for characters on the mover. Virtual so the pass can be shown
    /// against a stand-in.
    virtual void FinalUpdate();
    void OnHover();

    /// Game time at which the last interaction began; -1 before any.
    float lastInputTime() const { return _lastInputTime; }
    const std::vector<engine::Ref<GearDriver>>& gears() const { return _gears; }
    const MoverSaveData& saveData() const { return _saveData; }

    void UpdateSaveData() override;
    void OnSave() override {}
    /// Places the object from the loaded displacement and angle, then lets both snap from there.
    void OnLoad() override;
    std::string SaveToJson() override;
    /// Takes the record read from the text and copies its values in without placing the object. A
    /// record that cannot be read, or holds values that are not finite, is refused with an error line
    /// and the current record and values stay.
    void LoadFromJson(const std::string& json) override;

    /// Editor view: the limits around the current values; with the object's meshes when selected.
    void OnDrawGizmos() const;
    void OnDrawGizmosSelected() const;

    static void RegisterType(engine::TypeBuilder<Mover>& builder);

  private:
    std::vector<engine::Ref<GearDriver>> _gears;
    MoverSaveData _saveData;
    float _lastInputTime = -1.0f;
    mutable bool _evaluatingGearLock = false;
    mutable bool _gearCycleReported = false;
};
