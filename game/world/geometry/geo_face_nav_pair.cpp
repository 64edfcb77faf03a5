/*
 * Copies a pair with its shared pointer, so the walkable face lives until both pairs are gone.
 */
#include "game/world/geometry/geo_face_nav_pair.h"

#include "engine/core/new_object.h"
#include "game/world/nav/nav_face.h"

GeoFaceNavPair* GeoFaceNavPair::Clone() const {
    auto* copy = engine::NewObject<GeoFaceNavPair>();
    copy->name = name;
    copy->geoFaceId = geoFaceId;
    copy->navFace = navFace;
    return copy;
}
