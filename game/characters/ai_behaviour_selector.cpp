/*
 * Chooses one behaviour per Update from a list of borrowed pointers and hands control to it. The
 * choice is kept between frames, so pause and resume are called only when it changes, while the
 * chosen behaviour's Update runs each time. When nothing is left to choose, the current behaviour
 * becomes none and nothing runs.
 */
#include "game/characters/ai_behaviour_selector.h"

#include <algorithm>
#include <string>

#include "game/characters/ai_character.h"
#include "game/devtools/debug_settings.h"

AIBehaviourSelector::AIBehaviourSelector(AICharacter* character) : AIBehaviour(character) {
    _status = Status::Running;
    _behaviours.reserve(kBehaviourCapacity);
}

void AIBehaviourSelector::AddBehaviour(AIBehaviour* behaviour) {
    _behaviours.push_back(behaviour);
}

// A removed behaviour that is current and still Running remains the candidate in the next Update,
// so it must outlive its removal.
void AIBehaviourSelector::RemoveBehaviour(AIBehaviour* behaviour) {
    const auto found = std::find(_behaviours.begin(), _behaviours.end(), behaviour);
    if (found != _behaviours.end()) _behaviours.erase(found);
}

void AIBehaviourSelector::Update() {
    // The comparison below is strict, so starting from the running current one lets it keep ties:
    // at priority 5 it holds against another 5 and yields to a 6.
    AIBehaviour* candidate = _currentBehaviour != nullptr && _currentBehaviour->status() == Status::Running
                                 ? _currentBehaviour
                                 : nullptr;
    for (AIBehaviour* behaviour : _behaviours) {
        if (behaviour == nullptr || behaviour->status() == Status::Finished) continue;
        // Running, Paused and Error all compete.
        if (candidate == nullptr || behaviour->priority > candidate->priority) candidate = behaviour;
    }

    if (candidate != _currentBehaviour) {
        // A current behaviour that has finished is replaced without a pause call.
        if (_currentBehaviour != nullptr && _currentBehaviour->status() == Status::Running) {
            if (DebugSettings::CharShowSMTrace()) Trace("Pausing behaviour: ", _currentBehaviour);
            _currentBehaviour->OnPauseBehaviour();
        }
        _currentBehaviour = candidate;
        if (_currentBehaviour != nullptr) {
            if (DebugSettings::CharShowSMTrace()) Trace("Resuming behaviour: ", _currentBehaviour);
            _currentBehaviour->OnResumeBehaviour();
        }
    }
    if (_currentBehaviour != nullptr) {
        if (DebugSettings::CharShowSMTrace()) Trace("Running behaviour: ", _currentBehaviour);
        _currentBehaviour->Update();
    }
}

void AIBehaviourSelector::OnTeleported() {
    for (AIBehaviour* behaviour : _behaviours)
        if (behaviour != nullptr) behaviour->OnTeleported();
}

void AIBehaviourSelector::Trace(const char* prefix, const AIBehaviour* behaviour) const {
    if (AICharacter* owner = character()) owner->Log(std::string(prefix) + behaviour->TypeName());
}
