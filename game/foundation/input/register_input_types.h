#pragma once
// Registers the touch input types that scene data names (the input service with its reader settings,
// the blockers and proxy drivers), and installs the developer tools' debug cursor for the UI cursor
// simulator. Call after the registry is reset (tests: after the TestWorld is made).

/// Safe to call again: types already registered are left alone.
void RegisterInputTypes();
