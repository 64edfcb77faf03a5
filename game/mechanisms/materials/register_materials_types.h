#pragma once
// Registers the material and shader components.

void RegisterMaterialsTypes();
