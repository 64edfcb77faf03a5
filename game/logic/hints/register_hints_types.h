#pragma once

/// The tutorial levels' hints.
void RegisterHintsTypes();
