// Drawing the canvases: graphics land on the pixels their rectangles give, with their textures,
// tints, canvas-group alpha and masks, in draw order; labels show the font's real glyphs.

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/font_library.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_line_renderer.h"
#include "engine/ui/vertex_helper.h"
#include "testkit/ui_scene.h"

using namespace engine;

namespace {

// What a pixel holds where nothing is drawn; the tests use it to show that a graphic stops at its
// edge.
const Color32 kBlack(0, 0, 0, 255);
const Color32 kRed(255, 0, 0, 255);

// Starts inside out, with huge minimums and maximums of -1, so the first pixel found replaces all
// four values. The bounds are inclusive, so a width is x1 - x0 + 1.
struct InkBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive
    // Checking x1 is enough, as the first inked pixel raises it to 0 or more.
    bool empty() const { return x1 < 0; }
};

/// The box around every pixel that is not black.
InkBox FindInk(const FrameBuffer& frame) {
    InkBox box;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.GetPixel(x, y).r != 0 || frame.GetPixel(x, y).g != 0 || frame.GetPixel(x, y).b != 0) {
                // Minimums and maximums widen the box in whatever order pixels come, so one pass
                // is enough.
                box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
            }
    return box;
}

TEST(UiDraw, AnImageCoversExactlyThePixelsOfItsRectangle) {
    testkit::UiScene ui;
    ui.ImageAt("Red", 10, 10, 40, 30, Color(1, 0, 0, 1));
    FrameBuffer& frame = ui.Draw();
    // The rectangle is half-open: x 10..50 and y 10..40 fill pixels 10..49 and 10..39. The two red
    // checks are opposite corners, and the black ones lie one pixel past each side.
    EXPECT_EQ(frame.GetPixel(10, 10), kRed);
    EXPECT_EQ(frame.GetPixel(49, 39), kRed);
    EXPECT_EQ(frame.GetPixel(9, 10), kBlack);
    EXPECT_EQ(frame.GetPixel(50, 10), kBlack);
    EXPECT_EQ(frame.GetPixel(10, 40), kBlack);
    EXPECT_EQ(frame.GetPixel(10, 9), kBlack);
}

TEST(UiDraw, CanvasGroupsAndCanvasRenderersFadeWhatIsUnderThem) {
    testkit::UiScene ui;
    GameObject* faded = ui.Box("Faded", 0, 0, 200, 100)->gameObject();
    // Set on the parent, and multiplied into both images below it. "Hidden" hangs from the canvas
    // itself, so only its own renderer fades it.
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    ui.ImageAt("Half", 0, 0, 50, 50, Color(1, 1, 1, 1), faded);
    Image* quarter = ui.ImageAt("Quarter", 100, 0, 50, 50, Color(1, 1, 1, 1), faded);
    quarter->canvasRenderer()->SetAlpha(0.5f);
    Image* hidden = ui.ImageAt("Hidden", 0, 60, 50, 40, Color(1, 1, 1, 1));
    hidden->canvasRenderer()->SetAlpha(0.0f);
    ui.Draw();
    // White over black leaves the alpha as brightness: 255 x 0.5 = 127.5, drawn as 128. The second
    // image has the group's half and its own half, 255 x 0.25 = 63.75, drawn as 64.
    EXPECT_EQ(ui.Pixel(25, 25).r, 128);
    EXPECT_EQ(ui.Pixel(125, 25).r, 64);
    EXPECT_EQ(ui.Pixel(25, 80), kBlack);
}

