#pragma once
// Registers the reusable world objects (doors, lamps and the scene-object switches) that scene data names.

void RegisterObjectsTypes();
