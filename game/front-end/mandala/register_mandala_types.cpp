/*
 * Registers the mandala's types under string names, so that scene data and the mandala file can
 * refer to them. One function makes the calls: a record passes a callback that pairs field names
 * with member pointers, an enum passes just its name, and a component passes its name with or
 * without such a callback. It starts with what gets saved, the points, the lines made of them and
 * the dictionary that holds the lines. The figure's layouts, its components and finally the
 * controller follow.
 */
#include "game/front-end/mandala/register_mandala_types.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/foundation/services/registration.h"
#include "game/front-end/mandala/mandala_controller.h"
#include "game/front-end/mandala/mandala_follower.h"
#include "game/front-end/mandala/mandala_layout.h"
#include "game/front-end/mandala/mandala_pen.h"
#include "game/front-end/mandala/mandala_symbol.h"
#include "game/logic/bookmark.h"
#include "tavik-common/core/General/serializable_dictionary_registration.h"
#include "tavik-common/core/register_tavik_core_types.h"

// Parts are registered ahead of what is built from them: MandalaInputPoint before
// MandalaInputHistory, and PointDefinition, ThreeDeeParams and FourDeeParams before MandalaLayout.
// Keep that order when adding a type. The string is the registered name and the pointer is the C++
// member, so a member can be renamed freely, while changing a string changes the name that data
// has to use.
void RegisterMandalaTypes() {
    // The mandala file: the saved collection and its records, members in file order.
    RegisterRecord<MandalaInputPoint>("MandalaInputPoint", [](auto& t) {
        t.Field("inputPosition", &MandalaInputPoint::inputPosition)
            .Field("normalisedPosition", &MandalaInputPoint::normalisedPosition)
            .Field("lineLength", &MandalaInputPoint::lineLength)
            .Field("polarAngle", &MandalaInputPoint::polarAngle)
            .Field("polarDistance", &MandalaInputPoint::polarDistance);
    });
    // A saved line is its creation time plus its points in drawing order, so a field added to the
    // point record above becomes part of every saved line as well.
    RegisterRecord<MandalaInputHistory>("MandalaInputHistory", [](auto& t) {
        t.Field("creationTimestamp", &MandalaInputHistory::creationTimestamp)
            .Field("points", &MandalaInputHistory::points);
    });
    // The collection is an instance of the shared library's dictionary template, so it goes
    // through that library's helper. The generic definition is named with kCoreModule, while this
    // instance over the game's own records is given kGameModule.
    TavikCommon::RegisterSerializableDictionaryClosure<MandalaController::SavedMandalas>(
        TavikCommon::SerializableDictionaryDefinition("TavikCommon.SerializableDictionary",
                                                      TavikCommon::kCoreModule),
        kGameModule);

    // The figure.
    RegisterEnum<MandalaFollowerLayout::DistanceSource>("MandalaFollowerLayout.DistanceSource");
    RegisterEnum<MandalaFollowerLayout::AngleSource>("MandalaFollowerLayout.AngleSource");
    RegisterRecord<MandalaFollowerLayout>("MandalaFollowerLayout", [](auto& t) {
        t.Field("distanceSource", &MandalaFollowerLayout::distanceSource)
            .Field("distanceRatio", &MandalaFollowerLayout::distanceRatio)
            .Field("distanceOffset", &MandalaFollowerLayout::distanceOffset)
            .Field("constrainDistanceByHex", &MandalaFollowerLayout::constrainDistanceByHex)
            .Field("angleSource", &MandalaFollowerLayout::angleSource)
            .Field("angleRatio", &MandalaFollowerLayout::angleRatio)
            .Field("angleOffset", &MandalaFollowerLayout::angleOffset)
            .Field("degreeOfSymmetry", &MandalaFollowerLayout::degreeOfSymmetry)
            .Field("alternateDirections", &MandalaFollowerLayout::alternateDirections)
            .Field("createMirror", &MandalaFollowerLayout::createMirror)
            .Field("followerId", &MandalaFollowerLayout::followerId);
    });
    RegisterEnum<MandalaPenLayout::HideTiming>("MandalaPenLayout.HideTiming");
    RegisterRecord<MandalaPenLayout>("MandalaPenLayout", [](auto& t) {
        t.Field("showLine", &MandalaPenLayout::showLine)
            .Field("showTouchAttractPulse", &MandalaPenLayout::showTouchAttractPulse)
            .Field("showEntireLineHistory", &MandalaPenLayout::showEntireLineHistory)
            .Field("lineWidthMultiplier", &MandalaPenLayout::lineWidthMultiplier)
            .Field("hideStar", &MandalaPenLayout::hideStar)
            .Field("hideLine", &MandalaPenLayout::hideLine)
            .Field("inputToLineStride", &MandalaPenLayout::inputToLineStride)
            .Field("starScale", &MandalaPenLayout::starScale)
            .Field("starCompleteScale", &MandalaPenLayout::starCompleteScale);
    });
    RegisterEnum<MandalaLayout::ThreeDeeShapeType>("MandalaLayout.ThreeDeeShapeType");
    RegisterEnum<MandalaLayout::ThreeDeeProjectionMode>("MandalaLayout.ThreeDeeProjectionMode");
    RegisterEnum<MandalaLayout::FourDeeAnimationMode>("MandalaLayout.FourDeeAnimationMode");
    // The registered name of a nested type joins the two parts with a dot,
    // "MandalaLayout.PointDefinition", where C++ writes `::`.
    RegisterRecord<MandalaLayout::PointDefinition>("MandalaLayout.PointDefinition", [](auto& t) {
        t.Field("prefabToSpawn", &MandalaLayout::PointDefinition::prefabToSpawn)
            .Field("follower", &MandalaLayout::PointDefinition::follower)
            .Field("pen", &MandalaLayout::PointDefinition::pen);
    });
    RegisterRecord<MandalaLayout::ThreeDeeParams>("MandalaLayout.ThreeDeeParams", [](auto& t) {
        using P = MandalaLayout::ThreeDeeParams;
        // The alias P only shortens the member pointers; the registered field names do not depend
        // on it.
        t.Field("enabled", &P::enabled)
            .Field("shapeType", &P::shapeType)
            .Field("sphereRadiusFactor", &P::sphereRadiusFactor)
            .Field("donutInternalRadiusFactor", &P::donutInternalRadiusFactor)
            .Field("diaboloSeparation", &P::diaboloSeparation)
            .Field("diaboloLengthFactor", &P::diaboloLengthFactor)
            .Field("projectionMode", &P::projectionMode)
            .Field("useBackProjection", &P::useBackProjection)
            .Field("sinusoidWavelength", &P::sinusoidWavelength);
    });
    RegisterRecord<MandalaLayout::FourDeeParams>("MandalaLayout.FourDeeParams", [](auto& t) {
        using P = MandalaLayout::FourDeeParams;
        t.Field("enabled", &P::enabled)
            .Field("animationMode", &P::animationMode)
            .Field("animationPeriod", &P::animationPeriod)
            .Field("lengthWavelength", &P::lengthWavelength)
            .Field("kaleidoscopeAnimationCurve", &P::kaleidoscopeAnimationCurve)
            .Field("kaleidoscopeAnimationCurveDuration", &P::kaleidoscopeAnimationCurveDuration)
            .Field("trailFrequencyFactor", &P::trailFrequencyFactor);
    });
    // MandalaLayout is the one component here that passes a field callback. Its three members
    // gather the nested records registered above, so this call has to stay below them.
    RegisterComponent<MandalaLayout>("MandalaLayout", [](auto& t) {
        t.Field("points", &MandalaLayout::points)
            .Field("threeDeeParams", &MandalaLayout::threeDeeParams)
            .Field("fourDeeParams", &MandalaLayout::fourDeeParams);
    });
    // This call gives a name and lists no fields, as do those for the pen, the symbol and the
    // controller.
    RegisterComponent<MandalaFollower>("MandalaFollower");
    RegisterEnum<MandalaPen::Status>("MandalaPen.Status");
    RegisterComponent<MandalaPen>("MandalaPen");
    RegisterEnum<MandalaSymbol::SymbolType>("MandalaSymbol.SymbolType");
    RegisterComponent<MandalaSymbol>("MandalaSymbol");

    // The controller's enums carry its name as a prefix, so a plain word such as "Usage" cannot
    // collide with an enum of another class.
    RegisterEnum<MandalaController::Usage>("MandalaController.Usage");
    RegisterEnum<MandalaController::LoopMode>("MandalaController.LoopMode");
    RegisterEnum<MandalaController::HistoryGenerator>("MandalaController.HistoryGenerator");
    RegisterComponent<MandalaController>("MandalaController");
}
