#pragma once
// RemoteConfigLoader: the scene service whose presence tells the cross-sell canvas that remote
// configuration is available. It loads nothing itself.

#include "tavik-common/core/General/service.h"

namespace QNCommon {

class RemoteConfigLoader : public Service<RemoteConfigLoader> {};

}  // namespace QNCommon
