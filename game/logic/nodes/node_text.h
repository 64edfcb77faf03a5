#pragma once
// Number texts of the node kinds' display labels, as the authoring tool shows them.

#include <string>

namespace GameLogic::NodeText {

/// Exactly one decimal, halves rounded away from zero ("F1": 0.25 is "0.3", 2 is "2.0").
std::string F1(float value);
/// The shortest text that reads back as the same float ("4", "2.5", "0.1").
std::string General(float value);

}  // namespace GameLogic::NodeText
