#pragma once
// Registers the character bases that scene data names.

void RegisterCharactersTypes();
