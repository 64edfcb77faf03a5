#pragma once
// Registers the touch model, the input service, taps and touch proxies that scene data names.

void RegisterInputTypes();
