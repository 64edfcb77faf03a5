#pragma once
// DebugSettings: the developer switches that turn on debug drawing. Each is an integer preference
// "Varrow_" + its name, read on every query so the developer panel's changes show at once; 0 (off)
// when never set.

#include <string_view>

class DebugSettings {
  public:
    static constexpr std::string_view kPrefix = "Varrow_";

    // The camera-space grid overlay.
    static constexpr std::string_view NavShowScreenZones = "NavShowScreenZones";
    static constexpr std::string_view NavShowUsedZones = "NavShowUsedZones";
    static constexpr std::string_view NavShowNeighbourMap = "NavShowNeighbourMap";
    // The navigation service's and face holders' drawing.
    static constexpr std::string_view NavShowOpenClosedEdges = "NavShowOpenClosedEdges";
    static constexpr std::string_view NavShowConnectionTolerance = "NavShowConnectionTolerance";
    static constexpr std::string_view NavShowFaceAudioType = "NavShowFaceAudioType";
    // The older drivers' editor planes.
    static constexpr std::string_view ShowDraggerPlane = "ShowDraggerPlane";
    static constexpr std::string_view ShowRotatorPlane = "ShowRotatorPlane";
    // Tap-to-walk drawing.
    static constexpr std::string_view NavShowTapInputCloserFaces = "NavShowTapInputCloserFaces";
    static constexpr std::string_view NavShowTapInputCharacterFaces = "NavShowTapInputCharacterFaces";
    static constexpr std::string_view NavShowTapInputSelectedFace = "NavShowTapInputSelectedFace";
    static constexpr std::string_view NavShowTapInputTapPosition = "NavShowTapInputTapPosition";
    // The characters' locomotion texts and face markers.
    static constexpr std::string_view CharShowLocomotionDebug = "CharShowLocomotionDebug";
    static constexpr std::string_view CharShowCurrentFace = "CharShowCurrentFace";
    static constexpr std::string_view CharShowNextFace = "CharShowNextFace";
    static constexpr std::string_view CharShowDestinationFace = "CharShowDestinationFace";
    // The character behaviour trace has no preference: it is off in every build.
    static constexpr bool CharShowChildDebug = false;
    static constexpr bool CharShowMotherDebug = false;
    static constexpr bool CharShowSMTrace = false;

    /// Whether the switch is on (its preference is not 0).
    static bool IsOn(std::string_view name);
    static void Set(std::string_view name, bool on);
};
