/*
 * Stores content twice; the bytes are copied before the move empties it.
 */
#include "engine/assets/text_asset.h"

namespace engine {

void TextAsset::SetContent(std::string content) {
    _bytes.assign(content.begin(), content.end());
    text = std::move(content);
}

}  // namespace engine
