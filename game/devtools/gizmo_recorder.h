#pragma once
// The gizmo pass moved into the engine (engine/render/gizmo_recorder.h); these names keep drawing code
// written against the game's earlier recorder building. New code names engine::GizmoRecorder.

#include "engine/render/gizmo_recorder.h"

using GizmoRecorder = engine::GizmoRecorder;
using GizmoLine = engine::GizmoLine;
using GizmoSphere = engine::GizmoSphere;
using GizmoBox = engine::GizmoBox;
using GizmoMesh = engine::GizmoMesh;
using GizmoIcon = engine::GizmoIcon;
