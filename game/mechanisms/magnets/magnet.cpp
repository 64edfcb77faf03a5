/*
 * Snaps the magnet's parent block onto a powered attach point. Magnetise keeps the point it holds
 * while that is powered, otherwise takes the closest one whose path since the previous frame
 * passed within range, then turns and moves the block so the magnet sits on the point, facing it.
 * Testing the path and not just the current position catches points that move fast. The order
 * matters: Reset must have recorded the block's orientation, and
 * UpdatePreviousFrameAttachPointPositions belongs after Magnetise in a frame, or each path shrinks
 * to a single spot.
 */
#include "game/mechanisms/magnets/magnet.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/gizmo_recorder.h"
#include "game/foundation/util/math_util.h"
#include "tavik-common/core/Console/d.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kFarAway = std::numeric_limits<float>::max();
}  // namespace

void Magnet::Start() {
    Reset();
    FetchAttachPoints();
    UpdatePreviousFrameDictionary();
}

void Magnet::FetchAttachPoints() {
    engine::Ref<ComponentRegisterService> service = ComponentRegisterService::Instance();
    // Without a service an earlier view, if there is one, stays in use.
    if (!service) return;
    // The view is live: only a different service (a dead one's Ref reads empty) needs a new one.
    if (_attachPoints && _attachPointsSource.Get() == service.Get()) return;
    _attachPoints = service->GetComponentsForType<MagnetAttachPoint>();
    _attachPointsSource = service;
}

void Magnet::Reset() {
    const engine::Transform* block = transform()->parent();
    if (block == nullptr) {
        D::Error(
            "Magnet",
            "No parent for magnet to magnetise with, magnets must have a parent in their direct hierarchy",
            this);
        return;
    }
    // The block's rotation as seen from the magnet; Magnetise multiplies it onto the magnet's new
    // rotation to get the block's.
    _magnetPieceOrientationRelativeToMe = Quaternion::Inverse(transform()->rotation()) * block->rotation();
    _hasRecordedOrientation = true;
}

// Looks in a per-index cache before the map. The id check covers a list that has shifted, in which
// case the entry is looked up again. A point seen for the first time starts with its current
// position, so its first path has no length. The cache holds pointers into the map, so map entries
// must not move or be erased while it is in use.
Vector3& Magnet::PreviousPosition(std::size_t index, const MagnetAttachPoint& point) {
    const std::int64_t id = point.GetInstanceID();
    if (index < _knownPoints.size() && _knownPoints[index].id == id) return *_knownPoints[index].previous;
    const auto [entry, added] =
        _attachPointsPreviousFramePosition.try_emplace(id, point.transform()->position());
    if (index >= _knownPoints.size()) _knownPoints.resize(index + 1);
    _knownPoints[index] = {id, &entry->second};
    return entry->second;
}

// Adds new points and leaves known positions alone; overwriting them here would wipe out the path
// that Magnetise is about to test.
void Magnet::UpdatePreviousFrameDictionary() {
    if (!_attachPoints) return;
    for (std::size_t i = 0; i < _attachPoints->size(); ++i)
        if (const MagnetAttachPoint* point = (*_attachPoints)[i].Get()) PreviousPosition(i, *point);
}

void Magnet::UpdatePreviousFrameAttachPointPositions() {
    if (!_attachPoints) return;
    for (std::size_t i = 0; i < _attachPoints->size(); ++i)
        if (const MagnetAttachPoint* point = (*_attachPoints)[i].Get())
            PreviousPosition(i, *point) = point->transform()->position();
}

std::optional<Vector3> Magnet::PreviousFramePosition(const MagnetAttachPoint& point) const {
    const auto found = _attachPointsPreviousFramePosition.find(point.GetInstanceID());
    if (found == _attachPointsPreviousFramePosition.end()) return std::nullopt;
    return found->second;
}

void Magnet::Magnetise() {
    FetchAttachPoints();
    UpdatePreviousFrameDictionary();
    MagnetAttachPoint* point = _activeAttachPoint.Get();
    // A held point isn't checked for range again, so the magnet looks for another only when it has
    // lost power or is gone.
    if (point == nullptr || !point->powered) {
        point = GetClosestPoweredAttachPoint();
        _activeAttachPoint = point;
    }
    if (point == nullptr) return;
    engine::Transform* block = transform()->parent();
    // Without a recorded orientation there is no pose to put the block in; Reset has said why.
    if (block == nullptr || !_hasRecordedOrientation) return;

    const engine::Transform* me = transform();
    const engine::Transform* target = point->transform();
    // Facing the point means pointing against its forward, hence the minus.
    const Quaternion rp = Quaternion::FromToRotation(me->forward(), -target->forward());
    const Quaternion roll = GetRollRotation(rp, *point);
    // The roll is a turn about the forward axis after rp, so it acts after rp: the other order would
    // tilt the magnet off the point whenever both turns are non-zero.
    const Quaternion align = roll * rp;
    const Vector3 magnetPosition = me->position();
    const Quaternion magnetRotation = me->rotation();
    const Vector3 offset = block->position() - magnetPosition;
    // The block swings about the magnet by align and is placed so that the magnet lands on the
    // point. With no turn, an offset of -1 on x and a point at x = 10, the block goes to 9 and the
    // magnet to 10.
    block->SetPositionAndRotation(target->position() + align * offset,
                                  align * magnetRotation * _magnetPieceOrientationRelativeToMe);
}

