#pragma once
// Markers the editor tooling reads to draw designer fields; at run time they only keep their
// arguments. Place the argument-free ones on a field with TypeBuilder::FieldAttribute<T>().

#include <typeindex>
#include <typeinfo>

/// An integer field edited as a bit mask of the given enumeration.
class BitMaskFieldAttribute {
  public:
    explicit BitMaskFieldAttribute(std::type_index type) : _type(type) {}
    std::type_index type() const { return _type; }

  private:
    std::type_index _type;
};

/// A string field that names a scene.
struct SceneStringInspector {};

/// A float field edited in steps, optionally between a minimum and a maximum (both 0 when not given).
class SteppedFloat {
  public:
    explicit SteppedFloat(float step) : _step(step) {}
    SteppedFloat(float min, float max, float step) : _min(min), _max(max), _step(step) {}
    float min() const { return _min; }
    float max() const { return _max; }
    float step() const { return _step; }

  private:
    float _min = 0.0f;
    float _max = 0.0f;
    float _step = 0.0f;
};

/// A vector field drawn as an axis.
struct AxisAttribute {};

/// A rotation field edited as a quaternion's four numbers.
struct QuaternionInspectorAttribute {};
