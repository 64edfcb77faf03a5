/*
 * Routes each drag on the shelf to one row, and darkens and blocks the shelf behind an open book.
 * Start gathers the rows and prepares the dark plane. TouchBegan just stores the touch, the first
 * TouchMoved picks the row, and that row keeps the drag until TouchEnded lets it go. Books reach
 * the shelf through its static instance: they ask which book is nearest the centre, then report
 * opening and closing, which restarts the plane's ColorFader and switches its collider.
 */
#include "game/front-end/bookshelf/book_shelf.h"

#include <cmath>
#include <limits>

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/input/touch_blocker.h"
#include "game/foundation/services/interface_collector_service.h"
#include "game/front-end/bookshelf/book_shelf_item.h"
#include "game/front-end/bookshelf/book_shelf_row.h"
#include "game/front-end/bookshelf/color_fader.h"
#include "game/logic/bookmark.h"
#include "tavik-common/core/Console/d.h"

using engine::Vector2;
using engine::Vector3;

// Books and play buttons find the shelf through this static reference instead of a field of their
// own. A second shelf that wakes later replaces the first.
void BookShelf::Awake() {
    _instance = engine::Ref<BookShelf>(this);
}

void BookShelf::Start() {
    std::vector<BookShelfRow*> rows;
    gameObject()->GetComponentsInChildren(rows);
    // The vertical row is kept out of the list so that it cannot win the nearest-row search
    // against the rows it is the alternative to. Clearing first keeps a repeated Start from
    // doubling the entries.
    _rows.clear();
    for (BookShelfRow* row : rows)
        if (row != verticalRow.Get()) _rows.emplace_back(row);
    if (!verticalRow)
        D::Error("BookShelf", "No vertical row given: drags off the middle row go nowhere", this);
    if (engine::GameObject* fade = blackFade.Get()) {
        const Vector3 local = fade->transform()->localPosition();
        // A closed book rests at local z 0 and an open one moves to -5 (BookShelfItem::kOpenZ).
        // Where the parents' spaces agree, a plane at -2 covers the closed books and leaves the
        // open one in front.
        fade->transform()->SetLocalPosition({local.x, local.y, -2.0f});
        EnsureBlockerTakesTouches();
    } else {
        D::Error("BookShelf", "No dark fade given: an open book neither darkens nor blocks the shelf", this);
    }
}

// Needs blackFade to be set, since it is dereferenced unchecked; Start calls it inside that check.
// A blocker already on the object ends the method early, so it is neither added nor registered
// twice.
void BookShelf::EnsureBlockerTakesTouches() {
    engine::GameObject* fade = blackFade.Get();
    if (fade->GetComponent<TouchBlocker>() != nullptr) return;
    auto* blocker = fade->AddComponent<TouchBlocker>();
    if (const engine::Ref<InterfaceCollectorService> collector = InterfaceCollectorService::Instance())
        collector->RegisterInterface<ITouchDriver>(blocker);
}

// No row is chosen yet because a touch that has just begun has no direction. The copy is kept so
// that the chosen row can later start from this point.
void BookShelf::TouchBegan(GameTouch& touch) {
    _startTouch = touch;
    _touchAssigned = false;
}

void BookShelf::TouchMoved(GameTouch& touch) {
    // The choice is made once per drag. Without the flag, a finger curving from sideways to
    // upwards would switch rows halfway through.
    if (!_touchAssigned) {
        const Vector2 direction = touch.deltaPosition.normalized();
        BookShelfRow* centreRow = GetClosestRow(static_cast<float>(engine::Screen::height()) * 0.5f);
        BookShelfRow* touchRow = GetClosestRow(touch.position.y);
        // With the threshold at 0.5, a drag counts as sideways when it lies within 60 degrees of
        // the horizontal. A movement of (3, 4) normalises to x 0.6 and may slide a row; (1, 3)
        // gives about 0.32 and goes to the vertical row. Without rows or a camera both searches
        // return the vertical row, so the comparison still ends there.
        BookShelfRow* row = std::abs(direction.x) > kSidewaysThreshold && touchRow == centreRow
                                ? touchRow
                                : verticalRow.Get();
        _currentRow = engine::Ref<BookShelfRow>(row);
        // The row gets the touch as it was at the start of the drag, so the distance covered
        // before the choice is not lost. The current touch stands in if no start was recorded.
        if (row != nullptr) row->TouchBegan(_startTouch ? *_startTouch : touch);
        // Set even when there is no row, so the rest of such a drag is ignored instead of being
        // tried again on every move.
        _touchAssigned = true;
    }
    if (BookShelfRow* row = _currentRow.Get()) row->TouchMoved(touch);
}

