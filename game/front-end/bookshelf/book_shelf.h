#pragma once
// BookShelf: a scene select of books on a shelf seen through an orthographic camera. It takes the
// screen's drags and hands each to a row: a mostly sideways drag on the row nearest the middle of the
// screen slides that row; any other drag slides the whole shelf (the vertical row). An open book
// darkens the shelf behind it with the dark-fade plane, whose collider then blocks touches behind it.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/input/i_touch_driver.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
namespace GameLogic {
class Bookmark;
}  // namespace GameLogic
class BookShelfItem;
class BookShelfRow;

class BookShelf : public engine::Behaviour, public ITouchDriver {
  public:
    /// A first movement whose normalised horizontal part exceeds this slides a row.
    static constexpr float kSidewaysThreshold = 0.5f;

    /// The shelf of the scene; set at its set-up step.
    static engine::Ref<BookShelf> Instance() { return _instance; }

    engine::Ref<BookShelfRow> verticalRow;
    /// A plane in front of the shelf with a ColorFader and a box collider.
    engine::Ref<engine::GameObject> blackFade;
    float bookTransitionTime = 0.4f;
    engine::Ref<GameLogic::Bookmark> fadeOutBookmark;

    void BookExpanded(BookShelfItem* book);
    void BookRetracted(BookShelfItem* book);
    /// Turns the dark fade's collider on or off.
    void ActivateBlocker(bool activate);
    /// The row whose screen y is nearest; the vertical row when there are no others.
    BookShelfRow* GetClosestRow(float yPosition) const;
    /// The book whose screen position is nearest the screen's centre; null without books.
    BookShelfItem* GetClosestBookToCentre() const;

    BookShelfRow* currentRow() const { return _currentRow.Get(); }

    void TouchBegan(GameTouch& touch) override;
    void TouchStationary(GameTouch&) override {}
    void TouchMoved(GameTouch& touch) override;
    void TouchEnded(GameTouch& touch) override;
    void OnTap(GameTouch&) override {}
    bool Enabled() override { return true; }
    bool CanHandleTap(GameTouch&) override { return false; }
    bool CanHandleDrag(GameTouch&) override { return true; }
    std::string GetDriverName() override;
    bool CanHandleMultiTouch() const { return false; }

    void Awake() override;
    void Start() override;

    static void RegisterType(engine::TypeBuilder<BookShelf>& builder);

  private:
    /// The dark fade swallows touches while its collider is on; the router would otherwise pass
    /// over a collider without a driver and hand the drag to the shelf behind it.
    void EnsureBlockerTakesTouches();

    static inline engine::Ref<BookShelf> _instance;

    std::vector<engine::Ref<BookShelfRow>> _rows;
    engine::Ref<BookShelfRow> _currentRow;
    bool _touchAssigned = false;
    /// The drag's record as it was when the drag began.
    std::optional<GameTouch> _startTouch;
};
