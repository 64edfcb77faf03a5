#pragma once
// Registers the mandala's types that scene data and the mandala file name.

void RegisterMandalaTypes();
