#pragma once
// Registers the localised text types that scene data and text tables name.

void RegisterTextTypes();
