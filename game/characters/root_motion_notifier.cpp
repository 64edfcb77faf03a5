/*
 * Passes animator state events on to code that registered for a particular animator, and reports
 * the state's progress to the locomotion above it. Start and end notices live in two process-wide
 * maps, shared by all instances and keyed by animator. Entering a state calls the start notices
 * with the state's length, each update passes the normalized time on, and leaving calls the end
 * notices. Notice lists are replaced, never edited, so a callback may register or unregister
 * during a call.
 */
#include "game/characters/root_motion_notifier.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "game/characters/character_locomotion.h"

RootMotionNotifier::Map<RootMotionNotifier::StartNotice>& RootMotionNotifier::StartMap() {
    static Map<StartNotice> map;
    return map;
}

RootMotionNotifier::Map<RootMotionNotifier::EndNotice>& RootMotionNotifier::EndMap() {
    static Map<EndNotice> map;
    return map;
}

// Notices accumulate: registering again for the same animator appends, even for the same owner,
// and they are later called in that order.
template <class Notice>
void RootMotionNotifier::Register(Map<Notice>& map, engine::Animator* animator, const void* owner,
                                  Notice notice) {
    if (animator == nullptr) return;
    // Entries of destroyed animators go first, so a new animator never inherits one.
    std::erase_if(map, [](const Entry<Notice>& e) { return e.animator.Get() == nullptr; });
    for (Entry<Notice>& entry : map) {
        if (entry.animator.Get() != animator) continue;
        // Copies the list before adding, because a running call may still be walking the old one.
        // If that holds one notice, the walk finishes with one and the next event sees two.
        auto grown = std::make_shared<std::vector<std::pair<const void*, Notice>>>(*entry.notices);
        grown->emplace_back(owner, std::move(notice));
        entry.notices = std::move(grown);
        return;
    }
    auto notices = std::make_shared<std::vector<std::pair<const void*, Notice>>>();
    notices->emplace_back(owner, std::move(notice));
    map.push_back({engine::Ref<engine::Animator>(animator), std::move(notices)});
}

// The owner is not consulted: all notices of this animator in the given map go, whoever registered
// them. Entries of destroyed animators are dropped on the way.
template <class Notice>
void RootMotionNotifier::UnRegister(Map<Notice>& map, engine::Animator* animator, const void*) {
    // Removing the owner's notice and then the entry comes to removing the entry.
    std::erase_if(map, [animator](const Entry<Notice>& e) {
        return e.animator.Get() == nullptr || e.animator.Get() == animator;
    });
}

// Returns shared ownership of the list, which keeps it alive after its entry is erased. A null
// animator finds nothing, so it cannot match an entry whose animator was destroyed.
template <class Notice>
std::shared_ptr<const std::vector<std::pair<const void*, Notice>>> RootMotionNotifier::Find(
    Map<Notice>& map, const engine::Animator* animator) {
    for (const Entry<Notice>& entry : map)
        if (animator != nullptr && entry.animator.Get() == animator) return entry.notices;
    return nullptr;
}

void RootMotionNotifier::RegisterStartDelegate(engine::Animator* animator, const void* owner,
                                               StartNotice notice) {
    Register(StartMap(), animator, owner, std::move(notice));
}

void RootMotionNotifier::RegisterEndDelegate(engine::Animator* animator, const void* owner,
                                             EndNotice notice) {
    Register(EndMap(), animator, owner, std::move(notice));
}

void RootMotionNotifier::UnRegisterStartDelegate(engine::Animator* animator, const void* owner) {
    UnRegister(StartMap(), animator, owner);
}

void RootMotionNotifier::UnRegisterEndDelegate(engine::Animator* animator, const void* owner) {
    UnRegister(EndMap(), animator, owner);
}

bool RootMotionNotifier::HasStartDelegate(const engine::Animator* animator) {
    return Find(StartMap(), animator) != nullptr;
}

bool RootMotionNotifier::HasEndDelegate(const engine::Animator* animator) {
    return Find(EndMap(), animator) != nullptr;
}

void RootMotionNotifier::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                                      int) {
    // Looked up once and kept; the search runs again only when the reference is empty or its
    // target is gone.
    if (_loco.Get() == nullptr && animator != nullptr)
        _loco = engine::Ref<CharacterLocomotion>(animator->GetComponentInParent<CharacterLocomotion>());
    // The list held here lives through the calls, whatever they register or unregister.
    if (const auto notices = Find(StartMap(), animator))
        for (const auto& [owner, notice] : *notices) notice(stateInfo.length);
}

void RootMotionNotifier::OnStateUpdate(engine::Animator*, const engine::AnimatorStateInfo& stateInfo, int) {
    // The time is passed on as it comes, without clamping. Without a locomotion, the update does
    // nothing.
    if (CharacterLocomotion* loco = _loco.Get()) loco->SetRootMotionStateProgress(stateInfo.normalizedTime);
}

void RootMotionNotifier::OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
    // A notice unregistered by an earlier one in this loop is still called this time, since the
    // walk uses the list found at the start.
    if (const auto notices = Find(EndMap(), animator))
        for (const auto& [owner, notice] : *notices) notice();
}
