/*
 * Clones a face field by field, so a field added to GeoFace outside GeoFaceSettings must be copied
 * here too.
 */
#include "game/world/geometry/geo_face.h"

#include "engine/core/new_object.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

GeoFace* GeoFace::Clone() const {
    auto* copy = engine::NewObject<GeoFace>();
    copy->name = name;
    static_cast<GeoFaceSettings&>(*copy) = *this;
    copy->faceId = faceId;
    copy->isInner = isInner;
    copy->normal = normal;
    copy->up = up;
    return copy;
}
