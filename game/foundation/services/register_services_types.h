#pragma once
// Registers the scene services, registries and static ids that scene data names.

void RegisterServicesTypes();