// The row is told first, while the reference still holds it, so that it can begin its snap. A drag
// that ended without a move has no row, and nothing snaps. Clearing all three fields makes the
// next drag choose afresh.
void BookShelf::TouchEnded(GameTouch& touch) {
    if (BookShelfRow* row = _currentRow.Get()) row->TouchEnded(touch);
    _touchAssigned = false;
    _currentRow = {};
    _startTouch.reset();
}

// Compares heights in screen pixels, so yPosition must be measured from the same screen edge as
// the camera's WorldToScreenPoint. With rows at 200 and 500 and a touch at 400, the distances are
// 200 and 100 and the second row wins. On a tie the earlier row in the list stays.
BookShelfRow* BookShelf::GetClosestRow(float yPosition) const {
    const engine::Camera* camera = engine::Camera::main();
    BookShelfRow* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    if (camera != nullptr) {
        for (const engine::Ref<BookShelfRow>& entry : _rows) {
            BookShelfRow* row = entry.Get();
            if (row == nullptr) continue;
            const float distance =
                std::abs(camera->WorldToScreenPoint(row->transform()->position()).y - yPosition);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = row;
            }
        }
    }
    return best != nullptr ? best : verticalRow.Get();
}

// Searches the shelf's children anew on each call, so books added after Start count too. Books
// consult it on a tap to decide whether they may open.
BookShelfItem* BookShelf::GetClosestBookToCentre() const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        D::Error("BookShelf", "No main camera: no book is nearest the centre", this);
        return nullptr;
    }
    const Vector2 centre{static_cast<float>(engine::Screen::width()) * 0.5f,
                         static_cast<float>(engine::Screen::height()) * 0.5f};
    std::vector<BookShelfItem*> books;
    gameObject()->GetComponentsInChildren(books);
    BookShelfItem* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (BookShelfItem* book : books) {
        const Vector3 screen = camera->WorldToScreenPoint(book->transform()->position());
        // Depth is dropped, so a book's distance from the camera does not count by itself. The
        // squared length is enough because the distances are merely compared with each other.
        const float distance = (Vector2(screen.x, screen.y) - centre).sqrMagnitude();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = book;
        }
    }
    return best;
}

// Fades the plane from clear to black over the same bookTransitionTime that the book copies for
// its growth, so the two run in step. Without a plane or a fader the book still opens, just
// without darkening.
void BookShelf::BookExpanded(BookShelfItem*) {
    engine::GameObject* fade = blackFade.Get();
    ColorFader* fader = fade != nullptr ? fade->GetComponent<ColorFader>() : nullptr;
    if (fader == nullptr) return;
    fader->from = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    fader->to = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    fader->fadeTime = bookTransitionTime;
    fader->StartFade();
}

// The reverse of BookExpanded: black to clear. The collider is left alone here, because the book
// releases it through ActivateBlocker once its closing animation is over.
void BookShelf::BookRetracted(BookShelfItem*) {
    engine::GameObject* fade = blackFade.Get();
    ColorFader* fader = fade != nullptr ? fade->GetComponent<ColorFader>() : nullptr;
    if (fader == nullptr) return;
    fader->from = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    fader->to = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    fader->fadeTime = bookTransitionTime;
    fader->StartFade();
}

// Switches the collider alone and leaves the object active, so the plane can go on fading. A book
// turns it on as it starts to open and off when it has finished closing, which keeps the shelf
// blocked through both animations.
void BookShelf::ActivateBlocker(bool activate) {
    engine::GameObject* fade = blackFade.Get();
    if (fade == nullptr) return;
    if (auto* collider = fade->GetComponent<engine::BoxCollider>()) collider->SetEnabled(activate);
}

std::string BookShelf::GetDriverName() {
    return gameObject()->name;
}

// The strings are the names the members are registered under; renaming a member in C++ does not
// change them. The touch bookkeeping is left out because it is run-time state.
void BookShelf::RegisterType(engine::TypeBuilder<BookShelf>& builder) {
    builder.Field("verticalRow", &BookShelf::verticalRow)
        .Field("blackFade", &BookShelf::blackFade)
        .Field("bookTransitionTime", &BookShelf::bookTransitionTime)
        .Field("fadeOutBookmark", &BookShelf::fadeOutBookmark)
        .Method("BookExpanded", &BookShelf::BookExpanded, {"book"})
        .Method("BookRetracted", &BookShelf::BookRetracted, {"book"})
        .Method("ActivateBlocker", &BookShelf::ActivateBlocker, {"activate"})
        .Method("GetDriverName", &BookShelf::GetDriverName);
}
