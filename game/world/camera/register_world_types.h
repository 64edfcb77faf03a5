#pragma once
// Registers the world types and methods that scene data names by string.

/// Safe to call again: types already registered are left alone.
void RegisterWorldTypes();
