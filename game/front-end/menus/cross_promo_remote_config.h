#pragma once
// CrossPromoRemoteConfig: the remote configuration's record of which promoted games are live. The
// menus do not read it yet; it keeps the configuration's shape.

struct CrossPromoRemoteConfig {
    bool isOtherGameLive = false;
    bool isQn3Live = false;
};