TEST(UiDraw, SpritesTextureTheirImagesAndLaterGraphicsDrawOverEarlierOnes) {
    testkit::UiScene ui;
    Texture2D* texture = Texture2D::Create(2, 2);
    // Point filtering keeps a hard edge between texels, so exact colours can be compared anywhere
    // inside a quadrant.
    texture->filterMode = FilterMode::Point;
    // Texels go row by row from the bottom: red and green below, blue and white above. Over a 40
    // pixel image each fills 20 x 20.
    texture->SetPixels32(std::vector<Color32>{kRed, Color32(0, 255, 0, 255), Color32(0, 0, 255, 255),
                                              Color32(255, 255, 255, 255)});
    Image* image = ui.ImageAt("Quadrants", 0, 0, 40, 40, Color(1, 1, 1, 1));
    image->sprite = Sprite::Create(texture, Rect(0, 0, 2, 2));
    ui.ImageAt("Cover", 30, 30, 20, 20, Color(1, 1, 0, 1));
    auto* popup = ui.world.Spawn<Canvas>("Popup");
    // The popup lies over the image's red corner, and only the canvases' sorting orders, 1 against
    // 0, settle which one shows at (2, 2).
    popup->sortingOrder = 1;
    ui.ImageAt("Popup Box", 0, 0, 5, 5, Color(1, 0, 1, 1), popup->gameObject());
    ui.canvas->sortingOrder = 0;
    ui.Draw();
    EXPECT_EQ(ui.Pixel(10, 10), kRed) << "texel (0, 0) is the bottom-left";
    EXPECT_EQ(ui.Pixel(30, 10), Color32(0, 255, 0, 255));
    EXPECT_EQ(ui.Pixel(10, 30), Color32(0, 0, 255, 255));
    EXPECT_EQ(ui.Pixel(35, 35), Color32(255, 255, 0, 255)) << "the later sibling is in front";
    EXPECT_EQ(ui.Pixel(2, 2), Color32(255, 0, 255, 255)) << "the canvas sorted higher draws last";
}

TEST(UiDraw, RawImagesShowTheirUvRectangleAndImagesCanKeepTheSpritesAspect) {
    testkit::UiScene ui;
    Texture2D* stripes = Texture2D::Create(2, 1);
    stripes->filterMode = FilterMode::Point;
    stripes->SetPixels32(std::vector<Color32>{kRed, Color32(0, 0, 255, 255)});
    auto* raw = ui.Box("Raw", 0, 0, 40, 40)->gameObject()->AddComponent<RawImage>();
    EXPECT_EQ(raw->texture, nullptr) << "no texture yet: a plain rectangle in its colour";
    raw->texture = stripes;
    // U from 0.5 to 1 is stretched over the whole 40 x 40 box, so opposite corners are both blue
    // and no red is left.
    raw->uvRect = Rect(0.5f, 0.0f, 0.5f, 1.0f);  // the right-hand texel only

    Image* wide = ui.ImageAt("Wide", 100, 0, 60, 60, Color(1, 1, 1, 1));
    wide->sprite = Sprite::Create(stripes, Rect(0, 0, 2, 1));
    wide->preserveAspect = true;  // 2:1 in a square: 60 x 30, centred by the pivot
    ui.Draw();
    EXPECT_EQ(ui.Pixel(5, 5), Color32(0, 0, 255, 255));
    EXPECT_EQ(ui.Pixel(35, 35), Color32(0, 0, 255, 255));
    // The 30 pixel high image sits in a 60 pixel square, leaving 15 empty rows below and above:
    // rows 15..44 are drawn, 14 and 45 are not. Its left half is red and its right half blue.
    EXPECT_EQ(ui.Pixel(110, 14), kBlack);
    EXPECT_EQ(ui.Pixel(110, 15), kRed);
    EXPECT_EQ(ui.Pixel(150, 44), Color32(0, 0, 255, 255));
    EXPECT_EQ(ui.Pixel(150, 45), kBlack);
}

