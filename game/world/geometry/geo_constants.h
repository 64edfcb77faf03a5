#pragma once
// Fixed sizes of block geometry, each with its reason.

/// A block is a unit cube: six faces, one per axis direction.
inline constexpr int kGeoFacesPerBlock = 6;

/// Block ids are the id index times this, and a face id is its block id plus slot plus one, so a
/// face's block follows from the face id alone (faceId / 10 * 10).
inline constexpr int kGeoBlockIdStride = 10;

/// The id index a new chunk's counter starts from; the first block takes the next one (id 20).
inline constexpr int kGeoFirstIdCounter = 1;

/// Half the side of a unit block: a face centre lies this far out along its normal.
inline constexpr float kGeoHalfBlock = 0.5f;

/// The vertex colour of every quad corner: opaque black.
inline constexpr unsigned char kGeoQuadColourChannel = 0;
inline constexpr unsigned char kGeoQuadColourAlpha = 255;

/// A stored rotation whose length is further than this from 1 was not written as a rotation: it is
/// normalised, with an error line naming it.
inline constexpr float kGeoUnitRotationTolerance = 1e-3f;
