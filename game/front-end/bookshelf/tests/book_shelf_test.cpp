/*
 * Drives the bookshelf with simulated touches and checks where the rows stand, which book is open
 * and what the dark fade, title and buttons do. Most tests build a ShelfScene, whose constructor
 * wires shelf, rows, books, fade and a small logic graph and then runs one frame, so a test starts
 * from components that are already set up. Touches and holds advance the world in steps of 1/16 s,
 * which ties many expectations to frame counts: one more frame in the middle of a test shifts the
 * checks after it. The remaining tests use a bare input scene, a plain world or just the type
 * registry.
 */
#include "game/front-end/bookshelf/book_shelf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/flow/boot/loading_scene.h"
#include "game/foundation/input/touch_blocker.h"
#include "game/front-end/bookshelf/book_plane_scaler.h"
#include "game/front-end/bookshelf/book_shelf_back_button.h"
#include "game/front-end/bookshelf/book_shelf_button.h"
#include "game/front-end/bookshelf/book_shelf_item.h"
#include "game/front-end/bookshelf/book_shelf_item_body.h"
#include "game/front-end/bookshelf/book_shelf_row.h"
#include "game/front-end/bookshelf/color_fader.h"
#include "game/front-end/bookshelf/register_bookshelf_types.h"
#include "game/front-end/widgets/text_fader.h"
#include "testkit/game/input_scene.h"
#include "testkit/game/logic_scene.h"

using engine::Color;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using inputtest::Pixel;

namespace {

constexpr float kRowY[3] = {3.0f, 0.0f, -3.0f};
// The view is 10 units high and 10 * 1080 / 1920 = 5.625 wide, so it ends at x 2.8125: the centres
// of the books at 3 and 6 start off screen, and tests touch only what lies within that range.
constexpr float kBookX[4] = {-3.0f, 0.0f, 3.0f, 6.0f};
/// Between the first two books of a row: the shelf's own collider is under the finger there.
constexpr float kGapX = -1.5f;

// Compares per component, so a failure names the axis that is off. The default tolerance is about
// a fiftieth of a pixel at 192 pixels per unit.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A shelf of three rows of four books (rows at y 3, 0, -3; books at x -3, 0, 3, 6) under the input
/// scene's orthographic camera of size 5 on the 1080 x 1920 screen, with the vertical row, the dark
/// fade and its collider; the middle row's second book, at the centre, has a title and both buttons.
/// Frames are 1/16 s.
struct ShelfScene : inputtest::InputScene {
    BookShelf* shelf = nullptr;
    BookShelfRow* vertical = nullptr;
    BookShelfRow* rows[3] = {};
    BookShelfItem* books[3][4] = {};
    // This pointer, the title and both buttons stay null when the scene is built without books in
    // the middle row, so such a test must not use them.
    BookShelfItem* book = nullptr;  ///< the centred one
    engine::GameObject* fade = nullptr;
    ColorFader* fader = nullptr;
    engine::BoxCollider* fadeCollider = nullptr;
    TextFader* title = nullptr;
    BookShelfButton* play = nullptr;
    BookShelfBackButton* back = nullptr;
    GameLogic::SequencerService* sequencer = nullptr;
    GameLogic::Bookmark* fadeOut = nullptr;
    logictest::ProbeNode* fadeOutProbe = nullptr;

