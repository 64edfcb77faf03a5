#include "app/ui_report.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/logic/bookmark.h"
#include "game/logic/save_service.h"
#include "tavik-common/core/UI/device_safe_area_ui.h"

namespace app {

void UIReport::AfterFrame() {
    // The frame just run; the count has moved on past it.
    const int frame = engine::Time::frameCount() - 1;
    ReportBookmarks(frame);
    ReportScreens(frame);
    ReportOpenedAddresses(frame);
}

void UIReport::ReportOpenedAddresses(int frame) {
    const std::vector<std::string> opened = engine::Application::GetOpenedURLs();
    if (opened.size() < _addressesRead) _addressesRead = 0;  // the record was cleared
    for (; _addressesRead < opened.size(); ++_addressesRead)
        Emit(frame, "opened address: " + opened[_addressesRead]);
}

void UIReport::ReportBookmarks(int frame) {
    if (!GameLogic::SaveService::IsValid()) return;
    const engine::Ref<GameLogic::SaveService> save = GameLogic::SaveService::Instance();
    const auto& publications = save->publications();
    const auto& replayed = save->replayedStarts();
    // Each scene has its service and journals of its own; a record shorter than what was read was cleared.
    if (save.Get() != _journalOf.Get() || publications.size() < _publicationsRead ||
        replayed.size() < _replayedRead) {
        _journalOf = save;
        _publicationsRead = 0;
        _replayedRead = 0;
    }
    if (publications.size() == _publicationsRead && replayed.size() == _replayedRead) return;
    std::vector<GameLogic::Bookmark*> bookmarks;
    engine::FindObjectsOfType(bookmarks);
    const auto report = [&](const std::string& id, const char* prefix) {
        for (const GameLogic::Bookmark* bookmark : bookmarks) {
            if (bookmark->Id() != id) continue;
            Emit(frame, prefix + (bookmark->name.empty() ? bookmark->gameObject()->name : bookmark->name));
            return;
        }
    };
    // The two journals interleave in the order the starts were made.
    while (_publicationsRead < publications.size() || _replayedRead < replayed.size()) {
        if (_replayedRead < replayed.size() &&
            (_publicationsRead == publications.size() ||
             replayed[_replayedRead].publicationsBefore <= _publicationsRead)) {
            report(replayed[_replayedRead++].id, "bookmark (replay): ");
            continue;
        }
        const GameLogic::SaveService::Publication& started = publications[_publicationsRead];
        // A resumed history publishes each node it replays right after starting it: reported already.
        bool republished = false;
        for (std::size_t i = _replayedRead; i-- > 0 && replayed[i].publicationsBefore == _publicationsRead;)
            republished = republished || replayed[i].id == started.id;
        ++_publicationsRead;
        if (started.node && !republished) report(started.id, "bookmark: ");
    }
}

void UIReport::ReportScreen(int frame, engine::GameObject* child) {
    auto* group = child->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) return;
    const bool shown = child->activeInHierarchy() && engine::CanvasGroup::EffectiveAlpha(child) > 0.0f;
    Screen* known = nullptr;
    for (Screen& screen : _screens)
        if (screen.group.Get() == group) known = &screen;
    if (known == nullptr) {
        _screens.push_back({engine::Ref<engine::CanvasGroup>(group), child->name, false, false});
        known = &_screens.back();
    }
    known->seen = true;
    if (shown != known->shown) Emit(frame, (shown ? "screen: " : "screen closed: ") + known->name);
    known->shown = shown;
    // A screen's own safe-area panel holds its panels (the settings' main, credits, language...): each
    // is reported as a screen of its own, after the screen that holds it.
    const engine::Transform* own = child->transform();
    for (int i = 0; i < own->childCount(); ++i) {
        const engine::Transform* inner = own->GetChild(i);
        if (inner->gameObject()->GetComponent<TavikCommon::DeviceSafeAreaUI>() == nullptr) continue;
        for (int j = 0; j < inner->childCount(); ++j) ReportScreen(frame, inner->GetChild(j)->gameObject());
    }
}

void UIReport::ReportScreens(int frame) {
    for (Screen& screen : _screens) screen.seen = false;
    for (const engine::Ref<engine::Canvas>& ref : engine::Canvas::enabledCanvases()) {
        const engine::Canvas* canvas = ref.Get();
        if (canvas == nullptr || !canvas->isRootCanvas()) continue;
        const engine::Transform* root = canvas->transform();
        for (int i = 0; i < root->childCount(); ++i) {
            const engine::Transform* child = root->GetChild(i);
            // A safe-area panel only insets the canvas: the screens it holds are the canvas's own.
            if (child->gameObject()->GetComponent<TavikCommon::DeviceSafeAreaUI>() != nullptr) {
                for (int j = 0; j < child->childCount(); ++j)
                    ReportScreen(frame, child->GetChild(j)->gameObject());
            } else {
                ReportScreen(frame, child->gameObject());
            }
        }
    }
    // A group whose canvas is gone or disabled is no longer on the screen.
    for (Screen& screen : _screens) {
        if (screen.seen || !screen.shown) continue;
        Emit(frame, "screen closed: " + screen.name);
        screen.shown = false;
    }
}

void UIReport::Emit(int frame, const std::string& text) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "frame %4d  ", frame);
    _sink(prefix + text);
}

}  // namespace app
