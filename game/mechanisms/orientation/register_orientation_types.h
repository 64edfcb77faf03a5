#pragma once
// Registers this game's orientation configuration, which the orientation manager finds by its interface.

void RegisterOrientationTypes();
