// PNG files: what decodes encodes again and decodes to the same pixels.

#include <span>

#include "engine/render/png_codec.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine;
    const auto image = PngCodec::Decode(std::span(data, size));
    // Refused input is a normal outcome, with nothing further to check.
    if (!image) return 0;
    // Exactly one pixel per position: 3 by 2 needs 6. Non-positive sizes are caught before the
    // casts, which widen both sides ahead of the multiplication.
    if (image->width < 1 || image->height < 1 ||
        image->pixels.size() !=
            static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height))
        fuzz::Violated("a decoded image's size does not match its pixels");
    const auto encoded = PngCodec::Encode(image->width, image->height, image->pixels, true);
    const auto again = PngCodec::Decode(encoded);
    // Violated does not return, so equal pixel counts here keep the index into the second image in
    // range below.
    if (!again || again->width != image->width || again->height != image->height ||
        again->pixels.size() != image->pixels.size())
        fuzz::Violated("a decoded image does not survive encoding");
    for (std::size_t i = 0; i < image->pixels.size(); ++i) {
        const Color32 a = image->pixels[i], b = again->pixels[i];
        // Colour must survive even where alpha is 0, so an encoder that clears hidden colour
        // fails.
        if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) fuzz::Violated("encoding changed a pixel");
    }
    return 0;
}
