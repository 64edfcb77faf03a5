#pragma once
// GamerProfileButton: the subscription service's own access button. Game flow hides it before every
// level scene change; showing it again comes with the subscription edition.

#include "tavik-common/core/General/service.h"

class GamerProfileButton : public Service<GamerProfileButton> {
  public:
    /// The registered button service or none, without a log line.
    static engine::Ref<GamerProfileButton> Instance() { return LiveInstance(); }

    /// Hides the access button.
    void Hide() { ++_hides; }
    /// How many times the button was hidden in this service's life.
    int hides() const { return _hides; }

  private:
    int _hides = 0;
};
