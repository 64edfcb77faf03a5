#pragma once
// Registers the scrolling level select: its controller with its setting records, its level buttons, the
// buttons' pulsing outline and the branch-line generator.

void RegisterScrollSelectTypes();
