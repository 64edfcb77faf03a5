#pragma once
// Registers the walkable graph, its blockers and face hosts, the path finders and tap to walk.

void RegisterNavTypes();
