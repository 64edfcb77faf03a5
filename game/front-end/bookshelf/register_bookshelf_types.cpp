/*
 * Registers the bookshelf's component types under fixed names, in one call.
 */
#include "game/front-end/bookshelf/register_bookshelf_types.h"

#include "game/foundation/services/registration.h"
#include "game/front-end/bookshelf/book_plane_scaler.h"
#include "game/front-end/bookshelf/book_shelf.h"
#include "game/front-end/bookshelf/book_shelf_back_button.h"
#include "game/front-end/bookshelf/book_shelf_button.h"
#include "game/front-end/bookshelf/book_shelf_item.h"
#include "game/front-end/bookshelf/book_shelf_item_body.h"
#include "game/front-end/bookshelf/book_shelf_row.h"
#include "game/front-end/bookshelf/color_fader.h"

// A new bookshelf component needs its header included above and a line here. The string is
// separate from the C++ class name, so renaming a class leaves its registered name as it was.
void RegisterBookshelfTypes() {
    RegisterComponent<ColorFader>("ColorFader");
    RegisterComponent<BookPlaneScaler>("BookPlaneScaler");
    RegisterComponent<BookShelfRow>("BookShelfRow");
    // Unlike the other types here, this one declares no RegisterType of its own; it is a marker
    // without fields.
    RegisterComponent<BookShelfItemBody>("BookShelfItemBody");
    RegisterComponent<BookShelfItem>("BookShelfItem");
    RegisterComponent<BookShelfButton>("BookShelfButton");
    RegisterComponent<BookShelfBackButton>("BookShelfBackButton");
    RegisterComponent<BookShelf>("BookShelf");
}
