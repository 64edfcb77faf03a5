#pragma once
// Registers the mover's sound, glow, handle and character-detector parts and the material instantiator:
// the types, fields and methods that scene data names by string.

/// Also registers the mover and everything it builds on. Safe to call again. The mover's own parts
/// get their full field lists only when this runs before the mover's registration, or when that
/// registration takes them from the parts' RegisterType functions.
void RegisterMoverPartsTypes();
