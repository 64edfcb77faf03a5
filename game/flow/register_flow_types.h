#pragma once
// Registers the level map, scene lists, level progress and the flow and progress services.

void RegisterFlowTypes();
