#pragma once
// AchievementData: one achievement's id in each store. Only the subscription service's id is read.

#include <string>

namespace QNCommon {

struct AchievementData {
    std::string steam;
    std::string googlePlay;
    std::string gameCenter;
    std::string lumora;
    std::string plenvo;
};

}  // namespace QNCommon
