#include "engine/ui/register_ui_types.h"

#include <string>

#include "engine/reflect/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"

namespace engine {

void RegisterUiTypes() {
    const std::string m(kEngineModule);
    if (TypeRegistry::FindFor<Text>() != nullptr) return;  // already registered since the last reset

    TypeRegistry::RegisterEnum<FontStyle>("engine.FontStyle", m,
                                          {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
    TypeRegistry::RegisterEnum<TextAnchor>("engine.TextAnchor", m,
                                           {{"UpperLeft", 0},
                                            {"UpperCenter", 1},
                                            {"UpperRight", 2},
                                            {"MiddleLeft", 3},
                                            {"MiddleCenter", 4},
                                            {"MiddleRight", 5},
                                            {"LowerLeft", 6},
                                            {"LowerCenter", 7},
                                            {"LowerRight", 8}});
    TypeRegistry::RegisterEnum<TextAlignment>("engine.TextAlignment", m,
                                              {{"Left", 0}, {"Center", 1}, {"Right", 2}});

    TypeRegistry::Register<Text>("engine.Text", m)
        .Base<Behaviour>()
        .Field("font", &Text::font)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("color", &Text::color);
    TypeRegistry::Register<TextMesh>("engine.TextMesh", m)
        .Base<Component>()
        .Field("font", &TextMesh::font)
        .Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("fontStyle", &TextMesh::fontStyle)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("color", &TextMesh::color);
    TypeRegistry::Register<Image>("engine.Image", m)
        .Base<Behaviour>()
        .Field("sprite", &Image::sprite)
        .Field("overrideSprite", &Image::overrideSprite)
        .Field("color", &Image::color)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("raycastTarget", &Image::raycastTarget);
}

}  // namespace engine
