#pragma once
// GL: immediate-mode drawing for debug overlays: a matrix stack, an orthographic 0..1 projection,
// and Begin..End batches of coloured vertices drawn with the material of the last SetPass.
//
// Each Begin..End becomes one GLBatch that tools and tests read through batches(); Clear and the
// engine's reset forget them. A drawn frame draws the batches recorded since the previous drawn frame
// over the scene and the UI canvases (DrawRecorded), then forgets them. Misuse (End without Begin, a Pop with
// nothing pushed, a vertex outside a batch) writes an error line and records nothing. Main thread only.

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace engine {

class FrameBuffer;
class Material;

enum class GLMode { Lines, Quads, Triangles };

struct GLVertex {
    Vector3 position;
    Color colour;
};

struct GLBatch {
    GLMode mode = GLMode::Lines;
    /// As given (before the model matrix), each with the colour current when it was added.
    std::vector<GLVertex> vertices;
    /// The model matrix in force at Begin.
    Matrix4x4 modelMatrix = Matrix4x4::identity;
    /// LoadOrtho was in force at Begin: positions are viewport 0..1 from the bottom left.
    bool ortho = false;
    /// The material of the last successful SetPass; empty when there was none.
    std::string materialName;
};

class GL {
  public:
    using Mode = GLMode;

    /// Deeper pushes are refused: a caller that never pops is a fault, not a reason to grow.
    static constexpr int kMaxMatrixStackDepth = 32;
    /// Batches past this are dropped with one warning until Clear, so an overlay left on in a long
    /// run cannot grow the record without bound.
    static constexpr int kMaxRecordedBatches = 4096;
    /// The engine's materials have one pass.
    static constexpr int kPassCount = 1;

    /// Saves the model matrix and the projection.
    static void PushMatrix();
    /// Restores what the matching PushMatrix saved; with nothing pushed, an error line and no change.
    static void PopMatrix();
    /// The orthographic 0..1 projection, and the model matrix to identity.
    static void LoadOrtho();
    /// The model matrix to identity (the projection stays).
    static void LoadIdentity();
    /// model = model x matrix.
    static void MultMatrix(const Matrix4x4& matrix);
    static const Matrix4x4& modelMatrix();
    static bool orthoLoaded();

    /// Later batches use the material. False, after an error line, for a pass the material lacks.
    static bool SetPass(const Material& material, int pass);

    /// Opens a batch. Inside an open batch: an error line, and the open one is ended first.
    static void Begin(Mode mode);
    /// The colour of the vertices that follow (kept across batches); white after Clear.
    static void Color(const engine::Color& colour);
    static void Vertex3(float x, float y, float z);
    static void Vertex(const Vector3& position);
    /// Records the open batch. A tail of vertices that makes no whole line, triangle or quad is
    /// dropped with a warning, as a GPU would ignore it.
    static void End();

    static const std::vector<GLBatch>& batches();
    /// Draws the recorded batches in order over the buffer, alpha-blended, and forgets them. Batches
    /// under LoadOrtho map 0..1 onto the whole buffer; others are world-space and are not drawn here.
    static void DrawRecorded(FrameBuffer& target);
    /// Forgets the batches and resets the stack, matrix, projection, colour and material.
    static void Clear();

  private:
    /// Forgets the recorded batches only (their storage is kept for the next frame's).
    static void ForgetBatches();
};

}  // namespace engine
