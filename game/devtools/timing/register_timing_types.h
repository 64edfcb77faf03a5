#pragma once
// Registers the script-timer component that scene controls call by name.

void RegisterTimingTypes();
