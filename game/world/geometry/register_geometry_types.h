#pragma once
// Registers block geometry, chunks and their stored forms.

void RegisterGeometryTypes();
