// Colours and the simple shapes: rectangles, boxes, rays and planes.

#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/plane.h"
#include "engine/math/rect.h"

using namespace engine;

TEST(Color, ToBytesRoundsHalfToEvenAfterClamping) {
    struct Case {
        float in;
        std::uint8_t out;
    };
    // 0.5 * 255 is 127.5 and goes to the even 128; 0.25 * 255 is 63.75 and goes to 64. Truncating
    // would give 127 and 63. Values outside 0 to 1 are clamped first, so they cannot wrap round in
    // a byte.
    const Case cases[] = {{0.5f, 128}, {0.0f, 0},   {1.0f, 255}, {-0.2f, 0},
                          {1.5f, 255}, {0.25f, 64}, {0.1f, 26}};
    for (const Case& c : cases) {
        Color32 b = Color(c.in, c.in, c.in, c.in);
        EXPECT_EQ(b.r, c.out) << c.in;
        EXPECT_EQ(b.a, c.out) << c.in;
    }
    Color back = Color32(128, 0, 255, 51);
    // The round trip is not exact: 0.5 became 128, and 128 / 255 is about 0.502.
    EXPECT_EQ(back.r, 128 / 255.0f);
    EXPECT_EQ(back.b, 1.0f);
    EXPECT_EQ(back.a, 0.2f);
}

TEST(Color, LerpsClampAndBytesTruncate) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    // Black and white both have alpha 1, so alpha stays at 1 while the other channels run past it.
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::white, 2.0f), Color(2, 2, 2, 1));
    // The factor applies to alpha too: left out, it is 1, and it ends at 0.5.
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f) * 0.5f, Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(Color::white.WithAlpha(0.0f).a, 0.0f);
    Color32 mid = Color32::Lerp(Color32(0, 10, 200, 0), Color32(255, 20, 100, 255), 0.5f);
    EXPECT_EQ(mid, Color32(127, 15, 150, 127));  // 127.5 truncates
    // 10 + 10 * 0.99 is 19.9, which truncates to 19. The last byte value is reached only when the
    // factor gets to 1.
    EXPECT_EQ(Color32::Lerp(Color32(10, 0, 0, 0), Color32(20, 0, 0, 0), 0.99f).r, 19);
    EXPECT_EQ(Color32::Lerp(Color32(10, 0, 0, 0), Color32(20, 0, 0, 0), 5.0f).r, 20);
}

TEST(MathRect, ContainsIncludesMinAndOverlapsIsStrict) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    // The maximum edges are excluded, so a point on the border between two adjoining rectangles
    // belongs to just one of them.
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_FALSE(r.Contains({2, 5}));
    EXPECT_TRUE(r.Overlaps(Rect(9.5f, 4.5f, 3, 3)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 3, 3)));  // touching edge
    EXPECT_EQ(r.center(), Vector2(5, 2.5f));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
    // Moving the left edge keeps the right edge at 10, so the width shrinks from 10 to 8.
    r.SetXMin(2);
    EXPECT_EQ(r, Rect(2, 0, 8, 5));
}

TEST(Bounds, ContainsTheSurfaceAndClampsClosestPoints) {
    Bounds b(Vector3(1, 1, 1), Vector3(2, 4, 6));  // size, not extents
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, -1, -2));
    // This is the maximum corner, 1 + 1, 1 + 2, 1 + 3. Unlike Rect, a box contains its maximum
    // faces.
    EXPECT_TRUE(b.Contains(Vector3(2, 3, 4)));
    EXPECT_FALSE(b.Contains(Vector3(2.001f, 3, 4)));
    // Each axis is clamped on its own: x goes from 5 to 2, while y and z already lie inside. The
    // gap of 3 gives the squared distance 9 below.
    EXPECT_EQ(b.ClosestPoint(Vector3(5, 0, 0)), Vector3(2, 0, 0));
    EXPECT_EQ(b.ClosestPoint(Vector3(1, 1, 1)), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(5, 0, 0)), 9.0f);
}

