#pragma once

namespace TavikCommon {

/// The gizmo utilities' components and the start-up hook that clears their service.
void RegisterGizmosTypes();

}  // namespace TavikCommon
