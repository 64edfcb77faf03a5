#pragma once
// Registers the mover, its parts and records, its glows, handles and audio slaves.

void RegisterMoverTypes();