    explicit ShelfScene(bool middleRowHasBooks = true, float verticalX = 0.0f) {
        RegisterServicesTypes();
        RegisterLogicTypes();
        RegisterBookshelfTypes();
        ApplyGameExecutionOrder();
        camera->gameObject()->tag = engine::Camera::kMainCameraTag;

        engine::GameObject* shelfObject = world.Create("Shelf");
        auto* back_ = shelfObject->AddComponent<engine::BoxCollider>();
        // The collider lies at z 1, behind the books at z 0, and is far larger than the view. A
        // touch on a book therefore meets the book first, and a touch in a gap still lands on the
        // shelf.
        back_->center = {0.0f, 0.0f, 1.0f};
        back_->size = {40.0f, 40.0f, 0.1f};
        shelf = shelfObject->AddComponent<BookShelf>();
        // The shelf was added with plain AddComponent, unlike the rows and books, which go through
        // AddCollected, so it is handed to the collector here as a touch driver.
        collector->RegisterInterface<ITouchDriver>(shelf);

        engine::GameObject* verticalObject = world.Create("Vertical", shelfObject);
        verticalObject->transform()->SetLocalPosition({verticalX, 0.0f, 0.0f});
        vertical = AddCollected<BookShelfRow>(verticalObject);
        vertical->vertical = true;
        shelf->verticalRow = vertical;

        for (int r = 0; r < 3; ++r) {
            // Rows are children of the vertical row: moving that one lifts the whole shelf, while
            // a sideways drag changes only the local x of a single row.
            engine::GameObject* rowObject = world.Create("Row" + std::to_string(r), verticalObject);
            rowObject->transform()->SetLocalPosition({0.0f, kRowY[r], 0.0f});
            rows[r] = AddCollected<BookShelfRow>(rowObject);
            if (r == 1 && !middleRowHasBooks) continue;
            for (int b = 0; b < 4; ++b) books[r][b] = AddBook(rowObject, r, b);
        }
        book = books[1][1];

        // The fade hangs from the shelf and not from the vertical row, so dragging the rows leaves
        // it in place.
        fade = world.Create("BlackFade", shelfObject);
        fadeCollider = fade->AddComponent<engine::BoxCollider>();
        fadeCollider->size = {40.0f, 40.0f, 0.0f};
        // Starts disabled because the tests expect opening a book to enable it and closing the
        // book to disable it again.
        fadeCollider->SetEnabled(false);
        fade->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(nullptr));
        fader = fade->AddComponent<ColorFader>();
        shelf->blackFade = fade;

        sequencer = world.Spawn<GameLogic::SequencerService>("Sequencer Service");
        world.Spawn<GameLogic::SaveService>("Save Service");
        auto* graph = world.Spawn<GameLogic::Sequencer>("Main");
        fadeOut = world.Spawn<GameLogic::Bookmark>("FadeOut", graph->gameObject());
        // The probe stands behind the bookmark in the graph; its count of begins shows whether the
        // fade-out logic was started, and how often.
        fadeOutProbe = world.Spawn<logictest::ProbeNode>("FadeOutProbe", graph->gameObject());
        fadeOutProbe->finishAfterTicks = -1;
        for (GameLogic::TaskNode* node :
             {static_cast<GameLogic::TaskNode*>(fadeOut), static_cast<GameLogic::TaskNode*>(fadeOutProbe)}) {
            // The graph is put together by hand, so a node needs its owner, an id of its own (here
            // "node-FadeOut" and "node-FadeOutProbe") and an entry in the node list before the
            // sockets are joined.
            node->sequencer = graph;
            node->SetId(std::string("node-") + node->gameObject()->name);
            graph->nodes.emplace_back(node);
        }
        // Order matters here: the link is made first, then the sockets on both ends resolve the
        // nodes they are connected to, and only then does the graph initialise its nodes.
        logictest::Connect(fadeOut, fadeOutProbe);
        for (GameLogic::Socket* socket : fadeOut->gameObject()->GetComponents<GameLogic::Socket>())
            socket->SetConnectedNodes();
        for (GameLogic::Socket* socket : fadeOutProbe->gameObject()->GetComponents<GameLogic::Socket>())
            socket->SetConnectedNodes();
        graph->InitNodes();
        shelf->fadeOutBookmark = fadeOut;

        // Comes last, when the whole hierarchy exists. The single frame after it lets the
        // components start, which is why tests can check book collider sizes straight away.
        StartInput();
        world.Step();
    }

