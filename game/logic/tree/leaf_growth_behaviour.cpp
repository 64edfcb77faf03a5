/*
 * Poses a leaf for a given growth amount by looking up a link in a chain of target poses and
 * copying its position, scale and rotation to the leaf's transform. The scale can instead be left
 * in DesiredScale for other code to apply. If asked, a line is then redrawn from the chain up to
 * the link that was found.
 */
#include "game/logic/tree/leaf_growth_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/line_renderer.h"
#include "game/logic/tree/pose_chain.h"

namespace GameLogic {

void LeafGrowthBehaviour::SetLevel(float growthAmount) {
    const std::optional<PoseChain::Link> link = PoseChain::Find(targetPositions, growthAmount);
    // When the chain yields no link, the leaf keeps its last pose and the line is not redrawn.
    if (!link) return;
    engine::Transform* leaf = transform();
    leaf->SetPosition(link->position);
    if (useRotateScale)
        DesiredScale = link->localScale;
    else
        leaf->SetLocalScale(link->localScale);
    leaf->SetLocalRotation(link->localRotation);
    // Runs after the leaf has moved, so the position passed on is the new one.
    if (doLineRenderer) DoLineRenderer(leaf->position(), link->index);
}

void LeafGrowthBehaviour::DoLineRenderer(engine::Vector3 currPos, int max) {
    // An object without a line renderer is accepted and simply draws nothing.
    if (engine::LineRenderer* line = GetComponent<engine::LineRenderer>())
        PoseChain::DrawLine(*line, initPos.Get(), targetPositions, max, currPos);
}

void LeafGrowthBehaviour::RegisterType(engine::TypeBuilder<LeafGrowthBehaviour>& builder) {
    builder.Field("targetPositions", &LeafGrowthBehaviour::targetPositions)
        .Field("initPos", &LeafGrowthBehaviour::initPos)
        .Field("doRotation", &LeafGrowthBehaviour::doRotation)
        .Field("doLineRenderer", &LeafGrowthBehaviour::doLineRenderer)
        .Field("DesiredScale", &LeafGrowthBehaviour::DesiredScale)
        .Field("useRotateScale", &LeafGrowthBehaviour::useRotateScale)
        .Method("SetLevel", &LeafGrowthBehaviour::SetLevel, {"growthAmount"})
        .Method("DoLineRenderer", &LeafGrowthBehaviour::DoLineRenderer, {"currPos", "max"});
}

}  // namespace GameLogic
