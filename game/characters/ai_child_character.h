#pragma once
// AIChildCharacter: the child, a walking character that never blocks another's step and whose presence
// on an object switches the locomotion trace to the child's switch. Its behaviours come with the child's
// own work.

#include "game/characters/ai_walker_character.h"

class AIChildCharacter : public AIWalkerCharacter {};
