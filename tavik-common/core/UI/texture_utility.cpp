/*
 * Fills a pixel array in memory by testing each pixel's corner against the circle, then hands the
 * whole array to the texture and uploads it.
 */
#include "tavik-common/core/UI/texture_utility.h"

#include <vector>

#include "engine/render/texture_2d.h"

namespace TavikCommon {

engine::Texture2D* TextureUtility::CreateCircleTexture(int textureWidth, engine::Color32 color) {
    engine::Texture2D* texture =
        engine::Texture2D::Create(textureWidth, textureWidth, engine::TextureFormat::RGBA32);
    if (texture == nullptr) return nullptr;
    const int w = texture->width();
    const float h = static_cast<float>(w) * 0.5f;
    const engine::Color32 clear(0, 0, 0, 0);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(w), clear);
    for (int b = 0; b < w; ++b) {
        const float dy = h - static_cast<float>(b);
        for (int c = 0; c < w; ++c) {
            const float dx = h - static_cast<float>(c);
            // The strict test leaves the rim clear: for w = 4, h = 2, corner (1, 1) gives 1 + 1 <
            // 4 and is filled, but (2, 0) gives 4.
            if (h * h > dy * dy + dx * dx) pixels[static_cast<std::size_t>(b * w + c)] = color;
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

}  // namespace TavikCommon
