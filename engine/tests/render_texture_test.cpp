// Textures and PNG: pixel access, PNG encoding checked by an independent decode, bad PNG data,
// reading back the finished frame, screen capture to a file, sprites.

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/screen.h"
#include "engine/io/file_system.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/png_codec.h"
#include "engine/render/screen_capture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

// Width and height stay 0 when decoding fails, so the size assertions in the tests fail before a
// pixel is indexed.
struct DecodedRgba {
    int width = 0, height = 0;
    bool fileHasAlpha = false;
    std::vector<std::uint8_t> topDown;  // as the file stores its rows
};

// libpng directly, top row first, so a flip in the codec under test cannot cancel itself out.
DecodedRgba DecodeIndependently(const std::vector<std::uint8_t>& bytes) {
    png_image image;
    // libpng's simplified API requires the struct to be zeroed and its version set before the
    // first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    DecodedRgba out;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return out;
    // Must be read before the next line asks for RGBA. From then on the format describes the
    // converted output, which has alpha for any file.
    out.fileHasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // PNG_IMAGE_SIZE depends on the format as well as the dimensions, so it is taken after RGBA is
    // set: 4 bytes a pixel, 24 for a 3 x 2 image.
    out.topDown.resize(PNG_IMAGE_SIZE(image));
    // The null arguments mean no background colour and no colour map, and a stride of 0 means
    // tightly packed rows, which PixelOfFileRow counts on. A failure here, such as damaged pixel
    // data, resets the size to zero.
    if (png_image_finish_read(&image, nullptr, out.topDown.data(), 0, nullptr) == 0)
        out.width = out.height = 0;
    return out;
}

// Does no bounds check, so callers assert the size first. With width 3, row 1 and x 2 start at
// byte (3 + 2) * 4 = 20.
Color32 PixelOfFileRow(const DecodedRgba& d, int fileRow, int x) {
    const std::size_t i = (static_cast<std::size_t>(fileRow) * d.width + x) * 4;
    return {d.topDown[i], d.topDown[i + 1], d.topDown[i + 2], d.topDown[i + 3]};
}

/// 3 x 2, every pixel different, alpha included: row 0 (the bottom) and row 1 are told apart.
Texture2D* Asymmetric(TextureFormat format) {
    Texture2D* t = Texture2D::Create(3, 2, format, false);
    std::vector<Color32> pixels;
    // The last pixel, i = 5, is (200, 100, 35, 155). Alpha falls by 20 each time, so a lost or
    // swapped alpha shows.
    for (int i = 0; i < 6; ++i)
        pixels.emplace_back(static_cast<std::uint8_t>(40 * i), static_cast<std::uint8_t>(250 - 30 * i),
                            static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - 20 * i));
    t->SetPixels32(pixels);
    return t;
}

TEST(Png, EncodeThenDecodeKeepsPixelsWithTheTopRowFirstInTheFile) {
    testkit::TestWorld world;
    Texture2D* texture = Asymmetric(TextureFormat::RGBA32);
    const std::vector<std::uint8_t> png = texture->EncodeToPNG();

    const DecodedRgba file = DecodeIndependently(png);
    ASSERT_EQ(3, file.width);
    ASSERT_EQ(2, file.height);
    EXPECT_TRUE(file.fileHasAlpha);
    for (int x = 0; x < 3; ++x) {
        // Texture rows run from the bottom up, so indices 3..5 are the top row of this 3 x 2
        // image, while a PNG stores that row first.
        EXPECT_EQ(texture->pixels32()[3 + x], PixelOfFileRow(file, 0, x))
            << "file row 0 is the texture's top row";
        EXPECT_EQ(texture->pixels32()[x], PixelOfFileRow(file, 1, x));
    }

    // Starts at 1 x 1 so that a correct size afterwards can come only from LoadImage resizing the
    // texture.
    Texture2D* loaded = Texture2D::Create(1, 1);
    ASSERT_TRUE(loaded->LoadImage(png));
    EXPECT_EQ(3, loaded->width());
    EXPECT_EQ(2, loaded->height());
    EXPECT_EQ(TextureFormat::RGBA32, loaded->format());
    EXPECT_EQ(texture->GetPixels32(), loaded->GetPixels32());
}

TEST(Png, Rgb24TexturesEncodeWithoutAlphaAndLoadBackOpaque) {
    testkit::TestWorld world;
    Texture2D* texture = Asymmetric(TextureFormat::RGB24);
    // Pixel 5 was handed over with alpha 155, so reading 255 shows that the format dropped it when
    // the pixels were set.
    EXPECT_EQ(255, texture->pixels32()[5].a) << "RGB24 keeps alpha at 1";
    const std::vector<std::uint8_t> png = texture->EncodeToPNG();
    EXPECT_FALSE(DecodeIndependently(png).fileHasAlpha);

    Texture2D* loaded = Texture2D::Create(1, 1);
    ASSERT_TRUE(loaded->LoadImage(png));
    // The loaded texture takes its format from whether the file has alpha, not from the texture it
    // is loaded into.
    EXPECT_EQ(TextureFormat::RGB24, loaded->format());
    EXPECT_EQ(texture->GetPixels32(), loaded->GetPixels32());
}

