/*
 * Feeds the device's attitude to a material: the start step looks up the property id and switches
 * the gyroscope on, and each update writes the angles through that id. Updates rest on the flag
 * set at start, so without a sensor they return before touching the material.
 */
#include "game/mechanisms/materials/gyro_cubemap_rotate.h"

#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector4.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

engine::Gyroscope* GyroCubemapRotate::gyro() const {
    // The gyroscope is the engine's, alive for the whole process.
    return _hasGyro ? &engine::Input::gyro() : nullptr;
}

void GyroCubemapRotate::Start() {
    MaterialID = engine::Shader::PropertyToID(kRotateProperty);
    _hasGyro = engine::Input::gyro().supported();
    if (_hasGyro) engine::Input::gyro().enabled = true;
}

void GyroCubemapRotate::Update() {
    engine::Gyroscope* device = gyro();
    // The material is tested each frame too, so leaving the field empty simply turns the effect
    // off.
    if (device == nullptr || !materials) return;
    const engine::Vector3 euler = device->attitude().eulerAngles();
    materials->SetVector(MaterialID, engine::Vector4(euler.x, euler.y, euler.z, 0.0f));
}

void GyroCubemapRotate::RegisterType(engine::TypeBuilder<GyroCubemapRotate>& builder) {
    builder.Field("materials", &GyroCubemapRotate::materials)
        .Field("MaterialID", &GyroCubemapRotate::MaterialID)
        .Field("rotation", &GyroCubemapRotate::rotation);
}