    BookShelfItem* AddBook(engine::GameObject* row, int r, int b) {
        engine::GameObject* object = world.Create("Book" + std::to_string(r) + std::to_string(b), row);
        object->transform()->SetLocalPosition({kBookX[b], 0.0f, 0.0f});
        // The collider keeps its default size here. The book is expected to fit it to the body's
        // scale at start, 1.2 by 1.6 with no depth, which the opening test checks.
        object->AddComponent<engine::BoxCollider>();
        auto* item = AddCollected<BookShelfItem>(object);
        engine::GameObject* body = world.Create("Body", object);
        body->transform()->SetLocalScale({1.2f, 1.6f, 0.2f});
        body->AddComponent<BookShelfItemBody>();
        // Only the centred book gets a title and buttons; the other eleven consist of a collider,
        // the item and a body.
        if (r == 1 && b == 1) {
            title = world.Spawn<TextFader>("Title", object);
            play = AddButton<BookShelfButton>(object, "Play", -0.3f);
            play->sceneName = "Levels/Forest";
            back = AddButton<BookShelfBackButton>(object, "Back", 0.3f);
        }
        return item;
    }
    // Places a button low on the book and at z -0.1, nearer the camera than the book's flat
    // collider, so a touch there meets the button first. Its collider starts disabled, since a
    // closed book must not offer its buttons; the opening test checks when it comes on.
    template <class T>
    T* AddButton(engine::GameObject* parent, const char* name, float x) {
        engine::GameObject* object = world.Create(name, parent);
        object->transform()->SetLocalPosition({x, -0.6f, -0.1f});
        auto* collider = object->AddComponent<engine::BoxCollider>();
        collider->size = {0.4f, 0.3f, 0.1f};
        collider->SetEnabled(false);
        return AddCollected<T>(object);
    }

    /// A touch down and up at one pixel.
    void Tap(Vector2 pixel) {
        // Takes two frames, one for the press and one for the release. A book opens in the release
        // frame, so that frame already counts towards the times the tests work out.
        Touch(TouchPhase::Began, pixel);
        Touch(TouchPhase::Ended, pixel);
    }
    void TapWorld(Vector3 world) {
        // Projects the target's present position, because an opened book has moved forward and
        // grown and its buttons are no longer where they were built.
        const Vector3 screen = camera->WorldToScreenPoint(world);
        Tap({screen.x, screen.y});
    }
    /// Down at `from`, then one frame per move, each by `step` pixels; the finger stays down.
    void Drag(Vector2 from, const std::vector<Vector2>& steps) {
        Touch(TouchPhase::Began, from);
        Vector2 at = from;
        for (const Vector2& step : steps) {
            at = at + step;
            Touch(TouchPhase::Moved, at);
        }
        // Remembered so that Release lifts the finger exactly where the drag ended and adds no
        // movement of its own.
        _at = at;
    }
    // Only meaningful after a Drag, which sets the pixel used here.
    void Release() { Touch(TouchPhase::Ended, _at); }

    // Takes any component of the object and looks up the box collider beside it; the object must
    // have one.
    bool Collider(engine::Component* component) const {
        return component->GetComponent<engine::BoxCollider>()->enabled();
    }
    Color FadeColour() const { return fade->GetComponent<engine::MeshRenderer>()->material()->color(); }

  private:
    Vector2 _at;
};

/// A movement whose normalised horizontal part is `x` exactly (checked by the caller).
Vector2 Direction(float x, float length) {
    // The second part is chosen so that the vector has length 1 before scaling: x 0.51 gives y
    // 0.860, and a length of 80 makes that about (40.8, 68.8) pixels. x must lie between -1 and 1,
    // and the movement never points downwards.
    return Vector2(x, std::sqrt(1.0f - x * x)) * length;
}

}  // namespace

