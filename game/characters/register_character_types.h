#pragma once
// Registers the character bases that scenes and the other subsystems name.

void RegisterCharacterTypes();
