#pragma once
// Registers the tween service and its parameters, whose operations scene logic calls by name.

void RegisterTweenTypes();
