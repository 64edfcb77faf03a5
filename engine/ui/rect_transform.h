#pragma once
// RectTransform: the rectangle of a UI object, placed in its parent's rectangle by anchors.
//
// The anchors are fractions of the parent's rectangle (min and max corner); the pivot is a fraction of
// this rectangle. Its size is the parent's size times the anchor span plus sizeDelta; the pivot stands at
// the anchors' reference point (the anchors interpolated by the pivot) plus anchoredPosition. Offsets are
// the edges' distances from their anchors; they are another view of anchoredPosition and sizeDelta, and
// setting one keeps the other consistent.
//
// The object's Transform stays the truth for everything the engine shares (rotation, scale, world
// matrix): this component writes the Transform's local x and y whenever the placement changes, and a
// local position written to the Transform directly is taken back as a new anchoredPosition. A rect with
// no parent rectangle (a root, or under a plain object) is placed as if the parent were empty at its
// origin.
//
// Changes apply at once, down the subtree, and each object whose rectangle changed hears
// OnRectTransformDimensionsChange before the setter returns. Reparenting is seen on the next read.

#include <array>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/reflect/serialization_callback_receiver.h"

namespace engine {

class GameObject;
template <class T>
class TypeBuilder;

class RectTransform final : public Component, public ISerializationCallbackReceiver {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    /// The rect transform of the object (or of the transform's object); null when there is none.
    static RectTransform* Of(const GameObject* object);
    static RectTransform* Of(const Transform* transform);
    /// The object's rect transform, added when missing.
    static RectTransform* Ensure(GameObject* object);

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return _sizeDelta; }
    /// The lower-left edges' distance from their anchors.
    Vector2 offsetMin() const;
    /// The upper-right edges' distance from their anchors.
    Vector2 offsetMax() const;
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    /// The rectangle in local units, relative to the pivot (x, y is the lower-left corner).
    Rect rect() const;
    /// Makes the size along the axis `size`, keeping the anchors (so sizeDelta takes the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one parent edge and places the rectangle `inset` from it with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// Corners in local space, in the order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    /// Corners in world space, same order; on an overlay canvas these are screen pixels.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    Quaternion localRotation() const;
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 lossyScale() const;

    /// The parent's rect transform, or null.
    RectTransform* parentRect() const;
    /// Brings this rectangle and everything under it up to date (after reparenting, say). Cheap when
    /// nothing changed.
    void ForceUpdateRectTransforms();

    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override;

    static void RegisterType(TypeBuilder<RectTransform>& builder);

  private:
    friend class Canvas;

    /// Recomputes the placement from the parent; refreshes the children when this rectangle changed.
    void Refresh();
    /// Refresh when the parent changed since the last one or none ran yet.
    void Validate() const;
    /// Takes a local position written to the Transform behind our back as the new anchoredPosition.
    void AdoptTransformPosition() const;
    void NotifyDimensionsChanged();
    /// A root canvas places its rectangle over the screen: size in canvas units and the pixel scale.
    void DriveAsRootCanvas(Vector2 size, float scale, Vector2 screenCentre);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    mutable Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _pivot{0.5f, 0.5f};

    // What the last refresh worked out.
    Rect _rect;
    Vector2 _anchorReference;
    Vector2 _writtenLocal;
    const Transform* _parentSeen = nullptr;
    bool _valid = false;
    int _refreshDepth = 0;
};

}  // namespace engine
