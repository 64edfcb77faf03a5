/*
 * Passes the engine's callbacks on to the parts of a mechanism and keeps their order. Awake links
 * the parts and collects the gears this mover drives, Start joins the late pass and takes the
 * starting pose, and Update moves first and measures after. The shared state is motionInfo:
 * placement, saving, sound and the gizmos all work from its displacement and angle. Loading takes
 * two calls in order, LoadFromJson to copy the values in and OnLoad to place the object from them.
 */
#include "game/mechanisms/mover/mover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/services/final_update_service.h"
#include "game/mechanisms/drivers/gear_driver.h"
#include "game/mechanisms/mover/mechanisms_constants.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/core/General/scene_search.h"

namespace {

// A free function, because a member coroutine would keep a bare this across its yields. The Ref is
// a parameter, so it lives in the coroutine's own frame and can be tested again after each yield.
engine::Routine WaitUntilRestedOf(engine::Ref<Mover> mover) {
    while (mover && mover->IsMoving()) co_yield nullptr;
}

bool IsRegisteredWith(const FinalUpdateService& pass, const Mover* mover) {
    return std::any_of(pass.registeredMovers.begin(), pass.registeredMovers.end(),
                       [mover](const engine::Ref<Mover>& registered) { return registered == mover; });
}

}  // namespace

void Mover::Awake() {
    loadOrder = LoadOrder::Movers;
    translator.SetMover(this);
    rotator.SetMover(this);

    // Emptied first, so a second Awake does not list a gear twice. The reserve only avoids
    // regrowth; more gears than that still fit.
    _gears.clear();
    _gears.reserve(kMoverGearCapacity);
    std::vector<GearDriver*> gearDrivers;
    TavikCommon::FindAllInLoadedScenes(gearDrivers);
    // A gear belongs to the mover it takes its input from. The list is filled only here, so a gear
    // that appears later, or changes its input later, has no part in the gear lock.
    for (GearDriver* gear : gearDrivers)
        if (gear->moverInput == this) _gears.emplace_back(gear);

    // The two zeros are placeholders: UpdateSaveData at once copies in the current angle and
    // displacement.
    _saveData = MoverSaveData(Id(), GameLogic::SaveData::GetObjectPath(gameObject()), 0.0f, 0.0f);
    UpdateSaveData();
}

void Mover::Start() {
    if (engine::Application::IsPlaying()) {
        // Without the pass (its lookup logs) the mover still moves; it only never checks for characters.
        // A mover something else registered already is not registered twice.
        if (engine::Ref<FinalUpdateService> pass = FinalUpdateService::Instance())
            if (!IsRegisteredWith(*pass, this)) pass->RegisterMover(this);
        moverAudio.Initialise(this, gameObject());
        glow.Initialise(this);
    }
    // Done outside play mode as well, unlike the registration and sound above. The lock follows
    // the reset, so nothing the reset does can undo it.
    motionInfo.Reset(*transform());
    if (startLocked) motionInfo.Lock();
}

void Mover::Update() {
    if (!engine::Application::IsPlaying()) return;
    const float dt = engine::Time::deltaTime();
    translator.Tick(dt);
    rotator.Tick(dt);
    // Sampled after both ticks, so the rates include this frame's movement.
    motionInfo.UpdateMomentum(engine::Time::time());
    motionInfo.UpdateInitLocalPosition(*transform(), limits);
    motionInfo.UpdateInitLocalRotation(*transform(), limits);
    // Comes after the sampling, so the sound posts this frame's position and rates and not the
    // last frame's.
    moverAudio.Tick();
    glow.Tick();
}

void Mover::OnDisable() {
    moverAudio.StopAllSounds();
}

void Mover::OnDestroy() {
    moverAudio.StopAllSounds();
}

void Mover::StartInteraction() {
    _lastInputTime = engine::Time::time();
    // Rates from before the grab are dropped, so a quick release does not snap with the speed of
    // an earlier motion.
    motionInfo.ClearMomentum();
    translator.StartControl();
    rotator.StartControl();
}

void Mover::EndInteraction() {
    translator.EndControl();
    rotator.EndControl();
}

bool Mover::Locked() const {
    // This is the answer kept by the last FinalUpdate, so during Update it dates from an earlier
    // frame.
    const bool characterLock = limits.lockIfCharacterPresent && characterDetector.IsCharacterOnMover();
    const bool flagLock = motionInfo.Locked();
    // All three causes are worked out before they are combined, so the gears are walked, and a
    // gear cycle reported, even when the mover is already locked by its flag.
    const bool gearLock = limits.lockIfGearIsLocked && IsAnyGearedMoverLocked();
    return characterLock || flagLock || gearLock;
}

