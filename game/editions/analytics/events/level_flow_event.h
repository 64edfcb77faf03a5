#pragma once
// LevelFlowEvent: the analytics event sent when the player starts a level over, resumes it or quits it.

#include <cstdint>
#include <string>

#include "engine/reflect/enum_names.h"

class LevelFlowEvent {
  public:
    enum class EventType : std::int32_t { StartOver = 0, Resume = 1, Quit = 2 };

    static constexpr const char* EVENT_NAME = "levelFlow";
    static constexpr const char* LEVEL_NAME = "LevelName";
    static constexpr const char* CHUNK_NAME = "ChunkName";
    static constexpr const char* EVENT_TYPE = "EventType";

    LevelFlowEvent(std::string levelName, std::string chunkName, EventType eventType);

    /// Sends "LevelName", "ChunkName" (unchanged) and "EventType" (the value's name); nothing without a
    /// provider.
    void PostEvent() const;

  private:
    std::string _levelName;
    std::string _chunkName;
    EventType _eventType;
};

template <>
struct engine::EnumNames<LevelFlowEvent::EventType> {
    static constexpr engine::EnumName values[] = {{"StartOver", 0}, {"Resume", 1}, {"Quit", 2}};
};