TEST(UiDraw, AMaskClipsWhatIsUnderItAndRaysOutsideItMiss) {
    testkit::UiScene ui;
    GameObject* window = ui.Box("Window", 20, 20, 60, 40)->gameObject();
    window->AddComponent<RectMask2D>();
    // Nested masks intersect. The outer covers x 20..80, y 20..60 and the inner 30..130 both ways,
    // which leaves x 30..80, y 30..60 for the image that spans 10..210.
    GameObject* inner = ui.Box("Inner Window", 10, 10, 100, 100, window)->gameObject();
    inner->AddComponent<RectMask2D>();
    Image* big = ui.ImageAt("Big", -20, -20, 200, 200, Color(1, 0, 0, 1), inner);
    ui.Draw();
    EXPECT_EQ(ui.Pixel(30, 30), kRed);
    EXPECT_EQ(ui.Pixel(79, 59), kRed);
    EXPECT_EQ(ui.Pixel(29, 30), kBlack) << "the inner mask starts 10 in";
    EXPECT_EQ(ui.Pixel(80, 40), kBlack) << "the outer mask ends at 80";
    EXPECT_EQ(ui.Pixel(150, 80), kBlack);

    PointerEventData pointer;
    std::vector<RaycastResult> hits;
    // The point is inside the image's own rectangle, so only the masks can keep the ray from
    // hitting it.
    pointer.position = {150, 80};
    ui.events->RaycastAll(pointer, hits);
    EXPECT_TRUE(hits.empty()) << "drawn nowhere there, hit nowhere there";
    // Takes the image out of every mask above it, so it shows again where both had cut it off.
    big->maskable = false;
    ui.Draw();
    EXPECT_EQ(ui.Pixel(150, 80), kRed);
}

TEST(UiDraw, LabelsShowTheFontsOwnGlyphsWithItsKerning) {
    testkit::UiScene ui(120, 120);
    // The rectangle is x 20..110, y 10..110. Those edges, 20 and 110, are the origin for the
    // placement checks further down.
    Text* label = ui.LabelAt("Letter", 20, 10, 90, 100, "g", 48);
    FrameBuffer& frame = ui.Draw();
    const InkBox ink = FindInk(frame);
    // Stops here if nothing was drawn, since the pixel positions below are taken from the box and
    // an empty one holds 2^30.
    ASSERT_FALSE(ink.empty());

    // The same glyph straight from FreeType, for the default family at the same size.
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    // Takes the path from the font library, so both sides read the same font file whatever the
    // machine has installed.
    ASSERT_EQ(FT_New_Face(library, FontLibrary::ResolveFile(nullptr, FontStyle::Normal).c_str(), 0, &face),
              0);
    // A width of 0 means the same as the height, so this is 48 pixels both ways, like the label.
    FT_Set_Pixel_Sizes(face, 0, 48);
    ASSERT_EQ(FT_Load_Char(face, 'g', FT_LOAD_RENDER), 0);
    // Refers to the face's own glyph slot, so it holds only until the next glyph is loaded or the
    // face is released.
    const FT_Bitmap& glyph = face->glyph->bitmap;
    EXPECT_EQ(ink.x1 - ink.x0 + 1, static_cast<int>(glyph.width));
    EXPECT_EQ(ink.y1 - ink.y0 + 1, static_cast<int>(glyph.rows));
    int differing = 0;
    // Bitmap rows run from the top down while frame rows run upwards, so row 0 is compared with
    // ink.y1. Stepping by pitch and not by width allows for padding at the end of a row.
    for (unsigned row = 0; row < glyph.rows; ++row)
        for (unsigned col = 0; col < glyph.width; ++col) {
            const int coverage = glyph.buffer[row * glyph.pitch + col];
            const int drawn =
                frame.GetPixel(ink.x0 + static_cast<int>(col), ink.y1 - static_cast<int>(row)).r;
            differing += coverage != drawn ? 1 : 0;
        }
    EXPECT_EQ(differing, 0) << "white on black shows the glyph's coverage texel for pixel";
    // Placed from the top-left of the rectangle: the pen starts at its left edge, the first baseline one
    // ascender below its top.
    const int ascender = static_cast<int>(face->size->metrics.ascender / 64);
    EXPECT_EQ(ink.x0, 20 + face->glyph->bitmap_left);
    // Font metrics come in 1/64 pixels, hence the division above. bitmap_top counts up from the
    // baseline to the glyph's top edge, and the box is inclusive, hence the -1. With an ascender
    // of 45 and a bitmap_top of 26 the baseline is at 65 and the top inked row is 90.
    EXPECT_EQ(ink.y1, 110 - ascender + face->glyph->bitmap_top - 1);

    // The face goes first: closing the library releases the faces it still holds, and this call
    // would then work on freed memory.
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    label->text = "A";
    // Each letter is measured alone, then as a pair; without kerning the pair would be as wide as
    // the sum.
    const float a = label->preferredWidth();
    label->text = "V";
    const float v = label->preferredWidth();
    label->text = "AV";
    EXPECT_LT(label->preferredWidth(), a + v) << "the pair moves together as the font's kerning says";
}

