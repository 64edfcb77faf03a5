#include "game/world/nav/edge_depth_sorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "testkit/test_world.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

/// Loose edges with chosen depths, and the two sorts run on copies of one list.
struct Edges {
    testkit::TestWorld world;
    NavFace face;
    std::vector<std::unique_ptr<NavEdge>> owned;
    std::vector<NavEdge*> list;

    void Add(float depth) {
        owned.push_back(std::make_unique<NavEdge>(&face, Vector3{}, Quaternion::identity, nullptr, nullptr));
        owned.back()->faceCameraDepth = depth;
        list.push_back(owned.back().get());
    }

    /// The merge's order against the insertion sort's, edge for edge (so ties are told apart).
    void ExpectSameOrder(EdgeDepthSorter& sorter, const char* what) {
        std::vector<NavEdge*> literal = list;
        EdgeDepthSorter::InsertionSort(literal);
        std::vector<NavEdge*> sorted = list;
        sorter.Sort(sorted);
        ASSERT_EQ(sorted, literal) << what;
    }
};

// Depths drawn from a handful of values a float step apart (ties and near-ties everywhere), in random,
// ascending, reversed and sawtooth orders, with infinities and negative zero among them.
TEST(EdgeDepthSorter, GivesTheInsertionSortsOrderOnNearTiedDepths) {
    std::mt19937 random(2028);
    EdgeDepthSorter sorter;  // one sorter throughout, as the service keeps one
    for (int round = 0; round < 300; ++round) {
        Edges edges;
        const int count = static_cast<int>(random() % 400u);
        const float base = static_cast<float>(random() % 7u) - 3.0f;
        for (int i = 0; i < count; ++i) {
            float depth = base;
            for (unsigned steps = random() % 4u; steps > 0; --steps)
                depth = std::nextafter(depth, std::numeric_limits<float>::infinity());
            switch (random() % 20u) {
                case 0:
                    depth = -0.0f;
                    break;
                case 1:
                    depth = 0.0f;
                    break;
                case 2:
                    depth = std::numeric_limits<float>::infinity();
                    break;
                default:
                    depth += static_cast<float>(random() % 3u);
            }
            edges.Add(depth);
        }
        switch (round % 4) {
            case 0:
                break;  // random
            case 1:
                EdgeDepthSorter::InsertionSort(edges.list);  // ascending already: nothing moves
                break;
            case 2:
                EdgeDepthSorter::InsertionSort(edges.list);
                std::reverse(edges.list.begin(), edges.list.end());  // the camera turned round
                break;
            case 3:
                for (std::size_t i = 0; i + 5 < edges.list.size(); i += 5)
                    std::reverse(edges.list.begin() + static_cast<std::ptrdiff_t>(i),
                                 edges.list.begin() + static_cast<std::ptrdiff_t>(i + 5));
                break;
        }
        edges.ExpectSameOrder(sorter, "near-tied depths");
    }
}

// NaN breaks the order the merge relies on: the insertion sort's own result is given.
TEST(EdgeDepthSorter, ANaNDepthGivesTheInsertionSortsOwnResult) {
    EdgeDepthSorter sorter;
    Edges edges;
    for (const float depth : {3.0f, 1.0f, std::numeric_limits<float>::quiet_NaN(), 2.0f, 0.5f, 1.0f})
        edges.Add(depth);
    edges.ExpectSameOrder(sorter, "with NaN");
}

}  // namespace
