#pragma once
// Registers the reusable world objects that scene data names: doors, driven blocks, animation drivers
// and the editor-time generators.

void RegisterObjectsTypes();
