#pragma once
// GeoFaceNavPair: which walkable face a block chunk made for which of its geometry faces. Other code
// tells a chunk's walkable faces by these pairs (character and mover detectors, sensors).

#include <memory>

#include "engine/assets/scriptable_object.h"

class NavFace;

class GeoFaceNavPair final : public engine::ScriptableObject {
  public:
    GeoFaceNavPair() { name = "GeoFaceNavPair"; }

    /// faceId of the geometry face.
    int geoFaceId = 0;
    /// The walkable face made for it. The pair keeps it alive; a face dies unregistered once no
    /// pair holds it.
    std::shared_ptr<NavFace> navFace;

    /// A new pair with the same id. THE COPY SHARES THE WALKABLE FACE: one face stands for one place
    /// in the graph, so a copied pair does not make a second one.
    GeoFaceNavPair* Clone() const;
};