TEST(Bounds, EncapsulateAndExpandGrow) {
    // A box of zero size still holds its centre, so the origin stays inside as the box grows.
    Bounds b(Vector3::zero, Vector3::zero);
    b.Encapsulate(Vector3(2, -1, 0));
    EXPECT_EQ(b.min(), Vector3(0, -1, 0));
    EXPECT_EQ(b.max(), Vector3(2, 0, 0));
    // The added box spans (-1, -1, 4) to (1, 1, 6), and the union takes the lower minimum and the
    // higher maximum on each axis.
    b.Encapsulate(Bounds(Vector3(0, 0, 5), Vector3(2, 2, 2)));
    EXPECT_EQ(b.min(), Vector3(-1, -1, 0));
    EXPECT_EQ(b.max(), Vector3(2, 1, 6));
    b.Expand(2.0f);
    // The amount is added to the full size, so each face moves out by 1 rather than 2.
    EXPECT_EQ(b.size(), Vector3(5, 4, 8));
    // The box now ends at x = 3, exactly where the other begins. Touching counts as intersecting,
    // unlike Rect::Overlaps.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(4, 0, 0), Vector3(2, 2, 2))));
}

TEST(Bounds, IntersectRayGivesEntryDistance) {
    Bounds b(Vector3(0, 0, 10), Vector3(2, 2, 2));
    float distance = -1.0f;
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3::zero, Vector3::forward), distance));
    EXPECT_FLOAT_EQ(distance, 9.0f);
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3::zero, Vector3::back)));
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(3, 0, 0), Vector3::forward)));
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(0, 0, 10), Vector3::up), distance));
    EXPECT_EQ(distance, 0.0f);  // origin inside
}

TEST(Plane, RaycastHitsOnlyInFront) {
    Plane ground(Vector3::up, Vector3(0, 2, 0));
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    // The slanted ray has to drop 3 units at 45 degrees, so it travels 3 * sqrt(2) = 4.2426. A
    // plane behind the origin is a miss but still reports its negative distance.
    const Case cases[] = {
        {"from above", Ray(Vector3(0, 5, 0), Vector3::down), true, 3.0f},
        {"slanted", Ray(Vector3(0, 5, 0), Vector3(0, -1, 1)), true, 4.2426405f},
        {"parallel", Ray(Vector3(0, 5, 0), Vector3::right), false, 0.0f},
        {"behind", Ray(Vector3(0, 5, 0), Vector3::up), false, -3.0f},
        {"on the plane", Ray(Vector3(0, 2, 0), Vector3::down), false, 0.0f},
    };
    for (const Case& c : cases) {
        // The starting value matches no expected result, which shows that Raycast writes the
        // distance on a miss as well.
        float enter = 99.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_FLOAT_EQ(enter, c.enter) << c.name;
    }
}

TEST(Plane, DistancesSidesAndConstruction) {
    // Points on the plane satisfy dot(normal, p) + distance = 0, so this one lies at z = -3. The
    // distance is not rescaled with the normal, whose length was 2.
    Plane p(Vector3(0, 0, 2), 3.0f);  // normal normalised, distance as given
    EXPECT_EQ(p.normal, Vector3::forward);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vector3(0, 0, 1)), 4.0f);
    EXPECT_TRUE(p.GetSide(Vector3(0, 0, -2)));
    EXPECT_FALSE(p.GetSide(Vector3(0, 0, -4)));
    EXPECT_EQ(p.ClosestPointOnPlane(Vector3(1, 1, 1)), Vector3(1, 1, -3));
    // The normal follows the order of the points: cross(forward, right) is up. Swapping the last
    // two points would turn it round.
    Plane tri(Vector3::zero, Vector3::forward, Vector3::right);
    EXPECT_EQ(tri.normal, Vector3::up);
    EXPECT_EQ(tri.flipped().normal, Vector3::down);
}
