#pragma once
// Registers the path finders, the scene components that scene data names by string.

/// Safe to call again: types already registered are left alone.
void RegisterPathTypes();
