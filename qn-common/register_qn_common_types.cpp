#include "qn-common/register_qn_common_types.h"

#include "engine/assets/scriptable_object.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "qn-common/Cursor/cursor_pref.h"
#include "qn-common/Cursor/cursor_renderer.h"
#include "qn-common/Cursor/cursor_ui.h"
#include "qn-common/Cursor/qn_cursor.h"
#include "qn-common/Cursor/swap_cursor.h"

namespace QNCommon {

namespace {

template <class T>
bool Unregistered() {
    return engine::TypeRegistry::FindFor<T>() == nullptr;
}

}  // namespace

void RegisterQNCommonTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    if (Unregistered<CursorPref>())
        TypeRegistry::Register<CursorPref>("QNCommon.CursorPref", kQNCommonModule)
            .Base<engine::ScriptableObject>()
            .Field("cursorImage", &CursorPref::cursorImage)
            .Field("dropShadowImage", &CursorPref::dropShadowImage)
            .Field("sdfImage", &CursorPref::sdfImage)
            .Field("cursorColourEnabled", &CursorPref::cursorColourEnabled)
            .Field("dropShadowColourEnabled", &CursorPref::dropShadowColourEnabled)
            .Field("fillSpeed", &CursorPref::fillSpeed)
            .Field("scaleSpeed", &CursorPref::scaleSpeed)
            .Field("minFill", &CursorPref::minFill)
            .Field("maxFill", &CursorPref::maxFill)
            .Field("minSize", &CursorPref::minSize)
            .Field("maxSize", &CursorPref::maxSize)
            .Field("clickedSize", &CursorPref::clickedSize)
            .Field("clickedSizeInputDisabled", &CursorPref::clickedSizeInputDisabled);
    if (Unregistered<CursorCanvas>())
        TypeRegistry::Register<CursorCanvas>("QNCommon.CursorCanvas", kQNCommonModule).Base<Behaviour>();
    if (Unregistered<CursorRect>())
        TypeRegistry::Register<CursorRect>("QNCommon.CursorRect", kQNCommonModule)
            .Base<Behaviour>()
            .Field("anchoredPosition", &CursorRect::anchoredPosition)
            .Field("sizeDelta", &CursorRect::sizeDelta);
    if (Unregistered<CursorRawImage>())
        TypeRegistry::Register<CursorRawImage>("QNCommon.CursorRawImage", kQNCommonModule)
            .Base<Behaviour>()
            .Field("texture", &CursorRawImage::texture)
            .Field("color", &CursorRawImage::color)
            .Field("material", &CursorRawImage::material);
    if (Unregistered<CursorRenderer>()) {
        auto builder = TypeRegistry::Register<CursorRenderer>("QNCommon.CursorRenderer", kQNCommonModule);
        builder.Base<Behaviour>();
        CursorRenderer::RegisterType(builder);
    }
    if (Unregistered<QNCursor>()) {
        auto builder = TypeRegistry::Register<QNCursor>("QNCommon.QNCursor", kQNCommonModule);
        builder.Base<Behaviour>();
        QNCursor::RegisterType(builder);
    }
    if (Unregistered<SwapCursor>()) {
        auto builder = TypeRegistry::Register<SwapCursor>("QNCommon.SwapCursor", kQNCommonModule);
        builder.Base<Behaviour>();
        SwapCursor::RegisterType(builder);
    }
}

}  // namespace QNCommon
