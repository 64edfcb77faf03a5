#pragma once
// DebugSettings: the developer switches that turn on editor drawing, run-time overlays and debug logs.
// Each is an integer preference "Varrow_" + a name in the global store, read on every query so the
// developer overlay's changes show at once; nothing is kept in memory and nothing saves the store.
// One entry per line below, in the order of the switch table; add new switches at the end.

#include <string_view>

#include "game/foundation/text/text_language.h"

class DebugSettings {
  public:
    /// The preference key of each switch. Two differ from their property names, as the stored keys
    /// of earlier builds do: AudioShowRtpcLogs and GameFlowStopTitleAndEndingSequence.
    struct Key {
        static constexpr std::string_view ShowDraggerPlane = "Varrow_ShowDraggerPlane";
        static constexpr std::string_view ShowRotatorPlane = "Varrow_ShowRotatorPlane";
        static constexpr std::string_view NavShowTapInputCloserFaces = "Varrow_NavShowTapInputCloserFaces";
        static constexpr std::string_view NavShowTapInputCharacterFaces =
            "Varrow_NavShowTapInputCharacterFaces";
        static constexpr std::string_view NavShowTapInputSelectedFace = "Varrow_NavShowTapInputSelectedFace";
        static constexpr std::string_view NavShowTapInputTapPosition = "Varrow_NavShowTapInputTapPosition";
        static constexpr std::string_view NavShowScreenZones = "Varrow_NavShowScreenZones";
        static constexpr std::string_view NavShowMouseDebug = "Varrow_NavShowMouseDebug";
        static constexpr std::string_view NavShowUsedZones = "Varrow_NavShowUsedZones";
        static constexpr std::string_view NavShowNeighbourMap = "Varrow_NavShowNeighbourMap";
        static constexpr std::string_view NavShowEdgeIds = "Varrow_NavShowEdgeIds";
        static constexpr std::string_view NavShowOpenClosedEdges = "Varrow_NavShowOpenClosedEdges";
        static constexpr std::string_view NavShowConnectionTolerance = "Varrow_NavShowConnectionTolerance";
        static constexpr std::string_view NavShowFaceAudioType = "Varrow_NavShowFaceAudioType";
        static constexpr std::string_view CharShowMotherDebug = "Varrow_CharShowMotherDebug";
        static constexpr std::string_view CharShowChildDebug = "Varrow_CharShowChildDebug";
        static constexpr std::string_view CharShowCurrentFace = "Varrow_CharShowCurrentFace";
        static constexpr std::string_view CharShowNextFace = "Varrow_CharShowNextFace";
        static constexpr std::string_view CharShowDestinationFace = "Varrow_CharShowDestinationFace";
        static constexpr std::string_view CharShowLocomotionDebug = "Varrow_CharShowLocomotionDebug";
        static constexpr std::string_view CharShowSMTrace = "Varrow_CharShowSMTrace";
        static constexpr std::string_view AudioShowEventLogs = "Varrow_AudioShowEventLogs";
        static constexpr std::string_view AudioShowRtpcLogs = "Varrow_AudioShowRTPCLogs";
        static constexpr std::string_view AudioShowSwitchLogs = "Varrow_AudioShowSwitchLogs";
        static constexpr std::string_view MatLocalShowDebug = "Varrow_MatLocalShowDebug";
        static constexpr std::string_view GameFlowStopTitleAndEndingSequence =
            "Varrow_GameFlowPerformTitleAndEndingSequence";
        static constexpr std::string_view ShowRawTouches = "Varrow_ShowRawTouches";
        static constexpr std::string_view CheckpointsShowSelectorOnStartup =
            "Varrow_CheckpointsShowSelectorOnStartup";
        static constexpr std::string_view SceneCheckoutShowLogs = "Varrow_SceneCheckoutShowLogs";
        static constexpr std::string_view ShowUISafeAreas = "Varrow_ShowUISafeAreas";
        static constexpr std::string_view SelectedLanguage = "Varrow_SelectedLanguage";
    };

