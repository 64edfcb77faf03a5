#include "game/mechanisms/mover_character_detector.h"

// No character or face source exists yet, so there is nothing to compare and the last answer stands.
void MoverCharacterDetector::CheckForCharacter(engine::Transform* transform) {}