MagnetAttachPoint* Magnet::GetClosestPoweredAttachPoint() {
    if (!_attachPoints) return nullptr;
    const Vector3 magnetPosition = transform()->position();
    const MagnetAttachPoint* ignored = ignorePoint.Get();
    MagnetAttachPoint* closest = nullptr;
    float best = kFarAway;
    for (std::size_t i = 0; i < _attachPoints->size(); ++i) {
        MagnetAttachPoint* point = (*_attachPoints)[i].Get();
        if (point == nullptr || point == ignored || !point->powered) continue;
        const Vector3 previous = PreviousPosition(i, *point);
        const Vector3 current = point->transform()->position();
        if (SurelyOutOfRange(previous, current, magnetPosition)) continue;
        const float distance = DistanceOfPointFromLineSegment(previous, current, magnetPosition);
        // Both comparisons are strict: a point exactly at range is out, and of two equally close
        // points the earlier one in the list wins.
        if (distance < range && distance < best) {
            best = distance;
            closest = point;
        }
    }
    return closest;
}

float Magnet::DistanceOfPointFromLineSegment(Vector3 lineBegin, Vector3 lineEnd, Vector3 testPoint) const {
    const Vector3 path = lineEnd - lineBegin;
    const float length = path.magnitude();
    const Vector3 direction = length > kMagnetPathMinLength ? path / length : Vector3::zero;
    // Both ends grow by range. A path from x = 0 to 4 with range 1 runs from -1 to 5, so a magnet
    // at x = 4.5 and 0.5 to the side measures 0.5, while one at x = 6 gets kFarAway. A path too
    // short to have a direction isn't lengthened.
    const Vector3 begin = lineBegin - direction * range;
    const Vector3 end = lineEnd + direction * range;
    const Vector3 projected = MathUtil::ProjectPointOntoLine(begin, direction, testPoint);
    const Vector3 along = end - begin;
    const Vector3 toProjected = projected - begin;
    if (Vector3::Dot(along, toProjected) < 0.0f || toProjected.sqrMagnitude() > along.sqrMagnitude())
        return kFarAway;
    return (testPoint - projected).magnitude();
}

bool Magnet::SurelyOutOfRange(Vector3 lineBegin, Vector3 lineEnd, Vector3 testPoint) const {
    // Any point of the lengthened segment lies within half its length plus range of the path's middle,
    // so a test point farther than that plus range cannot be in reach; a point that stood still is
    // measured plainly. The margin keeps rounding from ever rejecting a point the exact measure takes.
    // Plain floats: this runs for every point and magnet each frame.
    const float px = lineEnd.x - lineBegin.x, py = lineEnd.y - lineBegin.y, pz = lineEnd.z - lineBegin.z;
    const float pathSq = px * px + py * py + pz * pz;
    const bool still = pathSq <= kMagnetPathMinLength * kMagnetPathMinLength;
    // For a path from x = 0 to 4 with range 1 this is 2 + 2 = 4, measured from the middle at 2.
    const float reach = still ? range : std::sqrt(pathSq) * 0.5f + 2.0f * range;
    const float bound = reach * (1.0f + kMagnetReachMargin) + kMagnetReachMargin;
    const float half = still ? 0.0f : 0.5f;
    const float dx = testPoint.x - (lineBegin.x + px * half);
    const float dy = testPoint.y - (lineBegin.y + py * half);
    const float dz = testPoint.z - (lineBegin.z + pz * half);
    return dx * dx + dy * dy + dz * dz > bound * bound;
}

// Turns the point's up about the facing axis in even steps, keeps the result nearest to the
// magnet's up and returns the turn that closes the gap. If the steps were 90 degrees, a magnet
// rolled by 100 would be turned back by 10.
Quaternion Magnet::GetRollRotation(Quaternion rp, const MagnetAttachPoint& point) const {
    const engine::Transform* me = transform();
    const Vector3 axis = rp * me->forward();
    const Vector3 up = rp * me->up();
    const Vector3 pointUp = point.transform()->up();
    Vector3 kept = pointUp;
    float best = kFarAway;
    for (int step = 0; step < kMagnetRollSteps; ++step) {
        const Vector3 candidate =
            Quaternion::AngleAxis(static_cast<float>(step) * kMagnetRollStepDegrees, axis) * pointUp;
        const float angle = Vector3::Angle(up, candidate);
        if (angle < best) {
            best = angle;
            kept = candidate;
        }
    }
    return Quaternion::FromToRotation(up, kept);
}

void Magnet::OnDrawGizmos() const {
    engine::GizmoRecorder::Scope keep;
    // The line is given in world positions, so no object matrix may apply to it.
    engine::GizmoRecorder::SetMatrix(engine::Matrix4x4::identity);
    const engine::Transform* own = transform();
    engine::GizmoRecorder::DrawLine(own->position(), own->position() + own->forward() * kMagnetGizmoLength);
}

void Magnet::RegisterType(engine::TypeBuilder<Magnet>& builder) {
    builder.Field("range", &Magnet::range).Field("ignorePoint", &Magnet::ignorePoint);
}
