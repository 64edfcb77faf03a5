#pragma once
// Registers the developer aids that scenes carry and scene controls call by name.

void RegisterAidsTypes();
