/*
 * Keeps a saveable record of where a character stands and turns it back into a teleport on load.
 * Awake makes and fills the record, UpdateSaveData refreshes it from the step or the transform,
 * SaveToJson writes it as it last stood, and LoadFromJson replaces it and hands a face and a
 * rotation to the virtual Teleport. The movement commands have empty bodies here, so a move
 * happens only through an override.
 */
#include "game/characters/base_character_locomotion.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/json_record.h"
#include "game/characters/ai_child_character.h"
#include "game/devtools/debug_settings.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"

void BaseCharacterLocomotion::Awake() {
    loadOrder = LoadOrder::Character;
    _saveData = CharacterSaveData(Id(), GameLogic::SaveData::GetObjectPath(gameObject()),
                                  engine::Vector3::zero, engine::Quaternion::identity);
    UpdateSaveData();
}

void BaseCharacterLocomotion::UpdateSaveData() {
    engine::Vector3 position = transform()->position();
    if (_moving) {
        // Walking from face A to face B saves A in both halves of the step, although currentFace()
        // already answers B in the second. With no start face the transform's own position is
        // kept.
        if (_currentStep.start.face != nullptr) position = _currentStep.start.face->worldPosition;
    } else if (NavFace* face = currentFace(); face != nullptr) {
        position = face->worldPosition;
    }
    _saveData.SetCurrentFacePosition(position);
    _saveData.SetCurrentOrientation(transform()->rotation());
}

std::string BaseCharacterLocomotion::SaveToJson() {
    return engine::ToJson(_saveData);
}

void BaseCharacterLocomotion::LoadFromJson(const std::string& json) {
    // The record read replaces the kept one whole. Text that cannot be read (the reader logs why) must
    // not send the character back to the kept record's face.
    CharacterSaveData loaded;
    engine::JsonReadOptions options;
    options.context = "Character " + gameObject()->name + ": ";
    options.logContext = this;
    if (!engine::FromJson(loaded, json, options)) return;
    _saveData = loaded;

    NavFace* face = nullptr;
    if (engine::Ref<NavService> service = NavService::Instance())
        face = service->GetNavClosestToWorldPoint(_saveData.currentFacePosition());
    // Without a service the face is null, and the record has already been replaced by then. What a
    // null face does is up to the override; CharacterLocomotion ignores it.
    Teleport(face, _saveData.currentOrientation());
}

void BaseCharacterLocomotion::Teleport(NavFace*, engine::Quaternion) {}

void BaseCharacterLocomotion::Teleport(NavFace*, engine::Transform*) {}

void BaseCharacterLocomotion::TeleportToEdge(NavFace*, NavEdge*, engine::Transform*) {}

void BaseCharacterLocomotion::QueuePath(const std::vector<AStarPathfinder::PathStep>&) {}

void BaseCharacterLocomotion::Log(std::string_view, const engine::Object*) const {
    const bool isChild = gameObject() != nullptr && gameObject()->GetComponent<AIChildCharacter>() != nullptr;
    const bool traceOn = isChild ? DebugSettings::CharShowChildDebug() : DebugSettings::CharShowMotherDebug();
    // Both switches are off in every build, so there is nothing to write.
    (void)traceOn;
}
