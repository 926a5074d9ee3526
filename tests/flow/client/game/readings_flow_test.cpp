// The reading chooser: a selection with wild cards that reads several ways
// lists its readings by their ranks, each naming what its wild cards stand
// for, four to a page; a click plays the one
// chosen, a reading that does not beat the table shows the notice, cancel
// plays nothing, and the turn's time-out closes it.

#include "client/game/flow/readings_dialog.h"
#include "tests/flow/client/game/play_fixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

namespace kesto::testing {
namespace {

// Drives the chooser dialog in the client's view. The helpers read the entries it lists and click
// them the way the mouse would.
class ReadingsFlow : public PlayFixture {
protected:
    view::SelectDialog& dialog() { return client->View().dialogs.frmSelect; }
    // Indexes the dialog's label array from the top. Entry 4 is the first entry that only a
    // five-entry page shows.
    QLabel* entry(int k) { return dialog().lbSelect[static_cast<std::size_t>(k)]; }

    // The captions of the entries the page shows.
    std::vector<QString> Shown() {
        // Counts only labels that are both visible and enabled. Labels left from a longer page
        // therefore do not count, and comparing the result with an expected vector checks the
        // count and the order of the readings.
        std::vector<QString> out;
        for (QLabel* label : dialog().lbSelect) {
            if (label->isVisible() && label->isEnabled()) {
                out.push_back(label->text());
            }
        }
        return out;
    }
    void Click(QLabel* label) {
        const QPointF at(2, 2);
        // Only a left-button release is delivered, with no press before it. These tests therefore
        // pass only if the chooser acts on the release alone.
        QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &release);
    }
    static protocol::DealMessage HandWithThreeWilds() {
        // Holds three wild cards (#14 to #16). Raising all three alone gives the nine readings
        // that the paging and picture tests walk through.
        return Deal({"3s#1", "4h#2", "5c#3", "6d#4", "7cw#14", "7dw#15", "7sw#16", "8s#5", "9h#6",
                     "10c#7", "11d#8", "12s#9", "13h#10"});
    }
};

// A single wild with 5 and 6 gives two readings, fewer than a page holds, so the next-page picture
// stays hidden and its label disabled. The table window is disabled and nothing goes out until a
// reading is chosen.
TEST_F(ReadingsFlow, TwoReadingsOfAWildCardAreOfferedOnOnePageAndTheChosenOneIsPlayed) {
    Dealt(HandWithOneWild());
    MyTurn();
    Raise({"5c#3", "6d#4", "7cw#14"});
    Press(game::kPlayButton);

    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(Shown(), (std::vector<QString>{"456  赖子作4", "567  赖子作7"}));
    EXPECT_TRUE(dialog().imgnext->isHidden());
    EXPECT_FALSE(dialog().lbNext->isEnabled());
    EXPECT_FALSE(client->View().window.isEnabled()) << "the table waits for the choice";
    EXPECT_TRUE(Sent().empty());

    // Choosing the second reading closes the dialog, gives the table its input back and sends
    // exactly one message. The three cards leave the hand, 13 becoming 10.
    Click(entry(1));
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(client->View().window.isEnabled());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // 5, 6, then the wild 7 standing for itself.
    EXPECT_EQ(BytesOf(sent[0], 15, 8), (std::vector<std::uint8_t>{2, 1, 3, 3, 0, 3, 4, 14}));
    EXPECT_EQ(BytesOf(sent[0], 40, 4), (std::vector<std::uint8_t>{7 * 16 + 2, 7, 1, 14}));
    EXPECT_EQ(own().cardCount, 10);
}

// Nine readings are split four on the first page and five on the second. The next-page picture is
// shown with its first picture id.
TEST_F(ReadingsFlow, NineReadingsTakeTwoPagesAndCancelPlaysNothing) {
    Dealt(HandWithThreeWilds());
    MyTurn();
    Raise({"7cw#14", "7dw#15", "7sw#16"});
    Press(game::kPlayButton);

    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(Shown(), (std::vector<QString>{"456  赖子作4,5,6", "567  赖子作5,6,7",
                                             "678  赖子作6,7,8", "789  赖子作7,8,9"}));
    EXPECT_FALSE(dialog().imgnext->isHidden());
    EXPECT_TRUE(dialog().lbNext->isEnabled());
    EXPECT_EQ(dialog().imgnext->PictureId(), 890);

    emit dialog().imgnext->Clicked();
    EXPECT_EQ(Shown(),
              (std::vector<QString>{"8910  赖子作8,9,10", "910J  赖子作9,10,J",
                                    "10JQ  赖子作10,J,Q", "JQK  赖子作J,Q,K", "QKA  赖子作Q,K,A"}));
    EXPECT_EQ(dialog().lbNext->text(), QStringLiteral("上一页"));
    EXPECT_EQ(dialog().imgnext->PictureId(), 894);
    // The spacing between two rows is measured from entries 4 and 5. Entry 4 then sits one full
    // row above entry 0, so a five-entry page starts higher.
    const int step = entry(5)->y() - entry(4)->y();
    EXPECT_EQ(entry(4)->y(), entry(0)->y() - step) << "five entries start one row higher";

    emit dialog().imgnext->Clicked();
    EXPECT_EQ(Shown(), (std::vector<QString>{"456  赖子作4,5,6", "567  赖子作5,6,7",
                                             "678  赖子作6,7,8", "789  赖子作7,8,9"}));
    EXPECT_EQ(dialog().lbNext->text(), QStringLiteral("下一页"));

    // Cancel closes the dialog and re-enables the table. The raised cards stay raised, nothing is
    // sent and the own turn stays open, so the player can still play another way.
    emit dialog().imgCancel->Clicked();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(client->View().window.isEnabled());
    EXPECT_EQ(RaisedCards().size(), 3u) << "the selection stays raised";
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(records().table.ownTurnOpen);
}

TEST_F(ReadingsFlow, AChosenReadingThatDoesNotBeatTheTableShowsTheNoticeAndCanBeChosenAgain) {
    Dealt(HandWithOneWild());
    // The table already holds 4, 5, 6. The first reading only equals it: the notice appears,
    // nothing is sent and the selection stays. Pressing play again hides the notice and reopens
    // the chooser, and the second reading then beats the table.
    MyTurn(3, {4, 5, 6});
    Raise({"5c#3", "6d#4", "7cw#14"});
    Press(game::kPlayButton);
    ASSERT_EQ(Shown(), (std::vector<QString>{"456  赖子作4", "567  赖子作7"}));

    Click(entry(0)); // 4-5-6 only equals the table
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(NoticeShowing());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(RaisedCards().size(), 3u);

    Press(game::kPlayButton);
    EXPECT_FALSE(NoticeShowing());
    Click(entry(1));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].U8(18), 3);
}

