/*
 * Start shows the first transform, and Update watches the mover's displacement for later swaps.
 * The _swapped flag turns the level test into one event per pass, and SetCurrentTransform both
 * records the index and places the transforms.
 */
#include "game/mechanisms/objects/transform_swapper.h"

#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mover.h"

void TransformSwapper::Start() {
    if (!transforms.empty()) SetCurrentTransform(0);
}

void TransformSwapper::SetCurrentTransform(int index) {
    _lastIndex = index;
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        // An empty slot is skipped but keeps its number, so the parking places of the others do
        // not shift.
        if (!transforms[i]) continue;
        const bool shown = static_cast<int>(i) == index;
        // The factor i + 1 keeps slot 0 away from the origin; by default slot 1 parks at (40, 0,
        // 40).
        transforms[i]->SetLocalPosition(shown ? onPosition : offPosition * static_cast<float>(i + 1));
    }
}

void TransformSwapper::Update() {
    if (!mover) return;
    if (mover->motionInfo.CurrentDisplacement <= kActiveDisplacement) {
        _swapped = false;
        return;
    }
    if (_swapped) return;
    _swapped = true;
    const int count = static_cast<int>(transforms.size());
    // Only with a second transform can a draw differ from the last one; otherwise it would never end.
    if (count < 2) return;
    // Starting from the last index makes the loop draw at least once.
    int index = _lastIndex;
    while (index == _lastIndex) index = engine::Random::Range(0, count);
    SetCurrentTransform(index);
}

void TransformSwapper::RegisterType(engine::TypeBuilder<TransformSwapper>& builder) {
    builder.Field("mover", &TransformSwapper::mover)
        .Field("transforms", &TransformSwapper::transforms)
        .Field("onPosition", &TransformSwapper::onPosition)
        .Field("offPosition", &TransformSwapper::offPosition)
        .Field("arrangeTransformsButton", &TransformSwapper::arrangeTransformsButton);
}
