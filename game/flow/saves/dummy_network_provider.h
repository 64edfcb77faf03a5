#pragma once
// DummyNetworkProvider: the provider of a build without a cloud: never signed in, no storage.

#include "game/flow/saves/gaming_network_provider.h"

class DummyNetworkProvider : public GamingNetworkProvider {
  public:
    void Init(const std::string&) override {}
    void Authenticate() override { OnAuthenticated.Invoke(false); }
    bool IsAuthenticated() override { return false; }
    bool CanSaveToCloud() override { return false; }
    void SignOut() override {}
};
