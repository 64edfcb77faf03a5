// Rect transforms and canvases: placement by anchors and offsets, corners on a scaled overlay, the
// scaler's scale, notices, and a screen size change reaching canvases and cameras in its frame.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/quality_settings.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform_utility.h"
#include "testkit/case_name.h"
#include "testkit/ui_scene.h"

using namespace engine;

namespace {

// The label names the failing corner in the output; z is not compared.
void ExpectCorner(const Vector3& corner, float x, float y, const char* which) {
    EXPECT_NEAR(corner.x, x, 1e-3f) << which;
    EXPECT_NEAR(corner.y, y, 1e-3f) << which;
}

/// Counts the notices its object's rectangle sends.
class DimensionsProbe : public UIBehaviour {
  public:
    int notices = 0;
    // Copied inside the notice, so a test can tell whether the rectangle had already changed when
    // the notice was sent.
    Rect seen;
    void OnRectTransformDimensionsChange() override {
        ++notices;
        seen = rectTransform()->rect();
    }
};

TEST(UiRectTransform, StretchedRectKeepsSizeAndOffsetsConsistentAndHasOverlayCornersAtScaleTwo) {
    testkit::UiScene ui(1080, 1920);
    // At scale 2 a canvas unit covers two pixels, so 1080 by 1920 pixels become 540 by 960 units.
    ui.canvas->SetScaleFactor(2.0f);
    const Rect canvasRect = RectTransform::Of(ui.canvas->gameObject())->rect();
    EXPECT_FLOAT_EQ(canvasRect.width, 540.0f);
    EXPECT_FLOAT_EQ(canvasRect.height, 960.0f);

    // The anchors span the whole canvas, so the offsets are insets from its edges: 540 - 10 - 30 =
    // 500 wide and 960 - 20 - 40 = 900 high.
    RectTransform* panel = ui.Rect("Panel", {0.0f, 0.0f}, {1.0f, 1.0f}, {10.0f, 20.0f}, {-30.0f, -40.0f});
    EXPECT_FLOAT_EQ(panel->rect().width, 500.0f);
    EXPECT_FLOAT_EQ(panel->rect().height, 900.0f);
    // sizeDelta is offsetMax minus offsetMin, and is negative because the panel is smaller than
    // its anchor span.
    EXPECT_EQ(panel->sizeDelta(), Vector2(-40.0f, -60.0f));
    EXPECT_EQ(panel->offsetMin(), Vector2(10.0f, 20.0f));
    EXPECT_EQ(panel->offsetMax(), Vector2(-30.0f, -40.0f));
    // The pivot is in the middle, so this is halfway between the offsets: (10 - 30) / 2 and (20 -
    // 40) / 2.
    EXPECT_EQ(panel->anchoredPosition(), Vector2(-10.0f, -10.0f));

    std::array<Vector3, 4> corners;
    // Overlay corners are in pixels, so the insets double: the left edge is at 10 * 2 = 20 and the
    // top at 1920 - 40 * 2 = 1840.
    panel->GetWorldCorners(corners);
    ExpectCorner(corners[0], 20.0f, 40.0f, "bottom-left");
    ExpectCorner(corners[1], 20.0f, 1840.0f, "top-left");
    ExpectCorner(corners[2], 1020.0f, 1840.0f, "top-right");
    ExpectCorner(corners[3], 1020.0f, 40.0f, "bottom-right");

    // A size set with the current anchors keeps the anchors and moves the difference into sizeDelta.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300.0f);
    EXPECT_FLOAT_EQ(panel->rect().width, 300.0f);
    EXPECT_EQ(panel->anchorMax(), Vector2(1.0f, 1.0f));
    // The anchors still span 540, so a width of 300 needs 300 - 540 = -240.
    EXPECT_FLOAT_EQ(panel->sizeDelta().x, -240.0f);
}

TEST(UiRectTransform, ChildrenFollowTheirParentAndHearOfRealChangesOnly) {
    testkit::UiScene ui(400, 400);
    RectTransform* parent = ui.Box("Parent", 0.0f, 0.0f, 200.0f, 100.0f);
    RectTransform* child =
        ui.Rect("Child", {0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, parent->gameObject());
    // Added once the child is in place, so the count starts with the changes made below.
    auto* probe = child->gameObject()->AddComponent<DimensionsProbe>();

    // The child spans half of its parent, so it grows from 100 to 150 wide.
    parent->SetSizeDelta({300.0f, 100.0f});
    EXPECT_EQ(probe->notices, 1);
    EXPECT_FLOAT_EQ(probe->seen.width, 150.0f) << "the notice comes after the child's rectangle moved";
    parent->SetSizeDelta({300.0f, 100.0f});
    // A move shifts the child on the screen, but its rectangle is relative to its own pivot and
    // stays equal.
    parent->SetAnchoredPosition({50.0f, 50.0f});
    EXPECT_EQ(probe->notices, 1)
        << "the same size again, or a move of the parent, changes no child rectangle";

    std::array<Vector3, 4> corners;
    child->GetWorldCorners(corners);
    // The parent is 300 wide around its pivot at (50, 50): -100 .. 200; the child is its right half.
    ExpectCorner(corners[0], 50.0f, 0.0f, "the child covers the parent's right half");
    ExpectCorner(corners[2], 200.0f, 100.0f, "top-right");

    // Reparenting is seen on the next read.
    RectTransform* other = ui.Box("Other", 0.0f, 0.0f, 40.0f, 40.0f);
    // With false the child keeps its anchors and offsets, and its rectangle is worked out anew
    // against the other box: half of 40 is 20.
    child->transform()->SetParent(other->transform(), false);
    EXPECT_FLOAT_EQ(child->rect().width, 20.0f);
}

TEST(UiRectTransform, ALocalPositionWrittenToTheTransformBecomesTheAnchoredPosition) {
    testkit::UiScene ui;
    RectTransform* box = ui.Box("Box", 10.0f, 10.0f, 20.0f, 20.0f);
    const Vector2 before = box->anchoredPosition();
    Vector3 local = box->transform()->localPosition();
    // The anchors stay where they are, so a shift of the local position is the same shift of the
    // anchored position; z is written back unchanged.
    box->transform()->SetLocalPosition({local.x + 5.0f, local.y - 3.0f, local.z});
    EXPECT_EQ(box->anchoredPosition(), before + Vector2(5.0f, -3.0f));
    std::array<Vector3, 4> corners;
    box->GetWorldCorners(corners);
    // The box began with its bottom-left corner at (10, 10), hence 10 + 5 and 10 - 3.
    ExpectCorner(corners[0], 15.0f, 7.0f, "moved with the transform");
}

TEST(UiRectTransform, ScreenPointsMapIntoRotatedRectangles) {
    testkit::UiScene ui(400, 400);
    // Centred on the 400 by 400 screen, the bar covers x 150 to 250 and y 190 to 210 before it is
    // turned.
    RectTransform* box = ui.Rect("Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {-50.0f, -10.0f}, {50.0f, 10.0f});
    // A quarter turn about z points the bar's own x axis up the screen. The point 40 above the
    // centre then lies at local (40, 0).
    box->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {200.0f, 240.0f}, nullptr, local));
    EXPECT_NEAR(local.x, 40.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*box, {200.0f, 240.0f}));
    // This point is 40 to the right of the centre, which is 40 along the bar's short axis, beyond
    // its half height of 10.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*box, {240.0f, 200.0f}))
        << "turned upright, the bar is 20 wide";
    // Edge-on to the view: no point of the plane lies under the screen point.
    box->SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // The point is the very centre of the box, so the failure comes from the plane being parallel
    // to the view and not from a miss.
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {200.0f, 200.0f}, nullptr, local));
}

