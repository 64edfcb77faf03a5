#pragma once
// EditorButton: marks a field drawn by the editor as a button that calls a method of the component.
// Also kept at run time as a plain field value (the performance test service labels one).

#include <string>
#include <utility>

class EditorButton {
  public:
    /// The method's name doubles as the button's text.
    explicit EditorButton(std::string methodName)
        : _methodName(methodName), _buttonText(std::move(methodName)) {}
    EditorButton(std::string methodName, std::string buttonText)
        : _methodName(std::move(methodName)), _buttonText(std::move(buttonText)) {}

    const std::string& methodName() const { return _methodName; }
    const std::string& buttonText() const { return _buttonText; }

  private:
    std::string _methodName;
    std::string _buttonText;
};
