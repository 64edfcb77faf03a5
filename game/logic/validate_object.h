#pragma once
// ValidateObject: the mark on a designer field that must hold an object for its node to be valid. It is
// placed with TypeBuilder::FieldAttribute<GameLogic::ValidateObject>() right after the field, and read
// by Node::ValidateProperties.

namespace GameLogic {

struct ValidateObject {};

}  // namespace GameLogic
