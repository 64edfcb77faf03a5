#include "game/characters/base_character_locomotion.h"

NavFace* BaseCharacterLocomotion::currentFace() const {
    if (!_currentStep) return nullptr;
    return _currentStep->progress <= _currentStep->halfway ? _currentStep->start.face
                                                           : _currentStep->end.face;
}

void BaseCharacterLocomotion::Teleport(NavFace*, engine::Quaternion) {}
