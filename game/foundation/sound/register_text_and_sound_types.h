#pragma once
// Registers the localisation and sound types and methods that scene data and data assets name by
// string (text tables, labels, the sound facade, scene audio, sound-bank and event-link maps).

/// Safe to call again: types already registered are left alone.
void RegisterTextAndSoundTypes();
