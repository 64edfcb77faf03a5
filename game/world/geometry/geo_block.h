#pragma once
// GeoBlock: a unit cube of a block chunk, at a position and rotation in the chunk's space, with six
// faces by slot: 0 top, 1 bottom, 2 left, 3 right, 4 front, 5 back.

#include <array>
#include <vector>

#include "engine/assets/scriptable_object.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/world/geometry/geo_constants.h"

class GeoFace;

class GeoBlock final : public engine::ScriptableObject {
  public:
    /// Normal and up of each slot's face, in block space.
    struct SlotAxes {
        engine::Vector3 normal;
        engine::Vector3 up;
    };
    static const std::array<SlotAxes, kGeoFacesPerBlock> kSlotAxes;

    GeoBlock() { name = "GeoBlock"; }

    /// Id index x 10.
    int blockId = 0;
    /// Centre of the cube in chunk space.
    engine::Vector3 localPosition{0.0f, 0.0f, 0.0f};
    /// Orientation of the cube in chunk space (B in the chunk's pose formulas).
    engine::Quaternion localRotation = engine::Quaternion::identity;
    /// Six faces by slot once initialised; empty before. An entry may read null once its face is gone.
    std::vector<engine::Ref<GeoFace>> faces;

    /// Sets the id; a block without faces gets its six. A block that has faces keeps them (only the
    /// block id changes, so their face ids may then no longer match it).
    void InitWithID(int idIndex);
    /// Makes the face of slot idx with the given axes and its id.
    void AddFace(int idx, engine::Vector3 normal, engine::Vector3 up);

    /// The live face in a slot, or null (slot outside the faces, or the face gone).
    GeoFace* FaceAt(int slot) const;

    /// Chunk-space centre of one of its faces, half a unit out along the face's turned normal.
    engine::Vector3 FaceCentre(const GeoFace& face) const;
    /// Chunk-space centre of the cell one unit out through the face.
    engine::Vector3 CellBeyond(const GeoFace& face) const;

    /// A new block with the same fields whose slots hold copies of this block's faces.
    GeoBlock* CloneWithFaces() const;
    /// Destroys the block's face objects now and empties the slots.
    void DestroyFaces();
};
