#pragma once
// Registers the analytics data of the editions: the levels' analytics event maps.

void RegisterEditionsTypes();
