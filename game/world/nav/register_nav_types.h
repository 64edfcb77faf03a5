#pragma once
// Registers the navigation types and methods that scene data names by string: the service, the
// blockers, the door, the authoring records and their enumerations.

/// Safe to call again: types already registered are left alone.
void RegisterNavTypes();
