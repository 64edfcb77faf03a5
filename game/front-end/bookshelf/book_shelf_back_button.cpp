/*
 * Turns a tap on the button into StartRetract on the book that is its direct parent.
 */
#include "game/front-end/bookshelf/book_shelf_back_button.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/front-end/bookshelf/book_shelf_item.h"
#include "tavik-common/core/Console/d.h"

// Looks one level up and no further, so an extra object between button and book breaks the link
// and ends in the logged error.
void BookShelfBackButton::OnTap(GameTouch&) {
    engine::Transform* parent = transform()->parent();
    BookShelfItem* book = parent != nullptr ? parent->gameObject()->GetComponent<BookShelfItem>() : nullptr;
    if (book == nullptr) {
        D::Error("BookShelf", "Back button without a book on its parent: nothing to close", this);
        return;
    }
    // StartRetract also switches off this button's collider, so the closing book does not take a
    // second tap here.
    book->StartRetract();
}

std::string BookShelfBackButton::GetDriverName() {
    return gameObject()->name;
}

void BookShelfBackButton::RegisterType(engine::TypeBuilder<BookShelfBackButton>& builder) {
    builder.Method("GetDriverName", &BookShelfBackButton::GetDriverName);
}
