#pragma once
// RootMotionNotifier: the animator state behaviour on every state that plays one locomotion step. It
// tells the locomotion that registered with the state's animator when such a state starts (with its
// length in seconds) and ends, and feeds a stepped locomotion the state's normalised time as it plays.
//
// The notice maps are process-wide and keyed by animator. One unregistration removes the animator's
// whole entry: today an animator carries at most one start notice (its locomotion's) and one end notice
// (the stepped locomotion's, or the play-animation behaviour's, which registers only while a walker's
// clip plays), so nothing is lost; an animator given two end notices would have both silenced by the
// first unregistration.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/object.h"

class CharacterLocomotion;

class RootMotionNotifier : public engine::StateMachineBehaviour {
  public:
    using StartNotice = std::function<void(float stateLengthSeconds)>;
    using EndNotice = std::function<void()>;

    /// Designer field.
    std::string debugName;

    /// Adds the owner's notice after any the animator has, or makes the animator's entry.
    static void RegisterStartDelegate(engine::Animator* animator, const void* owner, StartNotice notice);
    static void RegisterEndDelegate(engine::Animator* animator, const void* owner, EndNotice notice);
    /// When the animator has an entry: removes the owner's notice, then the whole entry.
    static void UnRegisterStartDelegate(engine::Animator* animator, const void* owner);
    static void UnRegisterEndDelegate(engine::Animator* animator, const void* owner);
    static bool HasStartDelegate(const engine::Animator* animator);
    static bool HasEndDelegate(const engine::Animator* animator);

    /// The stepped locomotion on the animator's object or above, once found.
    CharacterLocomotion* loco() const { return _loco.Get(); }

    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
    void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

  private:
    template <class Notice>
    struct Entry {
        engine::Ref<engine::Animator> animator;
        /// Replaced, never changed, so a call in progress keeps walking the list it started with.
        std::shared_ptr<const std::vector<std::pair<const void*, Notice>>> notices;
    };
    template <class Notice>
    using Map = std::vector<Entry<Notice>>;

    static Map<StartNotice>& StartMap();
    static Map<EndNotice>& EndMap();
    template <class Notice>
    static void Register(Map<Notice>& map, engine::Animator* animator, const void* owner, Notice notice);
    template <class Notice>
    static void UnRegister(Map<Notice>& map, engine::Animator* animator, const void* owner);
    template <class Notice>
    static std::shared_ptr<const std::vector<std::pair<const void*, Notice>>> Find(
        Map<Notice>& map, const engine::Animator* animator);

    engine::Ref<CharacterLocomotion> _loco;
};
