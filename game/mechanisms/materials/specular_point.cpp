/*
 * Logs the deprecation error from every update, and still registers the material list so that
 * scene data keeps its field.
 */
#include "game/mechanisms/materials/specular_point.h"

#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "tavik-common/core/Console/d.h"

void SpecularPoint::Update() {
    D::Error(kDeprecatedMessage, this);
}

void SpecularPoint::RegisterType(engine::TypeBuilder<SpecularPoint>& builder) {
    builder.Field("materials", &SpecularPoint::materials);
}
