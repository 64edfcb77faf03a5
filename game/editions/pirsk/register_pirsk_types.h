#pragma once

namespace Pirsk {

/// The login wrapper's types: MessageCenter (with its editor operations) and the enumerations.
void RegisterPirskTypes();

}  // namespace Pirsk
