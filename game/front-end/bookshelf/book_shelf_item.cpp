/*
 * Opens and closes a book by animating its scale in Update, with _focussed telling which of the
 * two is under way. StartExpand and StartRetract set the targets, tell the shelf and start the
 * title's fade; Update then grows or shrinks the book and finishes with EndExpand or EndRetract.
 * The shelf must exist for either animation to start. Its transition time is copied at that moment
 * and used for both scale and title.
 */
#include "game/front-end/bookshelf/book_shelf_item.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/reflect/type_builder.h"
#include "game/front-end/bookshelf/book_shelf.h"
#include "game/front-end/bookshelf/book_shelf_back_button.h"
#include "game/front-end/bookshelf/book_shelf_button.h"
#include "game/front-end/bookshelf/book_shelf_item_body.h"
#include "game/front-end/widgets/text_fader.h"
#include "tavik-common/core/Console/d.h"

using engine::Vector3;

namespace {

/// The titles' ink; only its alpha fades.
engine::Color TextColour(float alpha) {
    return {63.0f / 255.0f, 61.0f / 255.0f, 61.0f / 255.0f, alpha};
}

// Accepts null and objects without a box collider, so a book lacking one of its buttons still
// opens and closes. What the button looks like is not changed.
void EnableCollider(engine::Component* component, bool activate) {
    if (component == nullptr) return;
    if (auto* collider = component->GetComponent<engine::BoxCollider>()) collider->SetEnabled(activate);
}

}  // namespace

void BookShelfItem::Start() {
    if (autoAdjustColliderSize) {
        auto* collider = GetComponent<engine::BoxCollider>();
        auto* body = GetComponentInChildren<BookShelfItemBody>();
        if (collider != nullptr && body != nullptr) {
            const Vector3 scale = body->transform()->localScale();
            // Takes the width and height of the body's scale and leaves the collider flat. This
            // gives a fitting size when the body's mesh is one unit wide and high.
            collider->size = {scale.x, scale.y, 0.0f};
        }
    }
    _toScale = Vector3::one;
    // Remembers the resting place. Later steps change z alone and write the whole vector back, so
    // a book moved within its parent after Start would jump to its old x and y when it opens.
    _toPosition = transform()->localPosition();
    // The search replaces whatever the two fields held, so the buttons must sit below the book.
    // Their colliders stay as the scene set them until the first ActivateButton or
    // ActivateBackButton.
    button = engine::Ref<BookShelfButton>(GetComponentInChildren<BookShelfButton>(true));
    backButton = engine::Ref<BookShelfBackButton>(GetComponentInChildren<BookShelfBackButton>(true));
}

void BookShelfItem::OnTap(GameTouch&) {
    // Ignores a book that is moving or already open, so a tap cannot restart the opening.
    if (_animating || _focussed) return;
    BookShelf* shelf = BookShelf::Instance().Get();
    if (shelf == nullptr) {
        D::Error("BookShelf", "Book tapped outside a bookshelf; it stays closed", this);
        return;
    }
    if (shelf->GetClosestBookToCentre() == this) StartExpand();
}

// The checks for rest and for the nearest book are in OnTap; a direct call skips them.
void BookShelfItem::StartExpand() {
    BookShelf* shelf = BookShelf::Instance().Get();
    if (shelf == nullptr) {
        D::Error("BookShelf", "A book can only open on a bookshelf", this);
        return;
    }
    shelf->BookExpanded(this);
    shelf->ActivateBlocker(true);
    // Must be set before FadeText, which passes it on to the title's fader.
    _transitionTime = shelf->bookTransitionTime;
    _animating = true;
    _focussed = true;
    _t = 0.0f;
    _fromScale = transform()->localScale();
    _toPosition.z = kOpenZ;
    // The book jumps forward at once instead of gliding, so that it stands in front of the dark
    // plane from the beginning of the fade.
    transform()->SetLocalPosition(_toPosition);
    _toScale = {kOpenScale, kOpenScale, kOpenScale};
    FadeText(0.0f, 1.0f);
}

// Shrinks from the present scale back to one. The buttons go off at once, but z and the shelf's
// blocker wait for EndRetract, so the book stays in front until the dark plane has had time to
// clear.
void BookShelfItem::StartRetract() {
    BookShelf* shelf = BookShelf::Instance().Get();
    if (shelf == nullptr) {
        D::Error("BookShelf", "A book can only close on a bookshelf", this);
        return;
    }
    shelf->BookRetracted(this);
    _transitionTime = shelf->bookTransitionTime;
    _animating = true;
    _focussed = false;
    _t = 0.0f;
    _fromScale = transform()->localScale();
    _toScale = Vector3::one;
    FadeText(1.0f, 0.0f);
    ActivateButton(false);
    ActivateBackButton(false);
}

void BookShelfItem::FadeText(float fromAlpha, float toAlpha) {
    TextFader* fader = GetComponentInChildren<TextFader>(true);
    if (fader == nullptr) return;
    fader->from = TextColour(fromAlpha);
    fader->to = TextColour(toAlpha);
    fader->fadeTime = _transitionTime;
    fader->StartFade();
}

// With a transition of 0.4 s and frames of 0.02 s, _t grows by 0.05 a frame; at 0.5 a book opening
// from 1 to 1.5 has scale 1.25. Stopping at 0.99 keeps rounding in the sum from costing an extra
// frame, and the exact target is then set.
void BookShelfItem::Update() {
    if (!_animating) return;
    if (_t < 0.99f) {
        transform()->SetLocalScale(_fromScale + (_toScale - _fromScale) * engine::Mathf::Clamp01(_t));
        _t += engine::Time::deltaTime() / _transitionTime;
        return;
    }
    transform()->SetLocalScale(_toScale);
    // Cleared before the End methods run, so the book already counts as at rest when they do.
    _animating = false;
    if (_focussed)
        EndExpand();
    else
        EndRetract();
}

void BookShelfItem::EndExpand() {
    ActivateButton(true);
    ActivateBackButton(true);
}

// A shelf that has gone meanwhile is skipped, and the book still returns to local z 0.
void BookShelfItem::EndRetract() {
    if (BookShelf* shelf = BookShelf::Instance().Get()) shelf->ActivateBlocker(false);
    _toPosition.z = 0.0f;
    transform()->SetLocalPosition(_toPosition);
}

void BookShelfItem::ActivateButton(bool activate) {
    EnableCollider(button.Get(), activate);
}

void BookShelfItem::ActivateBackButton(bool activate) {
    EnableCollider(backButton.Get(), activate);
}

std::string BookShelfItem::GetDriverName() {
    return gameObject()->name;
}

void BookShelfItem::RegisterType(engine::TypeBuilder<BookShelfItem>& builder) {
    builder.Field("button", &BookShelfItem::button)
        .Field("backButton", &BookShelfItem::backButton)
        .Field("autoAdjustColliderSize", &BookShelfItem::autoAdjustColliderSize)
        .Method("StartExpand", &BookShelfItem::StartExpand)
        .Method("StartRetract", &BookShelfItem::StartRetract)
        .Method("EndExpand", &BookShelfItem::EndExpand)
        .Method("EndRetract", &BookShelfItem::EndRetract)
        .Method("ActivateButton", &BookShelfItem::ActivateButton, {"activate"})
        .Method("ActivateBackButton", &BookShelfItem::ActivateBackButton, {"activate"})
        .Method("GetDriverName", &BookShelfItem::GetDriverName);
}
