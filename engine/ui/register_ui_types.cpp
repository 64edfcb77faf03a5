/*
 * Fills the type registry with the UI module's enums, records, event types and components, each
 * pairing a dotted name with a C++ type. RegisterUiTypes stops at once if Text is already known;
 * otherwise it registers the values, then the font if needed, then the components, with bases
 * ahead of the types derived from them. Small templates do the repeated work: they create the
 * entry and hand its builder to the type's own RegisterType where one exists. Types without that
 * function, or whose fields are listed here, are described in place.
 */
#include "engine/ui/register_ui_types.h"

#include <string>

#include "engine/reflect/type_registry.h"
#include "engine/render/font.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_line_renderer.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {
namespace {

/// Registers T with its own RegisterType when it has one.
template <class T, class B>
void RegisterComponent(const char* name, const std::string& module) {
    auto builder = TypeRegistry::Register<T>(name, module);
    // The template keyword is required because the builder's type depends on T; without it the
    // compiler would read the angle bracket as a less-than sign.
    builder.template Base<B>();
    // The test runs at compile time, so a T without a matching RegisterType still compiles and is
    // registered with just its name and base. Lookup also finds a RegisterType inherited from a
    // base class, but it counts only if it accepts a builder of T.
    if constexpr (requires(TypeBuilder<T> & b) { T::RegisterType(b); }) T::RegisterType(builder);
}

// Works like RegisterComponent but states no base; used for plain values held inside other types,
// such as the ColorBlock in a Selectable.
template <class T>
void Record(const char* name, const std::string& module) {
    auto builder = TypeRegistry::Register<T>(name, module);
    if constexpr (requires(TypeBuilder<T> & b) { T::RegisterType(b); }) T::RegisterType(builder);
}

// Exposes a single field, the persistent calls. Every UIEvent instantiation is a separate C++
// type, so each argument type needs its own call and its own name.
template <class E>
void UiEvent(const char* name, const std::string& module) {
    TypeRegistry::Register<E>(name, module).Field("persistentCalls", &E::persistentCalls);
}

// Registers the enums first, then the records and events. The numbers are typed by hand next to
// the names and must agree with the C++ enumerators: Clamped is 2 both here and in
// ScrollRect::MovementType. Change both sides together, since stored data uses these numbers.
void RegisterValues(const std::string& m) {
    TypeRegistry::RegisterEnum<FontStyle>("engine.FontStyle", m,
                                          {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
    // The numbers run row by row, three to a row: row * 3 + column. MiddleRight is row 1, column
    // 2, so 1 * 3 + 2 = 5.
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
    // This enum and the next are nested in Text in C++ but registered without the class name,
    // unlike the CanvasScaler enums below. The registered name therefore can't be worked out from
    // the C++ scope.
    TypeRegistry::RegisterEnum<Text::HorizontalWrapMode>("engine.HorizontalWrapMode", m,
                                                         {{"Wrap", 0}, {"Overflow", 1}});
    TypeRegistry::RegisterEnum<Text::VerticalWrapMode>("engine.VerticalWrapMode", m,
                                                       {{"Truncate", 0}, {"Overflow", 1}});
    TypeRegistry::RegisterEnum<CanvasScaler::ScaleMode>(
        "engine.CanvasScaler.ScaleMode", m, {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    TypeRegistry::RegisterEnum<CanvasScaler::ScreenMatchMode>(
        "engine.CanvasScaler.ScreenMatchMode", m, {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    TypeRegistry::RegisterEnum<Selectable::Transition>("engine.Selectable.Transition", m,
                                                       {{"None", 0}, {"ColorTint", 1}});
    TypeRegistry::RegisterEnum<Slider::Direction>(
        "engine.Slider.Direction", m,
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    TypeRegistry::RegisterEnum<ScrollRect::MovementType>(
        "engine.ScrollRect.MovementType", m, {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    TypeRegistry::RegisterEnum<PersistentListenerMode>("engine.PersistentListenerMode", m,
                                                       {{"EventDefined", 0},
                                                        {"Void", 1},
                                                        {"Object", 2},
                                                        {"Int", 3},
                                                        {"Float", 4},
                                                        {"String", 5},
                                                        {"Bool", 6}});
    // The numbers combine two choices: 1 for right and 2 for lower, so LowerRight is 3.
    TypeRegistry::RegisterEnum<GridLayoutGroup::Corner>(
        "engine.GridLayoutGroup.Corner", m,
        {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}});
    TypeRegistry::RegisterEnum<GridLayoutGroup::Axis>("engine.GridLayoutGroup.Axis", m,
                                                      {{"Horizontal", 0}, {"Vertical", 1}});
    TypeRegistry::RegisterEnum<GridLayoutGroup::Constraint>(
        "engine.GridLayoutGroup.Constraint", m,
        {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
    TypeRegistry::RegisterEnum<ContentSizeFitter::FitMode>(
        "engine.ContentSizeFitter.FitMode", m, {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});

    // RectOffset's four fields are listed on the spot, while a record such as ColorBlock below
    // describes its own in RegisterType.
    TypeRegistry::Register<RectOffset>("engine.RectOffset", m)
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    Record<ColorBlock>("engine.ColorBlock", m);
    Record<PersistentCall>("engine.PersistentCall", m);
    Record<Dropdown::OptionData>("engine.Dropdown.OptionData", m);
    UiEvent<UIEvent<>>("engine.UIEvent", m);
    UiEvent<UIEvent<bool>>("engine.UIEvent<bool>", m);
    UiEvent<UIEvent<int>>("engine.UIEvent<int>", m);
    UiEvent<UIEvent<float>>("engine.UIEvent<float>", m);
    // ScrollRect::onValueChanged has this type, with the normalised position as its argument.
    UiEvent<UIEvent<Vector2>>("engine.UIEvent<Vector2>", m);
}

}  // namespace

void RegisterUiTypes() {
    const std::string m(kEngineModule);
    // Text stands for the whole set. It must go on being registered by this function, and not
    // before it by other code, or everything below would be skipped.
    if (TypeRegistry::FindFor<Text>() != nullptr) return;  // already registered since the last reset

    RegisterValues(m);
    // Font has a test of its own, unlike the other types here, so an entry made elsewhere is kept
    // instead of being registered a second time.
    if (Unregistered<Font>())
        TypeRegistry::Register<Font>("engine.Font", m)
            .Base<Object>()
            .Field("fontNames", &Font::fontNames)
            .Field("fontSize", &Font::fontSize);

    // The second template argument is the parent reported to the registry and should be the real
    // C++ base. The list keeps bases first: UIBehaviour, Graphic, MaskableGraphic, then Image or
    // Text. Put a new component after its base.
    RegisterComponent<RectTransform, engine::Component>("engine.RectTransform", m);
    RegisterComponent<CanvasRenderer, engine::Component>("engine.CanvasRenderer", m);
    RegisterComponent<UIBehaviour, Behaviour>("engine.UIBehaviour", m);
    RegisterComponent<Canvas, Behaviour>("engine.Canvas", m);
    RegisterComponent<CanvasGroup, Behaviour>("engine.CanvasGroup", m);
    RegisterComponent<CanvasScaler, UIBehaviour>("engine.CanvasScaler", m);
    RegisterComponent<Graphic, UIBehaviour>("engine.Graphic", m);
    RegisterComponent<MaskableGraphic, Graphic>("engine.MaskableGraphic", m);
    RegisterComponent<Image, MaskableGraphic>("engine.Image", m);
    RegisterComponent<RawImage, MaskableGraphic>("engine.RawImage", m);
    RegisterComponent<Text, MaskableGraphic>("engine.Text", m);
    RegisterComponent<UILineRenderer, MaskableGraphic>("engine.UILineRenderer", m);
    RegisterComponent<RectMask2D, UIBehaviour>("engine.RectMask2D", m);
    RegisterComponent<Selectable, UIBehaviour>("engine.Selectable", m);
    RegisterComponent<Button, Selectable>("engine.Button", m);
    RegisterComponent<Toggle, Selectable>("engine.Toggle", m);
    RegisterComponent<Slider, Selectable>("engine.Slider", m);
    RegisterComponent<Dropdown, Selectable>("engine.Dropdown", m);
    RegisterComponent<ScrollRect, UIBehaviour>("engine.ScrollRect", m);
    RegisterComponent<LayoutGroup, UIBehaviour>("engine.LayoutGroup", m);
    // An intermediate base shared by the horizontal and vertical groups; the grid group below
    // derives straight from LayoutGroup.
    RegisterComponent<HorizontalOrVerticalLayoutGroup, LayoutGroup>("engine.HorizontalOrVerticalLayoutGroup",
                                                                    m);
    RegisterComponent<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("engine.HorizontalLayoutGroup",
                                                                              m);
    RegisterComponent<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("engine.VerticalLayoutGroup", m);
    RegisterComponent<GridLayoutGroup, LayoutGroup>("engine.GridLayoutGroup", m);
    RegisterComponent<LayoutElement, UIBehaviour>("engine.LayoutElement", m);
    RegisterComponent<ContentSizeFitter, UIBehaviour>("engine.ContentSizeFitter", m);
    RegisterComponent<EventSystem, UIBehaviour>("engine.EventSystem", m);

    // TextMesh hangs directly off Component, outside the UIBehaviour and Graphic chain. Its fields
    // are listed here, so a field added to the class needs a line here to be registered.
    TypeRegistry::Register<TextMesh>("engine.TextMesh", m)
        .Base<engine::Component>()
        .Field("font", &TextMesh::font)
        .Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("fontStyle", &TextMesh::fontStyle)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("color", &TextMesh::color);
}

}  // namespace engine
