/*
 * Holds the immediate-mode state and turns the calls into recorded batches. The methods share the
 * one Recording that R() hands out: matrix and material calls change its current values, Begin
 * copies those into an open batch, vertices gather there, and End passes the batch to Record.
 * State therefore has to be set before Begin; only the colour still takes effect inside an open
 * batch. Batch storage circles from batches to spare in ForgetBatches and back into use in Begin.
 */
#include "engine/render/gl_immediate.h"

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/material.h"

namespace engine {
namespace {

struct MatrixState {
    Matrix4x4 model = Matrix4x4::identity;
    bool ortho = false;
};

struct Recording {
    MatrixState current;
    std::vector<MatrixState> stack;
    engine::Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    std::string materialName;
    std::optional<GLBatch> open;
    std::vector<GLBatch> batches;
    /// Forgotten batches kept with their storage, so a steady overlay records without allocating.
    std::vector<GLBatch> spare;
    // Limits the overflow warning to one until ForgetBatches or Clear lowers it.
    bool overflowReported = false;
};

Recording& R() {
    static Recording recording;
    static bool hooked = false;
    if (!hooked) {
        // Set before the hook is added, so a call back into R() from there could not add a second
        // one.
        hooked = true;
        Engine::AddResetHook([] { GL::Clear(); });
    }
    return recording;
}

int VerticesPerPrimitive(GLMode mode) {
    switch (mode) {
        case GLMode::Lines:
            return 2;
        case GLMode::Triangles:
            return 3;
        case GLMode::Quads:
            return 4;
    }
    // Reached only by a value outside the enumerators; 1 keeps the modulo in Record from dividing
    // by zero.
    return 1;
}

const char* ModeName(GLMode mode) {
    switch (mode) {
        case GLMode::Lines:
            return "lines";
        case GLMode::Triangles:
            return "triangles";
        case GLMode::Quads:
            return "quads";
    }
    return "?";
}

void Record(Recording& r) {
    GLBatch batch = std::move(*r.open);
    // Moving out of an optional leaves it engaged, so without the reset the next End would record
    // an emptied batch. It comes before the limit check, so that a dropped batch is closed too.
    r.open.reset();
    const std::size_t per = static_cast<std::size_t>(VerticesPerPrimitive(batch.mode));
    // Six vertices as quads give 6 % 4 = 2: two go and four stay. An empty batch has no tail and
    // is still recorded.
    if (const std::size_t tail = batch.vertices.size() % per; tail != 0) {
        Log::Warning("GL.End: " + std::to_string(tail) + " trailing vertices make no whole primitive of " +
                     ModeName(batch.mode) + "; they are dropped");
        batch.vertices.resize(batch.vertices.size() - tail);
    }
    if (r.batches.size() >= static_cast<std::size_t>(GL::kMaxRecordedBatches)) {
        if (!r.overflowReported) {
            r.overflowReported = true;
            Log::Warning("GL: " + std::to_string(GL::kMaxRecordedBatches) +
                         " batches recorded; later ones are dropped until GL.Clear");
        }
        return;
    }
    r.batches.push_back(std::move(batch));
}

}  // namespace

void GL::PushMatrix() {
    Recording& r = R();
    if (r.stack.size() >= static_cast<std::size_t>(kMaxMatrixStackDepth)) {
        Log::Error("GL.PushMatrix: the matrix stack is full (" + std::to_string(kMaxMatrixStackDepth) +
                   "); a PopMatrix is missing somewhere");
        return;
    }
    r.stack.push_back(r.current);
}

void GL::PopMatrix() {
    Recording& r = R();
    if (r.stack.empty()) {
        Log::Error("GL.PopMatrix without a matching PushMatrix; the matrices are unchanged");
        return;
    }
    r.current = r.stack.back();
    r.stack.pop_back();
}

void GL::LoadOrtho() {
    Recording& r = R();
    r.current.ortho = true;
    r.current.model = Matrix4x4::identity;
}

void GL::LoadIdentity() {
    R().current.model = Matrix4x4::identity;
}

void GL::MultMatrix(const Matrix4x4& matrix) {
    Recording& r = R();
    // The new matrix goes on the right, and the order matters. A batch already open keeps the
    // model that Begin copied.
    r.current.model = r.current.model * matrix;
}

// Refers to the live state, so a kept reference shows the effect of later matrix calls.
const Matrix4x4& GL::modelMatrix() {
    return R().current.model;
}

bool GL::orthoLoaded() {
    return R().current.ortho;
}

bool GL::SetPass(const Material& material, int pass) {
    if (pass < 0 || pass >= kPassCount) {
        Log::Error("GL.SetPass: material '" + material.name + "' has no pass " + std::to_string(pass) +
                       " (it has " + std::to_string(kPassCount) + ")",
                   &material);
        return false;
    }
    // A refused pass has returned by now, so it leaves the earlier material in force.
    R().materialName = material.name;
    return true;
}

void GL::Begin(Mode mode) {
    Recording& r = R();
    if (r.open) {
        Log::Error("GL.Begin inside an open batch; the open batch is ended first");
        Record(r);
    }
    GLBatch batch;
    if (!r.spare.empty()) {
        batch = std::move(r.spare.back());
        r.spare.pop_back();
        // Drops the old vertices but keeps their capacity. The other fields hold the previous
        // batch's values until they are overwritten below, so a field added to GLBatch must be set
        // here too.
        batch.vertices.clear();
    }
    batch.mode = mode;
    batch.modelMatrix = r.current.model;
    batch.ortho = r.current.ortho;
    batch.materialName = r.materialName;
    r.open = std::move(batch);
}

void GL::Color(const engine::Color& colour) {
    R().colour = colour;
}

void GL::Vertex3(float x, float y, float z) {
    Vertex(Vector3(x, y, z));
}

void GL::Vertex(const Vector3& position) {
    Recording& r = R();
    if (!r.open) {
        Log::Error("GL.Vertex outside Begin..End; the vertex is ignored");
        return;
    }
    r.open->vertices.push_back({position, r.colour});
}

void GL::End() {
    Recording& r = R();
    if (!r.open) {
        Log::Error("GL.End without Begin; nothing is recorded");
        return;
    }
    Record(r);
}

const std::vector<GLBatch>& GL::batches() {
    return R().batches;
}

void GL::ForgetBatches() {
    Recording& r = R();
    for (GLBatch& batch : r.batches) r.spare.push_back(std::move(batch));
    // The moved-from elements would still count towards the limit if they stayed.
    r.batches.clear();
    r.overflowReported = false;
}

void GL::Clear() {
    Recording& r = R();
    r.current = MatrixState{};
    r.stack.clear();
    r.colour = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    r.materialName.clear();
    // An open batch is discarded, not recorded, so an End that follows logs an error.
    r.open.reset();
    r.batches.clear();
    r.overflowReported = false;
}

}  // namespace engine
