// The window resized or maximised while a hand is dealt or a reading is
// being chosen: the table is laid out again at the scale the new size gives,
// and nothing shown, moving or open is lost.

#include "client/view/layout/display_scale.h"
#include "client/view/layout/frame_layout.h"
#include "client/view/layout/table_layout.h"
#include "tests/flow/client/game/play_fixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

namespace kesto::testing {
namespace {

class ResizeFlow : public PlayFixture {
protected:
    view::TableWindow& window() { return client->View().window; }

    // Resizes the window to the framed table at `scale`, as the window
    // manager would when the player drags its edge.
    void ResizeTo(double scale) {
        window().resize(
            view::FrameWindowWidth(view::ScaledLength(view::kTableDesignWidth, scale)),
            view::FrameWindowHeight(view::ScaledLength(view::kTableDesignHeight, scale)));
        QCoreApplication::processEvents();
    }

    // Every card of the own hand: shown, on the base line, at the card size
    // of the table's scale, left to right in hand order.
    void ExpectHandLaidOutAt(double scale, int count) {
        const int width = view::ScaledLength(90, scale);
        for (int k = 0; k < count; ++k) {
            view::ImageElement* card = elements().cards.cardImage0[static_cast<std::size_t>(k)];
            EXPECT_FALSE(card->isHidden()) << k;
            EXPECT_NEAR(card->y(), displays().hand.BaseLine(), 1) << k;
            EXPECT_NEAR(card->width(), width, 1) << k;
            if (k > 0) {
                EXPECT_GT(card->x(),
                          elements().cards.cardImage0[static_cast<std::size_t>(k - 1)]->x());
            }
        }
    }
};

TEST_F(ResizeFlow, AHandDealtWhileTheWindowGrowsIsWholeAtTheNewScale) {
    SitDown();
    const double before = client->View().scale;
    // One step less than the line where the other picture set begins: the
    // largest the table grows with the pictures it was built with.
    const double after = view::kLargePicturesFrom - view::kScaleStep;
    ASSERT_LT(before, after);
    const QPoint startAt = elements().buttons.AnNiu[model::kStartButton]->pos();
    wait.onWait = [&] { ResizeTo(after); }; // in the deal's first pause
    ReceiveDeal(ThirteenCards());

    EXPECT_EQ(client->View().scale, after);
    EXPECT_EQ(window().Scale(), after);
    EXPECT_EQ(own().cardCount, 13);
    ExpectHandLaidOutAt(after, 13);
    for (view::ImageElement* stack : elements().cards.shanImage) {
        EXPECT_FALSE(stack->isHidden());
    }
    EXPECT_TRUE(elements().cards.imgCardMove->isHidden()) << "the flying card landed";
    EXPECT_TRUE(displays().bottomCards.Showing());
    // The fixed elements stand at their design places times the new scale.
    const QPoint startNow = elements().buttons.AnNiu[model::kStartButton]->pos();
    EXPECT_NEAR(startNow.x(), startAt.x() / before * after, 1);
    EXPECT_NEAR(startNow.y(), startAt.y() / before * after, 1);

    // And back: the same places as before, to the pixel.
    ResizeTo(before);
    EXPECT_EQ(elements().buttons.AnNiu[model::kStartButton]->pos(), startAt);
    ExpectHandLaidOutAt(before, 13);
}

TEST_F(ResizeFlow, TheReadingsChooserStaysOpenOverTheTableThroughAResizeAndStillPlays) {
    Dealt(HandWithOneWild());
    MyTurn();
    Raise({"5c#3", "6d#4", "7cw#14"});
    Press(game::kPlayButton);
    view::SelectDialog& chooser = client->View().dialogs.frmSelect;
    ASSERT_TRUE(chooser.isVisible());
    const QSize chooserBefore = chooser.size();
    const double before = client->View().scale;
    const double after = view::kLargePicturesFrom - view::kScaleStep;

    ResizeTo(after);
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_FALSE(window().isEnabled()) << "the table still waits for the choice";
    EXPECT_NEAR(chooser.width(), chooserBefore.width() / before * after, 2);
    EXPECT_EQ(own().cardCount, 13);
    EXPECT_EQ(RaisedCards().size(), 3u) << "the selection stays";

    QLabel* second = chooser.lbSelect[1];
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2),
                        second->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(second, &release);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(own().cardCount, 10);
}

} // namespace
} // namespace kesto::testing
