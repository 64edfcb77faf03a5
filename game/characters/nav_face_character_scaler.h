#pragma once
// NavFaceCharacterScaler: scales a character to match a scaled face holder while it stands on the
// holder's face, so a character on a shrunken or grown platform shrinks or grows with it. Off that face
// the last scale stays. A missing character or holder does nothing.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

class BaseCharacterLocomotion;
class NavFaceHolder;

class NavFaceCharacterScaler : public engine::Behaviour {
  public:
    engine::Ref<BaseCharacterLocomotion> character;
    engine::Ref<NavFaceHolder> navFaceHolder;

    void Update() override;

    static void RegisterType(engine::TypeBuilder<NavFaceCharacterScaler>& builder);
};
