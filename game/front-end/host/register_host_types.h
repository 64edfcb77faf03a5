#pragma once
// Registers the UI host and the pause menu, which scenes build and scene logic calls by name.

void RegisterHostTypes();
