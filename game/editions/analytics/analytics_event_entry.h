#pragma once
// AnalyticsEventEntry: one line of a level's analytics map: which trigger of which scene reports which
// chunk name.

#include <string>

struct AnalyticsEventEntry {
    /// The trigger's stable id.
    std::string triggerId;
    /// The trigger's scene-object name.
    std::string triggerName;
    /// The scene path, as the engine reports the active scene's path.
    std::string scene;
    /// The chunk name to report.
    std::string eventName;

    /// Editor display of the four fields.
    std::string ToStringVerbose() const;
};