TEST_F(ReadingsFlow, TheTurnsTimeOutClosesTheChooserAndTheTableTakesInputAgain) {
    Dealt(HandWithOneWild());
    MyTurn();
    Raise({"5c#3", "6d#4", "7cw#14"});
    Press(game::kPlayButton);
    ASSERT_TRUE(game::ReadingsDialogOpen(client->Context()));

    // This is the close that the turn's time-out performs. A click afterwards on an entry of the
    // closed dialog must send nothing.
    game::CloseReadingsDialog(client->Context());
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(client->View().window.isEnabled());
    Click(entry(0));
    EXPECT_TRUE(Sent().empty()) << "a closed chooser plays nothing";
}

TEST_F(ReadingsFlow, TheButtonsSwapTheirPicturesOncePerEntryAndExit) {
    Dealt(HandWithThreeWilds());
    MyTurn();
    Raise({"7cw#14", "7dw#15", "7sw#16"});
    Press(game::kPlayButton);
    auto& ctx = client->Context();
    using game::ReadingsPointer;

    // Each button has a resting picture and a hover picture. Pointing at one swaps only that one,
    // and pointing at the background restores both. On page two the next picture uses its own
    // pair, 894 and 895 instead of 890 and 891.
    game::OnReadingsPointer(ctx, ReadingsPointer::NextButton);
    EXPECT_EQ(dialog().imgnext->PictureId(), 891);
    game::OnReadingsPointer(ctx, ReadingsPointer::CancelButton);
    EXPECT_EQ(dialog().imgCancel->PictureId(), 893);
    game::OnReadingsPointer(ctx, ReadingsPointer::Background);
    EXPECT_EQ(dialog().imgnext->PictureId(), 890);
    EXPECT_EQ(dialog().imgCancel->PictureId(), 892);

    emit dialog().imgnext->Clicked(); // page 2: the previous-page pictures
    game::OnReadingsPointer(ctx, ReadingsPointer::NextButton);
    EXPECT_EQ(dialog().imgnext->PictureId(), 895);
    game::OnReadingsPointer(ctx, ReadingsPointer::Background);
    EXPECT_EQ(dialog().imgnext->PictureId(), 894);
}

} // namespace
} // namespace kesto::testing
