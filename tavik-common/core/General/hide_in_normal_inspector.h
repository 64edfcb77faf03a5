#pragma once
// HideInNormalInspector: hides a field in the editor's normal inspector; with a property name and
// values, only while that property holds one of the values.

#include <string>
#include <utility>
#include <vector>

class HideInNormalInspector {
  public:
    std::string propertyName;
    std::vector<int> intValues;

    HideInNormalInspector() = default;
    HideInNormalInspector(std::string property, std::vector<int> values)
        : propertyName(std::move(property)), intValues(std::move(values)) {}
};
