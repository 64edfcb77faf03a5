#pragma once

/// The level-select front end's types: the wheel and its faces, the level lines, dioramas, the scene
/// list, the book saver and the quit prompt.
void RegisterLevelSelectTypes();
