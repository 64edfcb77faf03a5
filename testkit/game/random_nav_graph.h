#pragma once
// Seeded random navigation graphs for the tests that hold a fast method against the literal one: faces
// of every type on a small lattice (so heuristic distances and camera depths tie often), linked at
// random through the service's own link making (so several partners per edge, pairs linked twice and
// links taken out again by later ones all occur), some faces disabled, and blockers of mixed types.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/transform.h"
#include "game/world/nav/nav_blocker_volume.h"
#include "game/world/nav/nav_edge.h"
#include "testkit/game/nav_test_scene.h"

namespace navtest {

struct RandomGraphOptions {
    int faces = 40;
    int links = 90;
    /// Lattice cells along each axis; fewer make more ties.
    int lattice = 5;
    /// Face types other than flats, and at other heights than 0.
    bool mixedTypes = true;
    bool layered = true;
    /// Chance, in percent, of a face being disabled.
    int disabledPercent = 10;
    /// Blocker volumes spawned before the first face, so the service caches them.
    int blockers = 2;
};

class RandomNavGraph {
  public:
    std::vector<NavFace*> faces;

    RandomNavGraph(NavScene& scene, std::uint32_t seed, const RandomGraphOptions& options = {}) : _rng(seed) {
        for (int i = 0; i < options.blockers; ++i) {
            auto* blocker = scene.world.Spawn<NavBlockerVolume>("Blocker");
            blocker->transform()->SetPosition(LatticePoint(options, true));
            blocker->size = Vector3(0.6f, 0.6f, 0.6f);
            blocker->type = static_cast<std::int32_t>(1 + Below(7));
        }
        const Quaternion rotations[] = {Quaternion::identity, FacingLeft(), FacingBack(), UpToLeft(),
                                        UpToBack()};
        for (int i = 0; i < options.faces; ++i) {
            FaceType type = FaceType::Flat;
            if (options.mixedTypes) {
                const std::uint32_t pick = Below(10);
                type = pick < 6 ? FaceType::Flat : pick < 8 ? FaceType::Stairs : FaceType::Ladder;
            }
            const Quaternion rotation =
                options.mixedTypes ? rotations[Below(std::size(rotations))] : Quaternion::identity;
            faces.push_back(scene.Add(type, LatticePoint(options, options.layered), rotation));
        }
        scene.service->DirtyAllNavFaces();
        scene.service->UpdateFaceCameraPositionAndEdgeVectors();
        for (int i = 0; i < options.links; ++i) {
            NavEdge* a = RandomEdge();
            NavEdge* b = RandomEdge();
            if (a == nullptr || b == nullptr || a->navFace == b->navFace) continue;
            NavEdgeConnectionResults* record = scene.service->GetConnectionResults(a, b);
            if (record != nullptr) scene.service->CreateLink(a, b, record);
        }
        for (NavFace* face : faces) {
            // Depths from a few values, so the nearer-partner rule meets ties.
            face->cameraSpacePosition.z = static_cast<float>(Below(3));
            if (static_cast<int>(Below(100)) < options.disabledPercent) face->enable = false;
        }
    }

    /// A uniform pick below the bound.
    std::uint32_t Below(std::size_t bound) { return static_cast<std::uint32_t>(_rng() % bound); }
    NavFace* RandomFace() { return faces[Below(faces.size())]; }
    /// A walker's mask: any link bits, with or without the Blocker bit.
    std::int32_t RandomPermissions() { return static_cast<std::int32_t>(Below(32)); }
    std::int32_t RandomBlockerType() {
        const std::int32_t types[] = {1, 2, 4, 7};
        return types[Below(std::size(types))];
    }

  private:
    Vector3 LatticePoint(const RandomGraphOptions& options, bool layered) {
        const auto coordinate = [&] {
            return static_cast<float>(Below(static_cast<std::size_t>(options.lattice)));
        };
        const float x = coordinate();
        const float y = layered ? coordinate() : 0.0f;
        return {x, y, coordinate()};
    }
    NavEdge* RandomEdge() {
        NavFace* face = RandomFace();
        return face->EdgeCount() > 0
                   ? face->Edge(static_cast<int>(Below(static_cast<std::size_t>(face->EdgeCount()))))
                   : nullptr;
    }

    std::mt19937 _rng;
};

}  // namespace navtest
