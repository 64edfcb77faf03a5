#pragma once
// Registers the tween service with its routines and parameters, and the object sound components, which
// scene data and the logic graphs name. Call after the registry is reset (tests: after the TestWorld is
// made).

/// Safe to call again: types already registered are left alone.
void RegisterTweenAndAudioComponentTypes();