    // Boolean switches: on when the stored integer is not 0, off when never set; a setter writes 1 or 0.
    // CharShowMotherDebug, CharShowChildDebug, CharShowSMTrace and AudioShowEventLogs ANSWER FALSE
    // WITHOUT READING: their traces are off in every build, though their setters still write the keys.
    // The older drivers' editor planes.
    static bool ShowDraggerPlane();
    static void SetShowDraggerPlane(bool on);
    static bool ShowRotatorPlane();
    static void SetShowRotatorPlane(bool on);
    // Tap-to-walk drawing.
    static bool NavShowTapInputCloserFaces();
    static void SetNavShowTapInputCloserFaces(bool on);
    static bool NavShowTapInputCharacterFaces();
    static void SetNavShowTapInputCharacterFaces(bool on);
    static bool NavShowTapInputSelectedFace();
    static void SetNavShowTapInputSelectedFace(bool on);
    static bool NavShowTapInputTapPosition();
    static void SetNavShowTapInputTapPosition(bool on);
    // The camera-space grid overlay and the developer overlay's toggles.
    static bool NavShowScreenZones();
    static void SetNavShowScreenZones(bool on);
    static bool NavShowMouseDebug();
    static void SetNavShowMouseDebug(bool on);
    static bool NavShowUsedZones();
    static void SetNavShowUsedZones(bool on);
    static bool NavShowNeighbourMap();
    static void SetNavShowNeighbourMap(bool on);
    // The navigation service's and face holders' drawing.
    static bool NavShowEdgeIds();
    static void SetNavShowEdgeIds(bool on);
    static bool NavShowOpenClosedEdges();
    static void SetNavShowOpenClosedEdges(bool on);
    static bool NavShowConnectionTolerance();
    static void SetNavShowConnectionTolerance(bool on);
    static bool NavShowFaceAudioType();
    static void SetNavShowFaceAudioType(bool on);
    // The characters' traces, locomotion texts and face markers.
    static bool CharShowMotherDebug();
    static void SetCharShowMotherDebug(bool on);
    static bool CharShowChildDebug();
    static void SetCharShowChildDebug(bool on);
    static bool CharShowCurrentFace();
    static void SetCharShowCurrentFace(bool on);
    static bool CharShowNextFace();
    static void SetCharShowNextFace(bool on);
    static bool CharShowDestinationFace();
    static void SetCharShowDestinationFace(bool on);
    static bool CharShowLocomotionDebug();
    static void SetCharShowLocomotionDebug(bool on);
    static bool CharShowSMTrace();
    static void SetCharShowSMTrace(bool on);
    // The audio facade's logging.
    static bool AudioShowEventLogs();
    static void SetAudioShowEventLogs(bool on);
    static bool AudioShowRtpcLogs();
    static void SetAudioShowRtpcLogs(bool on);
    static bool AudioShowSwitchLogs();
    static void SetAudioShowSwitchLogs(bool on);
    // Materials, game flow, touches, checkpoints, scene checkout, UI safe areas.
    static bool MatLocalShowDebug();
    static void SetMatLocalShowDebug(bool on);
    static bool GameFlowStopTitleAndEndingSequence();
    static void SetGameFlowStopTitleAndEndingSequence(bool on);
    static bool ShowRawTouches();
    static void SetShowRawTouches(bool on);
    static bool CheckpointsShowSelectorOnStartup();
    static void SetCheckpointsShowSelectorOnStartup(bool on);
    static bool SceneCheckoutShowLogs();
    static void SetSceneCheckoutShowLogs(bool on);
    static bool ShowUISafeAreas();
    static void SetShowUISafeAreas(bool on);
    /// The language the developer panel chose; English when never set.
    static TextLanguage SelectedLanguage();
    static void SetSelectedLanguage(TextLanguage language);
};
