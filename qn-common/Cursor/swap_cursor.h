#pragma once
// SwapCursor: switches the landscape cursor between authored looks (the developer panel's cursor buttons).

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"
#include "qn-common/Cursor/cursor_pref.h"

namespace QNCommon {

class SwapCursor : public engine::Behaviour {
  public:
    /// Gives the cursor look `index`; an index outside the list or an empty entry changes nothing.
    void Swap(std::int32_t index);

    void SetCursors(std::vector<engine::Ref<CursorPref>> cursors) { _cursors = std::move(cursors); }

    static void RegisterType(engine::TypeBuilder<SwapCursor>& builder) {
        builder.Field("_cursors", &SwapCursor::_cursors).Method("Swap", &SwapCursor::Swap, {"index"});
    }

  private:
    std::vector<engine::Ref<CursorPref>> _cursors;
};

}  // namespace QNCommon
