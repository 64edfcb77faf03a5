#pragma once
// Registers the magnets, attach points, swappers and their material changers that scene data names.

void RegisterMagnetsTypes();
