#pragma once
// TavikCommon::EditorButton: a field value the editor draws as a button that calls the named method,
// optionally only while the game runs.

#include <string>
#include <utility>

namespace TavikCommon {

class EditorButton {
  public:
    std::string method;
    bool runtimeOnly = false;

    EditorButton(std::string methodName, bool onlyAtRunTime)
        : method(std::move(methodName)), runtimeOnly(onlyAtRunTime) {}
};

}  // namespace TavikCommon
