#pragma once
// A scene for walking characters: the navigation scene (looking straight down unless told otherwise),
// the character animator controller, and builders for walking locomotions, rows of flat faces and
// hand-made paths along them. The navigation service caches the scene's characters and doors when the
// first face registers, so a test makes its walkers (and doors) first, then its faces, then relinks.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/characters/register_characters_types.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/logic/register_logic_types.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "testkit/game/character_animator_fixture.h"
#include "testkit/game/nav_test_scene.h"

namespace walktest {

using engine::Quaternion;
using engine::Vector3;
using Path = std::vector<AStarPathfinder::PathStep>;

struct WalkScene : navtest::NavScene {
    testkit::CharacterAnimatorFixture anims;

    explicit WalkScene(Quaternion view = navtest::TopView()) : NavScene(view) {
        RegisterLogicTypes();
        RegisterCharactersTypes();
    }

    /// A walking locomotion at the pose (its start step stands it on the nearest face), crossing every
    /// link type; with an animator on a child object running the character controller when asked.
    SubtractedCharacterLocomotion* MakeWalker(const std::string& name, Vector3 position,
                                              bool withAnimator = false,
                                              Quaternion rotation = Quaternion::identity) {
        engine::GameObject* object = world.Create(name);
        object->transform()->SetPositionAndRotation(position, rotation);
        auto* walker = object->AddComponent<SubtractedCharacterLocomotion>();
        walker->navPermissions = 15;
        if (withAnimator)
            walker->characterAnimator =
                engine::Ref<engine::Animator>(anims.SpawnAnimator(world, name + " Body", object));
        return walker;
    }

    /// `count` flat faces from `first`, `spacing` apart.
    std::vector<NavFace*> Row(int count, Vector3 first = {}, Vector3 spacing = {1, 0, 0}) {
        std::vector<NavFace*> row;
        for (int i = 0; i < count; ++i) row.push_back(Flat(first + spacing * static_cast<float>(i)));
        return row;
    }

    /// The step from a to b: a's edge facing b and b's edge facing a (linked when the two meet on screen).
    static AStarPathfinder::PathStep Between(const NavFace* a, const NavFace* b) {
        const Vector3 towards = (b->worldPosition - a->worldPosition).normalized();
        return {a->GetEdgeClosestToDirection(towards), b->GetEdgeClosestToDirection(-towards)};
    }

    /// The steps through the faces in order.
    static Path Along(std::initializer_list<const NavFace*> faces) {
        Path path;
        const NavFace* previous = nullptr;
        for (const NavFace* face : faces) {
            if (previous != nullptr) path.push_back(Between(previous, face));
            previous = face;
        }
        return path;
    }
    static Path Along(const std::vector<NavFace*>& faces) {
        Path path;
        for (std::size_t i = 1; i < faces.size(); ++i) path.push_back(Between(faces[i - 1], faces[i]));
        return path;
    }
};

}  // namespace walktest