// Pins the choice of row from both sides: the sideways share must be above one half, not equal to
// it, its sign does not matter, and the drag must start on the middle row. In the other cases the
// vertical row takes the drag.
TEST(BookShelf, DragsGoToTheMiddleRowOnlyWhenTheirFirstMovementIsMostlySidewaysAndStartsOnIt) {
    struct Case {
        const char* name;
        float startRowY;
        Vector2 first;  ///< the first movement decides; a second, upward one follows
        bool middleRowTakesIt;
    };
    // A step whose pixel sums are exact and whose normalised x is 0.5 exactly in float.
    const Vector2 exactlyHalf{50.0f, 1046.60254f - 960.0f};
    const Vector2 start = Pixel(kGapX, kRowY[1]);
    // The shelf sees the difference of two touch positions, so the same sum and subtraction is
    // checked here; a rounding error would turn the boundary case into one just above or below it.
    ASSERT_EQ(((start + exactlyHalf) - start).normalized().x, 0.5f) << "the case needs an exact component";
    const Case cases[] = {
        {"component exactly 0.5", kRowY[1], exactlyHalf, false},
        {"component 0.51", kRowY[1], Direction(0.51f, 80.0f), true},
        {"sideways on the top row", kRowY[0], {80.0f, 0.0f}, false},
        {"upwards on the middle row", kRowY[1], {0.0f, 80.0f}, false},
        {"sideways to the left on the middle row", kRowY[1], {-80.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per case, since the previous one leaves a row displaced and snapping.
        ShelfScene s;
        // Points upwards whatever the first movement was, so it would show a row being chosen anew
        // in mid-drag or a sideways row leaving its axis.
        const Vector2 second{0.0f, 40.0f};
        s.Drag(Pixel(kGapX, c.startRowY), {c.first, second});
        BookShelfRow* expected = c.middleRowTakesIt ? s.rows[1] : s.vertical;
        EXPECT_EQ(s.shelf->currentRow(), expected);
        // Pixels become units at 192 to one. For the 0.51 case the total is (40.8, 108.8) pixels,
        // or (0.2125, 0.567) units, of which the middle row may use only the x part.
        const Vector2 total = (c.first + second) * (1.0f / inputtest::kPixelsPerUnit);
        if (c.middleRowTakesIt) {
            // Only along its own axis: the upward second movement does not lift the row.
            ExpectNear(s.rows[1]->transform()->localPosition(), {total.x, kRowY[1], 0.0f});
            ExpectNear(s.vertical->transform()->localPosition(), Vector3::zero);
        } else {
            ExpectNear(s.vertical->transform()->localPosition(), {0.0f, total.y, 0.0f});
            ExpectNear(s.rows[1]->transform()->localPosition(), {0.0f, kRowY[1], 0.0f});
        }
        s.Release();
        EXPECT_TRUE(expected->snapping()) << "the drag ends at the row that took it";
        EXPECT_EQ(s.shelf->currentRow(), nullptr);
        // The row that did not take the drag must stay at rest, so releasing may not start a snap
        // on both.
        EXPECT_FALSE((c.middleRowTakesIt ? s.vertical : s.rows[1])->snapping());
    }
}

TEST(BookShelf, AReleasedRowSnapsItsNearestBookToTheCentreAndANewTouchStopsTheSnap) {
    ShelfScene s;
    // Two units right: the books stand at -1, 2, 5 and 8, so the one at -1 comes to the centre.
    s.Drag(Pixel(kGapX, 0.0f), {{192.0f, 0.0f}, {192.0f, 0.0f}});
    ExpectNear(s.rows[1]->transform()->localPosition(), {2.0f, 0.0f, 0.0f});
    s.Release();
    // The target is the row's own position, not the book's: moving the book at -1 to the centre
    // takes one more unit, so the row goes from 2 to 3. The next book, at 2, would have needed two
    // units the other way.
    ExpectNear(s.rows[1]->targetPosition(), {3.0f, 0.0f, 0.0f});
    float lastX = 2.0f;
    // The release itself was the first frame, so counting starts at 2. The row may only move
    // towards the target and must not reach it before the snap ends.
    for (int frame = 2; frame <= 8; ++frame) {
        s.Hold();
        const float x = s.rows[1]->transform()->localPosition().x;
        EXPECT_GE(x, lastX) << frame;
        EXPECT_LT(x, 3.0f) << frame;
        lastX = x;
    }
    EXPECT_TRUE(s.rows[1]->snapping());
    s.Hold();  // the ninth frame: progress has reached 0.99
    EXPECT_FALSE(s.rows[1]->snapping());
    // Compared exactly, because the end of the snap has to put the row on its target and not leave
    // the last blended value.
    EXPECT_EQ(s.rows[1]->transform()->localPosition().x, 3.0f);

    // Dragged again and let go, then caught mid-snap: the row stays with the finger from there.
    s.Drag(Pixel(kGapX + 3.0f, 0.0f), {{96.0f, 0.0f}});
    s.Release();
    s.Hold(2);
    s.Touch(TouchPhase::Began, Pixel(kGapX + 3.0f, 0.0f));
    // Touching down alone does not end the snap; the first movement does. The position is read
    // between the two as the point the drag continues from.
    ASSERT_TRUE(s.rows[1]->snapping());
    const float caughtAt = s.rows[1]->transform()->localPosition().x;
    s.Touch(TouchPhase::Moved, Pixel(kGapX + 3.0f, 0.0f) + Vector2(1.0f, 0.0f));
    EXPECT_FALSE(s.rows[1]->snapping());
    // Four further frames show that nothing of the old snap is left: the row stays one pixel,
    // 1/192 unit, from where it was caught.
    s.Hold(4);
    EXPECT_NEAR(s.rows[1]->transform()->localPosition().x, caughtAt + 1.0f / 192.0f, 1e-4f);
}

// Without books there is nothing to bring to the centre. The row stands at 2 after the drag, and
// the centre's x in the parent, -0.5, is added to it: 2 - 0.5 = 1.5.
TEST(BookShelf, ARowWithoutBooksSnapsByTheCentresPointFromItsParentsOrigin) {
    ShelfScene s(/*middleRowHasBooks=*/false, /*verticalX=*/0.5f);
    s.Drag(Pixel(kGapX, 0.0f), {{192.0f, 0.0f}, {192.0f, 0.0f}});
    ASSERT_EQ(s.shelf->currentRow(), s.rows[1]);
    s.Release();
    // The screen centre lies at x -0.5 of the vertical row.
    ExpectNear(s.rows[1]->targetPosition(), {1.5f, 0.0f, 0.0f});
}

TEST(BookShelfRow, ARayAlongItsPlaneGivesTheRaysOrigin) {
    ShelfScene s;
    // The plane was fixed at start; a camera turned since looks along it.
    // A third of a turn about (1, 1, 1) maps z to x exactly.
    s.camera->transform()->SetRotation(engine::Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
    // Compared exactly, as the case needs a ray truly parallel to the row's plane; a slight tilt
    // would give a far-off intersection instead.
    ASSERT_EQ(s.camera->transform()->forward(), Vector3::right);
    const Vector2 pixel{300.0f, 700.0f};
    const engine::Ray ray = s.camera->ScreenPointToRay({pixel.x, pixel.y, 0.0f});
    // The result is expected in the space of the row's parent, the vertical row, the same space as
    // the row's local position.
    ExpectNear(s.rows[1]->ScreenToPlanePointLocal(pixel),
               s.vertical->transform()->InverseTransformPoint(ray.origin));
}

TEST(BookShelfItem, TheCentredBookOpensOverTheDarkFadeAndTheBackButtonClosesIt) {
    ShelfScene s;
    EXPECT_FALSE(s.fadeCollider->enabled());
    EXPECT_FALSE(s.Collider(s.play));
    ExpectNear(s.book->GetComponent<engine::BoxCollider>()->size, {1.2f, 1.6f, 0.0f});

    // The release frame starts the opening, so the position, the blocker and the fades are checked
    // without another step.
    s.Tap(Pixel(0.0f, 0.0f));
    ASSERT_TRUE(s.book->focussed());
    EXPECT_EQ(s.book->transform()->localPosition().z, -5.0f) << "forward at once";
    EXPECT_TRUE(s.fadeCollider->enabled());
    EXPECT_TRUE(s.fader->fading);
    EXPECT_EQ(s.fader->from, Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(s.fader->to, Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(s.fader->fadeTime, 0.4f);
    EXPECT_TRUE(s.title->fading);
    EXPECT_EQ(s.title->from, Color(63.0f / 255.0f, 61.0f / 255.0f, 61.0f / 255.0f, 0.0f));
    EXPECT_EQ(s.title->to, Color(63.0f / 255.0f, 61.0f / 255.0f, 61.0f / 255.0f, 1.0f));
    EXPECT_EQ(s.title->fadeTime, 0.4f);

    // Release frame plus six make seven frames, 7/16 = 0.4375 s, past the fade time of 0.4 s. The
    // growth is complete one frame later, at 0.5 s.
    s.Hold(6);  // 0.4375 s: the fades are done, the growth almost
    EXPECT_EQ(s.FadeColour(), Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(s.title->color.a, 1.0f);
    EXPECT_LT(s.book->transform()->localScale().x, 1.5f);
    EXPECT_FALSE(s.Collider(s.play)) << "the buttons wait for the book to have grown";
    s.Hold();
    EXPECT_EQ(s.book->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_TRUE(s.Collider(s.play));
    EXPECT_TRUE(s.Collider(s.back));

    // Tapping the open book does nothing.
    s.Tap(Pixel(0.0f, 0.3f));
    EXPECT_TRUE(s.book->focussed());
    EXPECT_FALSE(s.book->animating());

    s.TapWorld(s.back->transform()->position());
    EXPECT_FALSE(s.book->focussed());
    EXPECT_FALSE(s.Collider(s.play));
    EXPECT_FALSE(s.Collider(s.back));
    EXPECT_EQ(s.fader->from, Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(s.fader->to, Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(s.title->from.a, 1.0f);
    EXPECT_EQ(s.title->to.a, 0.0f);
    // Closing mirrors the opening: after seven frames the book is still shrinking and must stay in
    // front of the fade, and the eighth puts it back and lifts the blocker.
    s.Hold(6);
    EXPECT_TRUE(s.fadeCollider->enabled()) << "the blocker stays until the book has shrunk";
    EXPECT_EQ(s.book->transform()->localPosition().z, -5.0f);
    s.Hold();
    EXPECT_EQ(s.book->transform()->localScale(), Vector3::one);
    EXPECT_FALSE(s.fadeCollider->enabled());
    EXPECT_EQ(s.book->transform()->localPosition(), Vector3::zero);
    EXPECT_EQ(s.FadeColour(), Color(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(BookShelfItem, OnlyTheBookNearestTheCentreOpens) {
    ShelfScene s;
    // This book is in the middle of its own row but three units above the screen centre, so being
    // first in its row is not enough to open it.
    s.Tap(Pixel(kBookX[1], kRowY[0]));
    EXPECT_FALSE(s.books[0][1]->focussed());
    EXPECT_FALSE(s.books[0][1]->animating());
    EXPECT_FALSE(s.fadeCollider->enabled());
    EXPECT_FALSE(s.fader->fading);
}

TEST(BookShelf, WhileABookIsOpenDragsOverTheDarkFadeMoveNothing) {
    ShelfScene s;
    s.Tap(Pixel(0.0f, 0.0f));
    // Long enough for the book to be fully open, which the enabled back button confirms before the
    // drags begin.
    s.Hold(8);
    ASSERT_TRUE(s.Collider(s.back));
    for (const Vector2 step : {Vector2(80.0f, 0.0f), Vector2(0.0f, 80.0f)}) {
        s.Drag(Pixel(kGapX, 0.0f), {step, step, step});
        s.Release();
        // The wait would let a snap started by mistake run to its end, so a displaced row would
        // show in either axis.
        s.Hold(10);
        ExpectNear(s.vertical->transform()->localPosition(), Vector3::zero);
        ExpectNear(s.rows[1]->transform()->localPosition(), {0.0f, 0.0f, 0.0f});
    }
    // The scene adds no blocker itself; one must have been put on the fade, and only once.
    EXPECT_EQ(s.fade->GetComponents<TouchBlocker>().size(), 1u);
}

TEST(BookShelfButton, PlayLocksInputFadesOutAndLoadsTheBooksSceneThroughTheLoadingScene) {
    ShelfScene s;
    std::vector<std::string> built;
    // Stands in for real scenes: it accepts any path and records what gets built, so the test can
    // tell the loading scene from the level.
    engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                          [&built](engine::Scene&, const std::string& path) {
                                              built.push_back(path);
                                              return true;
                                          }});
    s.Tap(Pixel(0.0f, 0.0f));
    s.Hold(8);
    s.TapWorld(s.play->transform()->position());
    EXPECT_FALSE(s.input->GetInputState());
    EXPECT_EQ(s.fadeOutProbe->begins, 1);
    s.Hold(13);  // 0.875 s after the tap
    // Fourteen frames including the tap's release have passed, and the scene must not have changed
    // yet.
    EXPECT_TRUE(built.empty());
    s.Hold(3);  // the wait ends in the 15th frame; the switch comes at the next frame's start
    // Only the loading scene is built at this point; the level's name is merely left in
    // LoadingScene for it to pick up.
    EXPECT_EQ(built, std::vector<std::string>{"Loading"});
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "Levels/Forest");
    // Both are static and would carry over into later tests. The source also holds a reference to
    // the local list, so it must be dropped before the test returns.
    engine::SceneManager::SetSceneSource({});
    LoadingScene::nextSceneToLoad.clear();
}

TEST(BookShelfButton, WithoutASceneNameATapIsIgnored) {
    ShelfScene s;
    s.play->sceneName.clear();
    s.Tap(Pixel(0.0f, 0.0f));
    s.Hold(8);
    s.TapWorld(s.play->transform()->position());
    // Longer than the sixteen frames in which the named scene was reached in the test above, so a
    // late start would be noticed.
    s.Hold(20);
    EXPECT_TRUE(s.input->GetInputState());
    EXPECT_EQ(s.fadeOutProbe->begins, 0);
    EXPECT_TRUE(s.book->focussed());
}

// Uses the plain input scene so that the book really has no shelf above it and the button no book.
// Each expected error is announced just before the touch that causes it.
TEST(BookShelf, ABookOutsideAShelfOrABackButtonWithoutABookIsAnErrorLine) {
    inputtest::InputScene s;
    RegisterBookshelfTypes();
    s.camera->gameObject()->tag = engine::Camera::kMainCameraTag;
    engine::GameObject* book = s.world.Create("LoneBook");
    book->AddComponent<engine::BoxCollider>();
    auto* item = s.AddCollected<BookShelfItem>(book);
    engine::GameObject* button = s.world.Create("LoneBack");
    button->transform()->SetPosition({2.0f, 0.0f, 0.0f});
    button->AddComponent<engine::BoxCollider>();
    s.AddCollected<BookShelfBackButton>(button);
    s.StartInput();
    s.world.Step();

    s.world.log().ExpectError("Book tapped outside a bookshelf");
    s.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    s.Touch(TouchPhase::Ended, Pixel(0.0f, 0.0f));
    EXPECT_FALSE(item->focussed());
    s.world.log().ExpectError("Back button without a book");
    s.Touch(TouchPhase::Began, Pixel(2.0f, 0.0f));
    s.Touch(TouchPhase::Ended, Pixel(2.0f, 0.0f));
}

TEST(BookPlaneScaler, StandsBehindTheShelfAsHighAsTheViewAndFollowsTheCameraSize) {
    inputtest::InputScene s;
    auto* scaler = s.world.Spawn<BookPlaneScaler>("Backdrop");
    scaler->mainCamera = s.camera;
    s.world.Step();
    EXPECT_EQ(scaler->transform()->localPosition(), Vector3(0.0f, 0.0f, 2.0f));
    // Height is twice the orthographic size and width three quarters of that: size 5 gives 10 and
    // 7.5, size 4 gives 8 and 6. The width does not follow the screen's own ratio of 0.5625.
    EXPECT_EQ(scaler->transform()->localScale(), Vector3(7.5f, 10.0f, 1.0f));
    s.camera->orthographicSize = 4.0f;
    s.world.Step();
    EXPECT_EQ(scaler->transform()->localScale(), Vector3(6.0f, 8.0f, 1.0f));
}

TEST(ColorFader, BlendsTheMaterialColourOverItsTimeAndStopsAtTheEnd) {
    // Steps of 1/16 s against a fade of 0.5 s give exact binary fractions, so the colours can be
    // compared without a tolerance: four steps are half way, eight are the end.
    testkit::TestWorld world(1.0f / 16.0f);
    engine::GameObject* object = world.Create("Plane");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(engine::Material::Create(nullptr));
    auto* fader = object->AddComponent<ColorFader>();
    fader->from = Color(1.0f, 0.0f, 0.0f, 1.0f);
    fader->to = Color(0.0f, 0.0f, 1.0f, 0.0f);
    fader->fadeTime = 0.5f;
    world.Step();
    fader->StartFade();
    world.Step(4);
    EXPECT_EQ(renderer->material()->color(), Color(0.5f, 0.0f, 0.5f, 0.5f));
    EXPECT_TRUE(fader->fading);
    world.Step(4);
    EXPECT_FALSE(fader->fading);
    EXPECT_EQ(fader->progress(), 1.0f);
    EXPECT_EQ(renderer->material()->color(), fader->to);
    // More steps after the end must not carry the colour past its target.
    world.Step(3);
    EXPECT_EQ(renderer->material()->color(), fader->to);
}

// Scenes and logic reach these types by their registered strings, so a renamed or forgotten entry
// would compile and fail only here.
TEST(BookshelfRegistration, ScenesCanPlaceEveryPartAndLogicCanStartAFadeByName) {
    RegisterBookshelfTypes();
    for (const char* name : {"BookShelf", "BookShelfRow", "BookShelfItem", "BookShelfItemBody",
                             "BookShelfButton", "BookShelfBackButton", "BookPlaneScaler", "ColorFader"}) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->CanCreate()) << name;
    }
    EXPECT_NE(engine::TypeRegistry::Find("ColorFader")->FindMethod("StartFade"), nullptr);
}
