#pragma once
// Registers the foundation utilities that data names by string: the game's serialisable map (its
// generic definition, the string-keyed closures and subclasses), the type and method references, the
// rigid frame, and the SetActive and TransformTools components with the operations the logic graphs
// call. Call after the registry is reset (tests: after the TestWorld is made).

/// Safe to call again: types already registered are left alone.
void RegisterFoundationUtilityTypes();