struct ScalerCase {
    const char* name;
    int width;
    int height;
    // 0 follows the width ratio alone and 1 the height ratio alone; values between blend the two.
    float match;
    float scale;

    // GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
    // struct.
    friend void PrintTo(const ScalerCase& c, std::ostream* out) { *out << c.name; }
};

class UiCanvasScaler : public ::testing::TestWithParam<ScalerCase> {};

// Blending logarithms means multiplying powers: (width / 1080)^(1 - match) * (height /
// 1920)^match. For 2048 by 1536 at 0.5 that is the square root of 1.8963 * 0.8, or 1.2317; a plain
// average would give 1.348 and fail.
TEST_P(UiCanvasScaler, MatchesWidthOrHeightInLogSpace) {
    const ScalerCase& c = GetParam();
    testkit::UiScene ui(c.width, c.height);
    auto* scaler = ui.canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = c.match;
    // Handle applies the settings directly, so no frame has to be stepped before the scale is
    // read.
    scaler->Handle();
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f);
    // The rectangle is in canvas units and shrinks as the scale grows. At a scale of 0.8 a 2048
    // pixel screen is 2560 units wide, and multiplying back gives the pixels.
    const Rect r = scaler->rect();
    EXPECT_NEAR(r.width * c.scale, static_cast<float>(c.width), 1e-2f)
        << "the canvas still covers the screen";
    EXPECT_NEAR(r.height * c.scale, static_cast<float>(c.height), 1e-2f);
}

// 1440 x 2560 has the reference's aspect: every match gives 4/3. 2048 x 1536 is wider: width ratio
// 1.8963, height ratio 0.8, geometric mean 1.2317.
INSTANTIATE_TEST_SUITE_P(UiCanvas, UiCanvasScaler,
                         ::testing::Values(ScalerCase{"TallMatchWidth", 1440, 2560, 0.0f, 1.333333f},
                                           ScalerCase{"TallHalfway", 1440, 2560, 0.5f, 1.333333f},
                                           ScalerCase{"TallMatchHeight", 1440, 2560, 1.0f, 1.333333f},
                                           ScalerCase{"WideMatchWidth", 2048, 1536, 0.0f, 1.896296f},
                                           ScalerCase{"WideHalfway", 2048, 1536, 0.5f, 1.231684f},
                                           ScalerCase{"WideMatchHeight", 2048, 1536, 1.0f, 0.8f}),
                         testkit::CaseName());

