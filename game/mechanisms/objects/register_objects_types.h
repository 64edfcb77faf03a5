#pragma once
// Registers the reusable world objects that scene data names: doors, lamps, the scene-object switches,
// driven blocks, animation drivers and the editor-time generators.

void RegisterObjectsTypes();
