/*
 * Declares the single call that registers the harness components by name.
 */
#pragma once

void RegisterHarnessesTypes();
