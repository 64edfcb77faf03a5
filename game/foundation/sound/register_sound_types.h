#pragma once
// Registers the sound facade, scene audio, event links and sound components that scene data names.

void RegisterSoundTypes();
