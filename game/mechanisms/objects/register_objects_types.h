#pragma once
// Registers the reusable world objects (doors) that scene data names.

void RegisterObjectsTypes();
