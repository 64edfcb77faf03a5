#pragma once
// DeveloperPanelBootStrap: the package's start-up hook. The panel loads its own settings when it is
// set up, so there is nothing to do before the first scene.

namespace TavikCommon {

class DeveloperPanelBootStrap {};

}  // namespace TavikCommon