// The frame dump's fast level writes with the full libpng API: the file must still read back, top row
// first, with or without alpha, at a width whose rows are not a multiple of the filter's step.
TEST(Png, FastCompressionGivesTheSamePixelsWithTheTopRowFirst) {
    testkit::TestWorld world;
    constexpr int kWidth = 37, kHeight = 5;
    std::vector<Color32> pixels;
    // There are 185 pixels, so i reaches 184 and alpha falls to 71 without any byte wrapping. Red
    // is raised at each seventh pixel, which does not line up with the width of 37.
    for (int i = 0; i < kWidth * kHeight; ++i)
        pixels.emplace_back(static_cast<std::uint8_t>(i % 7 == 0 ? 200 : 30),
                            static_cast<std::uint8_t>(i / kWidth * 50), static_cast<std::uint8_t>(i),
                            static_cast<std::uint8_t>(255 - i));
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "RGBA" : "RGB");
        const std::vector<std::uint8_t> png =
            PngCodec::Encode(kWidth, kHeight, pixels, alpha, PngCompression::Fast);
        const DecodedRgba file = DecodeIndependently(png);
        ASSERT_EQ(kWidth, file.width);
        ASSERT_EQ(kHeight, file.height);
        EXPECT_EQ(alpha, file.fileHasAlpha);
        // Differences are added up and checked once, so a broken encoder gives one failure per
        // format rather than up to 185.
        int differing = 0;
        for (int row = 0; row < kHeight; ++row) {
            for (int x = 0; x < kWidth; ++x) {
                // Turns the file's row into the source row: file row 0 matches source row 4, which
                // starts at index 148.
                Color32 expected = pixels[static_cast<std::size_t>((kHeight - 1 - row) * kWidth + x)];
                // A file without alpha decodes to 255 in that channel, whatever the source pixel
                // held.
                if (!alpha) expected.a = 255;
                differing += PixelOfFileRow(file, row, x) == expected ? 0 : 1;
            }
        }
        EXPECT_EQ(0, differing);
    }
}

TEST(Png, BadDataIsRefusedWithAnErrorAndLeavesTheTexture) {
    testkit::TestWorld world;
    world.log().ExpectError("PNG");
    world.log().ExpectError("keeps its old pixels");
    Texture2D* good = Texture2D::Create(4, 4);
    std::vector<std::uint8_t> valid = good->EncodeToPNG();
    // Keeps the first half of a good file: it begins as a proper PNG and then stops early.
    std::vector<std::uint8_t> truncated(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2));
    std::vector<std::uint8_t> corrupt = valid;
    // The first 16 bytes are the PNG signature and the first chunk's length and type. They stay
    // intact, so the damage is met past the signature check, unlike in the "not a png" case.
    for (std::size_t i = 16; i < corrupt.size(); ++i) corrupt[i] ^= 0x5a;
    const std::vector<std::uint8_t> notPng = {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g', '!'};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}}, {"not a png", notPng}, {"truncated", truncated}, {"corrupt", corrupt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D* texture = Texture2D::Create(2, 1);
        texture->SetPixel(1, 0, Color::red);
        // Cleared after the texture is set up, so the error counted below belongs to this case's
        // LoadImage.
        world.log().Clear();
        EXPECT_FALSE(texture->LoadImage(c.bytes));
        EXPECT_GE(world.log().Count(LogLevel::Error), 1);
        // Size and pixel together show that a failed load neither resizes nor overwrites the
        // texture.
        EXPECT_EQ(2, texture->width());
        EXPECT_EQ(Color32(255, 0, 0, 255), static_cast<Color32>(texture->GetPixel(1, 0)));
    }
}

TEST(Texture, PixelsClampAtTheEdgesAndWrongCountsAreRefused) {
    testkit::TestWorld world;
    world.log().ExpectError("SetPixels");
    Texture2D* t = Texture2D::Create(2, 2);
    t->SetPixel(1, 1, Color::green);
    EXPECT_EQ(Color::green, t->GetPixel(5, 9)) << "clamped to the top-right pixel";
    // Reads clamp but writes do not: a clamped write would have turned (0, 0) red.
    t->SetPixel(-1, 0, Color::red);  // outside: ignored
    EXPECT_EQ(Color::clear, t->GetPixel(0, 0));
    // Three colours for four pixels are refused as a whole; nothing is partly written, so the
    // green pixel stays. The single error counted below also shows that the write outside the
    // texture logged nothing.
    t->SetPixels(std::vector<Color>(3, Color::blue));
    EXPECT_EQ(Color::green, t->GetPixel(1, 1));
    EXPECT_EQ(1, world.log().Count(LogLevel::Error));

    world.log().ExpectError("made a 1 x 1 texture");
    // Zero, negative and one past the limit. The height of 5 is valid by itself, yet one bad
    // dimension makes the whole texture 1 x 1.
    for (int side : {0, -3, Texture::kMaxSize + 1}) {
        Texture2D* refused = Texture2D::Create(side, 5);
        EXPECT_EQ(1, refused->width());
        EXPECT_EQ(1, refused->height());
    }
}

