/*
 * Keeps Finished final for pause and resume: neither changes a finished behaviour, while Running,
 * Paused and Error are all overwritten.
 */
#include "game/characters/ai_behaviour.h"

#include "game/characters/ai_character.h"

AIBehaviour::AIBehaviour(AICharacter* character) : _character(character) {}

void AIBehaviour::OnPauseBehaviour() {
    if (_status != Status::Finished) _status = Status::Paused;
}

void AIBehaviour::OnResumeBehaviour() {
    if (_status != Status::Finished) _status = Status::Running;
}
