#pragma once
// AlternateGameTextSetter: lets a localised label show this edition's own text id. At set-up, a
// non-empty plenvoTextId replaces the sibling GameText's textId; qnPlusTextId is kept for the other
// edition's data and not read.

#include <string>

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class AlternateGameTextSetter : public engine::Behaviour {
  public:
    std::string qnPlusTextId;
    std::string plenvoTextId;

    void Awake() override;
    const std::string& GetAlternateText() const { return plenvoTextId; }

    static void RegisterType(engine::TypeBuilder<AlternateGameTextSetter>& builder);
};
