/*
 * Keeps the developer switches as integer preferences, with a getter and a setter for each. Most
 * getters go through IsOn and the switch setters through Write, so the meaning of the stored
 * number is decided in those two helpers. Nothing is cached, so a getter that reads its key sees
 * the latest write. The selected language bypasses the helpers, because it stores an enumerator's
 * number rather than on or off.
 */
#include "game/devtools/debug_settings.h"

#include <cstdint>

#include "engine/io/player_prefs.h"

namespace {

// A key that was never written reads as 0 and so as off. Any other number counts as on, including
// values such as 2 or -1 that Write does not produce.
bool IsOn(std::string_view key) {
    return engine::PlayerPrefs::GetInt(key, 0) != 0;
}

// Turning a switch off stores a 0 instead of removing the key; IsOn gives the same answer for
// both.
void Write(std::string_view key, bool on) {
    engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
}

}  // namespace

// The getter and setter of a switch must name the same key constant, or a change made through one
// would not be seen by the other. A new switch needs its constant and both methods.
bool DebugSettings::ShowDraggerPlane() {
    return IsOn(Key::ShowDraggerPlane);
}
void DebugSettings::SetShowDraggerPlane(bool on) {
    Write(Key::ShowDraggerPlane, on);
}
bool DebugSettings::ShowRotatorPlane() {
    return IsOn(Key::ShowRotatorPlane);
}
void DebugSettings::SetShowRotatorPlane(bool on) {
    Write(Key::ShowRotatorPlane, on);
}
// A write touches only the key it is given, so the navigation switches do not exclude one another
// and several can be on together.
bool DebugSettings::NavShowTapInputCloserFaces() {
    return IsOn(Key::NavShowTapInputCloserFaces);
}
void DebugSettings::SetNavShowTapInputCloserFaces(bool on) {
    Write(Key::NavShowTapInputCloserFaces, on);
}
bool DebugSettings::NavShowTapInputCharacterFaces() {
    return IsOn(Key::NavShowTapInputCharacterFaces);
}
void DebugSettings::SetNavShowTapInputCharacterFaces(bool on) {
    Write(Key::NavShowTapInputCharacterFaces, on);
}
bool DebugSettings::NavShowTapInputSelectedFace() {
    return IsOn(Key::NavShowTapInputSelectedFace);
}
void DebugSettings::SetNavShowTapInputSelectedFace(bool on) {
    Write(Key::NavShowTapInputSelectedFace, on);
}
bool DebugSettings::NavShowTapInputTapPosition() {
    return IsOn(Key::NavShowTapInputTapPosition);
}
void DebugSettings::SetNavShowTapInputTapPosition(bool on) {
    Write(Key::NavShowTapInputTapPosition, on);
}
bool DebugSettings::NavShowScreenZones() {
    return IsOn(Key::NavShowScreenZones);
}
void DebugSettings::SetNavShowScreenZones(bool on) {
    Write(Key::NavShowScreenZones, on);
}
bool DebugSettings::NavShowMouseDebug() {
    return IsOn(Key::NavShowMouseDebug);
}
void DebugSettings::SetNavShowMouseDebug(bool on) {
    Write(Key::NavShowMouseDebug, on);
}
bool DebugSettings::NavShowUsedZones() {
    return IsOn(Key::NavShowUsedZones);
}
void DebugSettings::SetNavShowUsedZones(bool on) {
    Write(Key::NavShowUsedZones, on);
}
bool DebugSettings::NavShowNeighbourMap() {
    return IsOn(Key::NavShowNeighbourMap);
}
void DebugSettings::SetNavShowNeighbourMap(bool on) {
    Write(Key::NavShowNeighbourMap, on);
}
bool DebugSettings::NavShowEdgeIds() {
    return IsOn(Key::NavShowEdgeIds);
}
void DebugSettings::SetNavShowEdgeIds(bool on) {
    Write(Key::NavShowEdgeIds, on);
}
bool DebugSettings::NavShowOpenClosedEdges() {
    return IsOn(Key::NavShowOpenClosedEdges);
}
void DebugSettings::SetNavShowOpenClosedEdges(bool on) {
    Write(Key::NavShowOpenClosedEdges, on);
}
bool DebugSettings::NavShowConnectionTolerance() {
    return IsOn(Key::NavShowConnectionTolerance);
}
void DebugSettings::SetNavShowConnectionTolerance(bool on) {
    Write(Key::NavShowConnectionTolerance, on);
}
bool DebugSettings::NavShowFaceAudioType() {
    return IsOn(Key::NavShowFaceAudioType);
}
void DebugSettings::SetNavShowFaceAudioType(bool on) {
    Write(Key::NavShowFaceAudioType, on);
}
// Answers false without reading the preference, so a value stored by the setter below does not
// change the result. A caller that tests this getter takes its off path whatever the developer has
// saved.
bool DebugSettings::CharShowMotherDebug() {
    return false;
}
void DebugSettings::SetCharShowMotherDebug(bool on) {
    Write(Key::CharShowMotherDebug, on);
}
// Fixed to off in the same way as CharShowMotherDebug, while the face and locomotion getters that
// follow do read their keys.
bool DebugSettings::CharShowChildDebug() {
    return false;
}
void DebugSettings::SetCharShowChildDebug(bool on) {
    Write(Key::CharShowChildDebug, on);
}
bool DebugSettings::CharShowCurrentFace() {
    return IsOn(Key::CharShowCurrentFace);
}
void DebugSettings::SetCharShowCurrentFace(bool on) {
    Write(Key::CharShowCurrentFace, on);
}
bool DebugSettings::CharShowNextFace() {
    return IsOn(Key::CharShowNextFace);
}
void DebugSettings::SetCharShowNextFace(bool on) {
    Write(Key::CharShowNextFace, on);
}
bool DebugSettings::CharShowDestinationFace() {
    return IsOn(Key::CharShowDestinationFace);
}
void DebugSettings::SetCharShowDestinationFace(bool on) {
    Write(Key::CharShowDestinationFace, on);
}
bool DebugSettings::CharShowLocomotionDebug() {
    return IsOn(Key::CharShowLocomotionDebug);
}
void DebugSettings::SetCharShowLocomotionDebug(bool on) {
    Write(Key::CharShowLocomotionDebug, on);
}
// Also a constant: the stored value is kept by the setter but not consulted here.
bool DebugSettings::CharShowSMTrace() {
    return false;
}
void DebugSettings::SetCharShowSMTrace(bool on) {
    Write(Key::CharShowSMTrace, on);
}
// Of the three audio log switches, this one is fixed to off; the other two follow their stored
// values.
bool DebugSettings::AudioShowEventLogs() {
    return false;
}
void DebugSettings::SetAudioShowEventLogs(bool on) {
    Write(Key::AudioShowEventLogs, on);
}
bool DebugSettings::AudioShowRtpcLogs() {
    return IsOn(Key::AudioShowRtpcLogs);
}
void DebugSettings::SetAudioShowRtpcLogs(bool on) {
    Write(Key::AudioShowRtpcLogs, on);
}
bool DebugSettings::AudioShowSwitchLogs() {
    return IsOn(Key::AudioShowSwitchLogs);
}
void DebugSettings::SetAudioShowSwitchLogs(bool on) {
    Write(Key::AudioShowSwitchLogs, on);
}
bool DebugSettings::MatLocalShowDebug() {
    return IsOn(Key::MatLocalShowDebug);
}
void DebugSettings::SetMatLocalShowDebug(bool on) {
    Write(Key::MatLocalShowDebug, on);
}
bool DebugSettings::GameFlowStopTitleAndEndingSequence() {
    return IsOn(Key::GameFlowStopTitleAndEndingSequence);
}
void DebugSettings::SetGameFlowStopTitleAndEndingSequence(bool on) {
    Write(Key::GameFlowStopTitleAndEndingSequence, on);
}
bool DebugSettings::ShowRawTouches() {
    return IsOn(Key::ShowRawTouches);
}
void DebugSettings::SetShowRawTouches(bool on) {
    Write(Key::ShowRawTouches, on);
}
bool DebugSettings::CheckpointsShowSelectorOnStartup() {
    return IsOn(Key::CheckpointsShowSelectorOnStartup);
}
void DebugSettings::SetCheckpointsShowSelectorOnStartup(bool on) {
    Write(Key::CheckpointsShowSelectorOnStartup, on);
}
bool DebugSettings::SceneCheckoutShowLogs() {
    return IsOn(Key::SceneCheckoutShowLogs);
}
void DebugSettings::SetSceneCheckoutShowLogs(bool on) {
    Write(Key::SceneCheckoutShowLogs, on);
}
bool DebugSettings::ShowUISafeAreas() {
    return IsOn(Key::ShowUISafeAreas);
}
void DebugSettings::SetShowUISafeAreas(bool on) {
    Write(Key::ShowUISafeAreas, on);
}
// Returns the enumerator numbered 0 when no language was stored. The number is cast as it stands,
// with no range check, so the key must hold a value that came from a TextLanguage, as
// SetSelectedLanguage writes it.
TextLanguage DebugSettings::SelectedLanguage() {
    return static_cast<TextLanguage>(engine::PlayerPrefs::GetInt(Key::SelectedLanguage, 0));
}
// The enumerator's number is what gets saved, so renumbering or reordering TextLanguage would make
// an already stored preference stand for another language.
void DebugSettings::SetSelectedLanguage(TextLanguage language) {
    engine::PlayerPrefs::SetInt(Key::SelectedLanguage, static_cast<std::int32_t>(language));
}
