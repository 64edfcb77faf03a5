#pragma once
// RemoveExtraEventSystem: sits on an object that carries its own UI event system; when another event
// system is already current (one that persisted from an earlier scene), this object goes, so that only
// one remains.

#include "engine/core/behaviour.h"

namespace TavikCommon {

class RemoveExtraEventSystem : public engine::Behaviour {
  public:
    void Start() override;
};

}  // namespace TavikCommon
