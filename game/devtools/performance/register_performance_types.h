#pragma once
// The automated performance run and the performance package's panels.

void RegisterPerformanceTypes();
