#pragma once
// Markers for the editor: draw a sprite or texture field with a preview of the image. Place them on a
// field with TypeBuilder::FieldAttribute<T>().

namespace TavikCommon {

struct SpritePreviewAttribute {};
struct Texture2DPreviewAttribute {};

}  // namespace TavikCommon
