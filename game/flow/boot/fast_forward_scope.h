#pragma once
// FastForwardScope: sets the replay flag (GameStart::FASTFORWARD) for one block and gives back the value
// it found, on every way out. The screens that rebuild themselves by replaying bookmarks hold one for
// the whole rebuild and call Hold() after each bookmark: a graph or routine inside that clears the flag
// (a nested replay ending with a plain clear) then cannot turn the rest of the rebuild into real time.

#include "game/flow/boot/game_start.h"

class FastForwardScope {
  public:
    explicit FastForwardScope(bool on = true) : _on(on), _earlier(GameStart::FASTFORWARD) {
        GameStart::FASTFORWARD = on;
    }
    ~FastForwardScope() { GameStart::FASTFORWARD = _earlier; }
    FastForwardScope(const FastForwardScope&) = delete;
    FastForwardScope& operator=(const FastForwardScope&) = delete;

    /// Puts the flag back to this scope's value when something inside the block changed it.
    void Hold() const { GameStart::FASTFORWARD = _on; }
    bool earlier() const { return _earlier; }

  private:
    bool _on;
    bool _earlier;
};
