/*
 * Passes the chosen look to the registered cursor; with none registered, as in portrait, even a
 * valid index changes nothing.
 */
#include "qn-common/Cursor/swap_cursor.h"

#include "qn-common/Cursor/qn_cursor.h"

namespace QNCommon {

void SwapCursor::Swap(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _cursors.size()) return;
    CursorPref* pref = _cursors[static_cast<std::size_t>(index)].Get();
    if (pref == nullptr) return;
    if (engine::Ref<QNCursor> cursor = QNCursor::Instance()) cursor->ReInitialise(pref);
}

}  // namespace QNCommon
