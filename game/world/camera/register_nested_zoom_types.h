#pragma once
// Registers the nested zoom's types (the controller, its final zoom-out record, the chunk marker) with the
// type registry, so scene data can name them. Safe to call more than once.

void RegisterNestedZoomTypes();
