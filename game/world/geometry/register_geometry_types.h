#pragma once
// Registers the block geometry, chunk and face-host types and the methods that scene data names by
// string.

/// Safe to call again: types already registered are left alone.
void RegisterGeometryTypes();