/// Reads, in its own late step, what the frame in which the screen changed shows.
class ApplyFrameProbe : public Behaviour {
  public:
    Ref<RectTransform> panel;
    Ref<Camera> camera;
    bool resize = false;
    std::array<Vector3, 4> corners{};
    float aspect = 0.0f;
    void Update() override {
        if (!resize) return;
        // Cleared before the change, so one request resizes the screen once and later frames do
        // nothing.
        resize = false;
        Screen::SetResolution(1920, 1080, Screen::fullScreen());
        // Read straight after the call, within the same Update, so values refreshed only at the
        // next frame would fail the test.
        panel->GetWorldCorners(corners);
        aspect = camera->aspect();
    }
};

TEST(UiCanvas, ASizeChangeUpdatesCanvasCornersCameraAspectAndNoticesInTheFrameItApplies) {
    testkit::UiScene ui(1080, 1920);
    auto* scaler = ui.canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    // Matching height gives a scale of 1920 / 1920 = 1 at first, and the panel starts at 1080 by
    // 1920 units.
    scaler->matchWidthOrHeight = 1.0f;
    scaler->Handle();
    RectTransform* panel = ui.Rect("Panel", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* probe = panel->gameObject()->AddComponent<DimensionsProbe>();
    auto* camera = ui.world.Spawn<Camera>("Camera");
    auto* frame = ui.world.Spawn<ApplyFrameProbe>("Probe");
    frame->panel = panel;
    frame->camera = camera;
    // A step with resize still false gives the camera's aspect on the upright screen as a
    // baseline.
    ui.world.Step();
    EXPECT_NEAR(camera->aspect(), 1080.0f / 1920.0f, 1e-6f);

    frame->resize = true;
    ui.world.Step();
    ExpectCorner(frame->corners[0], 0.0f, 0.0f, "bottom-left");
    ExpectCorner(frame->corners[2], 1920.0f, 1080.0f, "the panel covers the new screen at once");
    EXPECT_NEAR(frame->aspect, 1920.0f / 1080.0f, 1e-6f);
    // The screen size and the scale both change, yet the panel hears once: it goes from 1080 by
    // 1920 to about 3413 by 1920 units, with no notice for a state in between.
    EXPECT_EQ(probe->notices, 1);
    EXPECT_NEAR(ui.canvas->scaleFactor(), 1080.0f / 1920.0f, 1e-5f) << "matching height on the turned screen";
    EXPECT_EQ(Screen::width(), 1920) << "the request applies at once (the policy the settings rely on)";
}

TEST(UiCanvasGroup, EffectiveValuesCombineGroupsUpToOneThatIgnoresItsParents) {
    testkit::UiScene ui;
    GameObject* outer = ui.Box("Outer", 0, 0, 10, 10)->gameObject();
    GameObject* middle = ui.Box("Middle", 0, 0, 10, 10, outer)->gameObject();
    // This object has no group of its own; what it gets comes from the objects above it.
    GameObject* inner = ui.Box("Inner", 0, 0, 10, 10, middle)->gameObject();
    auto* a = outer->AddComponent<CanvasGroup>();
    auto* b = middle->AddComponent<CanvasGroup>();
    a->SetAlpha(0.5f);
    b->SetAlpha(0.5f);
    a->SetInteractable(false);
    // Alphas multiply up the chain, 0.5 * 0.5, while a single group that isn't interactable is
    // enough to block interaction.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.25f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(inner));
    // The walk now ends at the middle group, so neither the outer alpha nor its interaction block
    // reaches the inner object.
    b->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.5f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(inner));
    // A disabled group also loses its power to stop the walk. The 0.5 now comes from the outer
    // group, not from the middle one as before.
    b->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.5f) << "a disabled group counts for nothing";
    // Alpha is clamped when it is set, so 3 is stored as 1.
    a->SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(a->alpha(), 1.0f);
}

TEST(QualitySettings, AntiAliasingKeepsTheSampleCountsADisplayOffers) {
    testkit::TestWorld world;
    // A request is lowered to the nearest of 0, 2, 4 and 8: 3 becomes 2 and 16 becomes 8. One
    // sample or a negative count means off.
    const std::vector<std::pair<int, int>> cases{{0, 0}, {1, 0}, {2, 2},  {3, 2},
                                                 {4, 4}, {8, 8}, {16, 8}, {-4, 0}};
    for (const auto& [asked, kept] : cases) {
        QualitySettings::SetAntiAliasing(asked);
        EXPECT_EQ(QualitySettings::antiAliasing(), kept) << asked;
    }
    EXPECT_EQ(QualitySettings::dynamicResolutionScale(), 1.0f);
}

}  // namespace
