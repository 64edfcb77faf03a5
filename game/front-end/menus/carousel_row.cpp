/*
 * Makes the row's three fields known to the type builder under their own member names; nothing
 * here reads them.
 */
#include "game/front-end/menus/carousel_row.h"

#include "engine/physics/box_collider.h"
#include "engine/reflect/type_builder.h"

void CarouselRow::RegisterType(engine::TypeBuilder<CarouselRow>& builder) {
    builder.Field("carouselColumn", &CarouselRow::carouselColumn)
        .Field("boxCollider", &CarouselRow::boxCollider)
        .Field("snapAngle", &CarouselRow::snapAngle);
}