// Adds up the red channel only, which for white text on black is the total coverage. It grows with
// stroke weight even where the outline box hardly changes.
int InkSum(const FrameBuffer& frame) {
    int sum = 0;
    for (const Color32& c : frame.color()) sum += c.r;
    return sum;
}

TEST(UiDraw, BoldAndItalicLabelsDrawHeavierAndSlantedGlyphs) {
    testkit::UiScene ui(200, 100);
    Text* label = ui.LabelAt("Styled", 10, 10, 180, 80, "lll", 40);
    const int normal = InkSum(ui.Draw());
    // Reads the frame that the line above has just drawn, so the sum and the box describe the same
    // picture.
    const InkBox upright = FindInk(FrameBuffer::Screen());
    label->fontStyle = FontStyle::Bold;
    // Asks for at least a quarter more ink, enough that small changes in edge smoothing can't pass
    // for bold.
    EXPECT_GT(InkSum(ui.Draw()), normal * 5 / 4) << "thicker strokes";
    // Replaces Bold and does not add to it, so the slanted box is compared with the upright one at
    // the same weight. The straight "l" makes any lean show as extra width.
    label->fontStyle = FontStyle::Italic;
    const InkBox slanted = FindInk(ui.Draw());
    EXPECT_GT(slanted.x1 - slanted.x0, upright.x1 - upright.x0) << "the tops of the strokes lean right";
}

TEST(UiDraw, LongLabelsWrapAtWordsAndAlignInTheirRectangle) {
    testkit::UiScene ui(300, 200);
    Text* label = ui.LabelAt("Title", 0, 0, 300, 200, "Play Now", 40);
    label->alignment = TextAnchor::MiddleCenter;
    label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    const InkBox oneLine = FindInk(ui.Draw());
    EXPECT_EQ(label->lineCount(), 1);
    // The box is measured on ink, and the letters' side bearings differ, so the centre may be up
    // to 2 pixels off 150.
    EXPECT_NEAR((oneLine.x0 + oneLine.x1) / 2.0, 150.0, 2.0) << "centred";

    label->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    label->gameObject()->GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(
        RectTransform::Axis::Horizontal, 120.0f);
    const InkBox wrapped = FindInk(ui.Draw());
    EXPECT_EQ(label->lineCount(), 2);
    // Narrowed around its centre: the rectangle now spans 90 .. 210.
    EXPECT_GE(wrapped.x0, 90);
    EXPECT_LE(wrapped.x1, 210);
    // A second line at size 40 must add more than 30 rows; two lines drawn over each other would
    // fail here.
    EXPECT_GT(wrapped.y1 - wrapped.y0, oneLine.y1 - oneLine.y0 + 30);

    // Too low for the second line: only the first is kept.
    label->gameObject()->GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(
        RectTransform::Axis::Vertical, 60.0f);
    const InkBox truncated = FindInk(ui.Draw());
    EXPECT_EQ(label->lineCount(), 1);
    EXPECT_LT(truncated.y1 - truncated.y0, 60);
}

