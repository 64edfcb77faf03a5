#pragma once
// Registers the serialisable maps, type and method references and small utility components.

void RegisterUtilTypes();
