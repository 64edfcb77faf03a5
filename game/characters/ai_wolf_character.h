#pragma once
// AIWolfCharacter: the wolf, a walker the companions build on. Its presence on a character makes the
// stepped locomotion move every step procedurally, stairs and ladders included.

#include "game/characters/ai_walker_character.h"

class AIWolfCharacter : public AIWalkerCharacter {};
