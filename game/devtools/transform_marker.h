#pragma once
// TransformMarker: marks its object in the scene view with a sphere or a cube, solid or outlined, in the
// colour chosen in the scene.

#include <map>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/reflect/enum_names.h"

class TransformMarker : public engine::Behaviour {
  public:
    enum class GizmoTypes { Sphere = 0, Cube = 1, WireSphere = 2, WireCube = 3 };
    enum class ColorTypes {
        Red = 0,
        Green = 1,
        Blue = 2,
        Cyan = 3,
        Magenta = 4,
        Yellow = 5,
        Black = 6,
        White = 7,
        Gray = 8
    };

    TransformMarker();

    GizmoTypes gizmoType = GizmoTypes::Sphere;
    ColorTypes color = ColorTypes::Red;
    /// A sphere's diameter or a cube's edge.
    float scale = 1.0f;
    std::map<ColorTypes, engine::Color> ColorDict;

    /// Sets the gizmo matrix to the object's local-to-world matrix (NOT RESTORED after) and the colour to
    /// the chosen one, and draws the shape at the local origin.
    void OnDrawGizmos() const;
};

template <>
struct engine::EnumNames<TransformMarker::GizmoTypes> {
    static constexpr engine::EnumName values[] = {
        {"Sphere", 0}, {"Cube", 1}, {"WireSphere", 2}, {"WireCube", 3}};
};

template <>
struct engine::EnumNames<TransformMarker::ColorTypes> {
    static constexpr engine::EnumName values[] = {{"Red", 0},   {"Green", 1},   {"Blue", 2},
                                                  {"Cyan", 3},  {"Magenta", 4}, {"Yellow", 5},
                                                  {"Black", 6}, {"White", 7},   {"Gray", 8}};
};