// Fills the frame by hand instead of rendering. Each pixel stores its own position as (10 x, 10
// y), so a copied colour tells where in the frame it came from.
class TextureFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(8, 4);
        FrameBuffer& screen = FrameBuffer::Screen();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                screen.SetPixel(
                    x, y,
                    Color32(static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 0, 255));
    }
    void TearDown() override { Screen::ResetForTests(); }
    testkit::TestWorld world;
};

TEST_F(TextureFrameTest, ReadPixelsCopiesARectangleFromTheBottomLeftOfTheFrame) {
    Texture2D* t = Texture2D::Create(3, 3);
    // Copies a 2 x 3 block starting at frame pixel (5, 1) to texture column 1, row 0. Texture (1,
    // 0) thus gets (50, 10), and (2, 2) gets frame pixel (6, 3), which is (60, 30). Column 0 is
    // never written.
    t->ReadPixels(Rect(5, 1, 2, 3), 1, 0);
    EXPECT_EQ(Color32(50, 10, 0, 255), t->pixels32()[1]);
    EXPECT_EQ(Color32(60, 30, 0, 255), t->pixels32()[2 * 3 + 2]);
    EXPECT_EQ(Color32(0, 0, 0, 0), t->pixels32()[0]) << "outside the destination rectangle";

    world.log().ExpectError("outside");
    // On an 8 x 4 frame this rectangle overlaps in x 6..7 and y 2..3. That part lands at the
    // texture's origin, and the rest gives one error for the whole call.
    t->ReadPixels(Rect(6, 2, 4, 4), 0, 0);
    EXPECT_EQ(Color32(60, 20, 0, 255), t->pixels32()[0]) << "the part inside is still copied";
    EXPECT_EQ(1, world.log().Count(LogLevel::Error));
}

TEST_F(TextureFrameTest, ScreenCaptureGivesTheFrameAsATextureAndAsAPngFile) {
    Texture2D* shot = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(8, shot->width());
    EXPECT_EQ(4, shot->height());
    // The last index is the top-right pixel, x = 7 and y = 3, since the texture's rows run from
    // the bottom up.
    EXPECT_EQ(Color32(70, 30, 0, 255), shot->pixels32()[3 * 8 + 7]);

    const std::string path = (world.dataFolder() / "frame.png").string();
    ASSERT_TRUE(ScreenCapture::SavePNG(path));
    const std::optional<Bytes> bytes = File::ReadAllBytes(path);
    ASSERT_TRUE(bytes.has_value());
    const DecodedRgba file = DecodeIndependently(*bytes);
    EXPECT_FALSE(file.fileHasAlpha);
    ASSERT_EQ(8, file.width);
    EXPECT_EQ(Color32(70, 30, 0, 255), PixelOfFileRow(file, 0, 7)) << "top row first";
    // The data folder should hold the picture alone, so anything else that saving left there would
    // raise the count.
    EXPECT_EQ(1u, File::ListFiles(world.dataFolder().string()).size()) << "no temporary file left behind";

    world.log().ExpectError("no-such-folder");
    // A missing folder makes the save return false; it is not created on the way.
    EXPECT_FALSE(ScreenCapture::SavePNG((world.dataFolder() / "no-such-folder" / "frame.png").string()));
}

TEST(Texture, SpriteUvsSpanItsRectWithMinimumAtOneAndMaximumAtThree) {
    testkit::TestWorld world;
    Texture2D* atlas = Texture2D::Create(200, 100);
    Sprite* sprite = Sprite::Create(atlas, Rect(50, 25, 100, 50));
    // The rect starts at (50, 25) of 200 x 100, a quarter each way, and ends at (150, 75), three
    // quarters. Corner 1 holds the minimum and corner 3 the maximum.
    EXPECT_EQ(Vector2(0.25f, 0.25f), sprite->uv()[1]);
    EXPECT_EQ(Vector2(0.75f, 0.75f), sprite->uv()[3]);
    EXPECT_EQ(Vector2(50, 25), sprite->pivot()) << "pivot in pixels, centred by default";
    EXPECT_EQ(Vector3(1, 0.5f, 0), sprite->bounds().size()) << "100 pixels per unit";
}

}  // namespace
