#pragma once

/// The developer tools' components.
void RegisterDevtoolsTypes();