// Locked and this method call each other along the gear chain, and _evaluatingGearLock stops the
// recursion. If A drives B and B drives A, both with lockIfGearIsLocked, A asks B, B asks A again,
// and this second call on A returns false. A's own flag and character still count in that inner
// call, so B reads as locked when A is flagged.
bool Mover::IsAnyGearedMoverLocked() const {
    if (_evaluatingGearLock) {
        if (!_gearCycleReported) {
            _gearCycleReported = true;
            D::Error("Mover", "The gear drivers of", gameObject()->name,
                     "lead back to it; the cycle is followed once and counts as unlocked where it closes.",
                     this);
        }
        return false;
    }
    // Must be cleared again on each way out below; left set, it would make later calls take the
    // cycle branch and return false.
    _evaluatingGearLock = true;
    // In the loop Locked() stands left of the ||, so a locked output does not keep the remaining
    // gears from being evaluated.
    bool anyLocked = false;
    for (const engine::Ref<GearDriver>& gear : _gears)
        if (const GearDriver* driver = gear.Get())
            if (const Mover* output = driver->moverOutput.Get()) anyLocked = output->Locked() || anyLocked;
    _evaluatingGearLock = false;
    return anyLocked;
}

void Mover::ForceRestAndLock() {
    motionInfo.Lock();
    rotator.ForceRest();
    translator.ForceRest();
}

void Mover::Reparent(engine::Transform* newParent) {
    transform()->SetParent(engine::IsAlive(newParent) ? newParent : nullptr, true);
    // Has to follow SetParent: the same world pose has other local values under the new parent.
    motionInfo.UpdateOrigin(*transform(), limits);
}

void Mover::SetLimits(float minLimit, float maxLimit) {
    // Only the range of the mover's own motion type changes. The pair is stored as given, so the
    // caller passes the smaller value first.
    if (limits.Cantranslate()) {
        limits.minDisplacement = minLimit;
        limits.maxDisplacement = maxLimit;
    } else {
        limits.minAngle = minLimit;
        limits.maxAngle = maxLimit;
    }
}

engine::Routine Mover::WaitUntilRested() {
    return WaitUntilRestedOf(engine::Ref<Mover>(this));
}

void Mover::FinalUpdate() {
    // Locked reads the result through IsCharacterOnMover.
    characterDetector.CheckForCharacter(transform());
}

void Mover::OnHover() {
    glow.OnHover();
}

void Mover::UpdateSaveData() {
    _saveData.currentAngle = motionInfo.CurrentAngle;
    _saveData.currentDisplacement = motionInfo.CurrentDisplacement;
}

// Works from motionInfo, so LoadFromJson must have run first. Both values are placed before
// control ends, because EndControl starts the snap from the current values.
void Mover::OnLoad() {
    translator.SetDisplacement(motionInfo.CurrentDisplacement);
    rotator.SetRotationToAngle(motionInfo.CurrentAngle);
    translator.EndControl();
    rotator.EndControl();
}

// Writes the record, not the live values: without an UpdateSaveData beforehand the text holds the
// values of the last update or load.
std::string Mover::SaveToJson() {
    return engine::ToJson(_saveData);
}

void Mover::LoadFromJson(const std::string& json) {
    // The record read from the text replaces the saved one whole: a field the text leaves out takes its
    // default, not the old value. A record that cannot be read leaves the saved one as it was.
    MoverSaveData loaded;
    engine::JsonReadOptions options;
    options.context = "Mover " + gameObject()->name + ": ";
    options.logContext = this;
    if (!engine::FromJson(loaded, json, options)) return;
    // A NaN or infinity would otherwise reach the object's placement in OnLoad. Both values are
    // tested before either is copied, so a record is taken whole or not at all.
    if (!std::isfinite(loaded.currentAngle) || !std::isfinite(loaded.currentDisplacement)) {
        D::Error("Mover", gameObject()->name, "was given a saved angle of", loaded.currentAngle,
                 "and displacement of", loaded.currentDisplacement,
                 "; the record is refused and the mover keeps its own values.", this);
        return;
    }
    _saveData = loaded;
    // The live values must change along with the record, since OnLoad reads these and not
    // _saveData.
    motionInfo.CurrentAngle = loaded.currentAngle;
    motionInfo.CurrentDisplacement = loaded.currentDisplacement;
}

void Mover::OnDrawGizmos() const {
    limits.DrawLimits(transform(), motionInfo.CurrentDisplacement, motionInfo.CurrentAngle, false);
}

void Mover::OnDrawGizmosSelected() const {
    limits.DrawLimits(transform(), motionInfo.CurrentDisplacement, motionInfo.CurrentAngle, true);
}

void Mover::RegisterType(engine::TypeBuilder<Mover>& builder) {
    builder.Field("limits", &Mover::limits)
        .Field("translator", &Mover::translator)
        .Field("rotator", &Mover::rotator)
        .Field("characterDetector", &Mover::characterDetector)
        .Field("moverAudio", &Mover::moverAudio)
        .Field("glow", &Mover::glow)
        .Field("startLocked", &Mover::startLocked)
        .Field("motionInfo", &Mover::motionInfo)
        .Method("ForceRestAndLock", &Mover::ForceRestAndLock)
        .Method("Lock", &Mover::Lock)
        .Method("Reparent", &Mover::Reparent, {"newParent"})
        .Method("SetLimits", &Mover::SetLimits, {"minLimit", "maxLimit"})
        .Method("Unlock", &Mover::Unlock)
        .Method("WaitUntilRested", &Mover::WaitUntilRested)
        .Property("lastInputTime", &Mover::lastInputTime);
}