/// A graphic that fills its own mesh (one triangle with a colour per corner) and names its own texture.
class Wedge : public MaskableGraphic {
  public:
    // Set by the test and handed out through mainTexture, which is how a graphic's texture reaches
    // the drawing code.
    Ref<Texture> texture;
    Texture* mainTexture() const override { return texture.Get(); }
    // Vertices are numbered in the order they are added: 0 bottom-left, 1 bottom-right, 2
    // top-left. Together they cover the half of the rectangle below the diagonal from bottom-right
    // to top-left.
    void OnPopulateMesh(VertexHelper& vh) override {
        const Rect r = rectTransform()->rect();
        vh.AddVert({r.xMin(), r.yMin(), 0}, Color32(255, 0, 0, 255), {0, 0});
        vh.AddVert({r.xMax(), r.yMin(), 0}, Color32(0, 255, 0, 255), {1, 0});
        vh.AddVert({r.xMin(), r.yMax(), 0}, Color32(0, 0, 255, 255), {0, 1});
        vh.AddTriangle(0, 1, 2);
        // The bad triangle comes after a good one on purpose, as refusing it must leave the rest
        // of the mesh drawn.
        vh.AddTriangle(0, 1, 7);  // refused: no such vertex
    }
};

TEST(UiDraw, CustomMeshesRotatedImagesAndLinesTakeTheTrianglePath) {
    testkit::UiScene ui(200, 200);
    // The refusal is logged while drawing, so it is announced before Draw.
    ui.world.log().ExpectError("refused triangle");
    auto* wedge = ui.Box("Wedge", 0, 0, 100, 100)->gameObject()->AddComponent<Wedge>();
    Texture2D* grey = Texture2D::Create(1, 1);
    grey->SetPixels32(std::vector<Color32>{Color32(128, 128, 128, 255)});
    wedge->texture = grey;
    Image* diamond = ui.ImageAt("Diamond", 120, 20, 60, 60, Color(1, 1, 1, 1));
    diamond->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
    auto* line = ui.Box("Line", 100, 150, 100, 40)->gameObject()->AddComponent<UILineRenderer>();
    line->points = {{0.0f, 0.5f}, {1.0f, 0.5f}};
    line->lineThickness = 4.0f;
    line->color = Color(0, 1, 0, 1);
    ui.Draw();

    // Each corner's colour, times the grey of the texture the graphic names.
    const Color32 nearRed = ui.Pixel(2, 2);
    // At pixel (2, 2) red weighs about 0.95, so 255 x 0.95 x 128/255 is about 122. Green weighs
    // only 0.025 there and comes to about 3.
    EXPECT_NEAR(nearRed.r, 122, 6);
    EXPECT_LT(nearRed.g, 8);
    EXPECT_NEAR(ui.Pixel(95, 2).g, 122, 6);
    EXPECT_NEAR(ui.Pixel(2, 95).b, 122, 6);
    EXPECT_EQ(ui.Pixel(60, 60), kBlack) << "beyond the hypotenuse";
    EXPECT_EQ(ui.Pixel(150, 50), Color32(255, 255, 255, 255));
    // Turned by 45 degrees about (150, 50), the square reaches 30 x 1.414 = 42.4 along each axis.
    // (123, 23) is 27 + 27 = 54 away counted along both axes, so it lies outside.
    EXPECT_EQ(ui.Pixel(123, 23), kBlack) << "a corner of the unturned box lies outside the turned one";
    // The points are fractions of the box, so 0.5 of a 40 high box starting at 150 is y 170. A
    // thickness of 4 covers 168..172, and 175 is clear of it.
    EXPECT_EQ(ui.Pixel(150, 170), Color32(0, 255, 0, 255));
    EXPECT_EQ(ui.Pixel(150, 175), kBlack);
}

}  // namespace
