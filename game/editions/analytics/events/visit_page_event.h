#pragma once
// VisitPageEvent: the analytics event sent when the player opens an outside page from the menus.

#include <string>

class VisitPageEvent {
  public:
    static constexpr const char* EVENT_NAME = "visitPage";
    static constexpr const char* LEVEL_NAME = "LevelName";
    static constexpr const char* PAGE_NAME = "PageName";
    static constexpr const char* PAGE_URL = "PageUrl";

    VisitPageEvent(std::string levelName, std::string pageName, std::string pageUrl);

    void PostEvent() const;

  private:
    std::string _levelName;
    std::string _pageName;
    std::string _pageUrl;
};
