/*
 * On each update, copies the holder's world scale to the character while the character's current
 * face is the holder's.
 */
#include "game/characters/nav_face_character_scaler.h"

#include "engine/core/transform.h"
#include "game/characters/base_character_locomotion.h"
#include "game/world/nav/nav_face_holder.h"

void NavFaceCharacterScaler::Update() {
    BaseCharacterLocomotion* walker = character.Get();
    const NavFaceHolder* holder = navFaceHolder.Get();
    if (walker == nullptr || holder == nullptr) return;
    const NavFace* face = holder->navFace();
    if (face == nullptr || walker->currentFace() != face) return;
    // Only x is read and applied to all three axes: a holder at world scale 0.5 gives the
    // character a local scale of (0.5, 0.5, 0.5).
    walker->transform()->SetLocalScale(engine::Vector3::one * holder->transform()->lossyScale().x);
}

void NavFaceCharacterScaler::RegisterType(engine::TypeBuilder<NavFaceCharacterScaler>& builder) {
    builder.Field("character", &NavFaceCharacterScaler::character)
        .Field("navFaceHolder", &NavFaceCharacterScaler::navFaceHolder);
}
