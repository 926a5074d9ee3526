// The keys of the table, the popup windows a press on the table closes,
// minimising and restoring.

#include "client/view/layout/display_scale.h"
#include "tests/flow/client/view/table/table_fixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace kesto::view {
namespace {

using testing::BuildTable;
using testing::Click;
using testing::SendKey;
using testing::SendMouse;

// Every test gets a fresh table at scale 1.0; window, dialogs and table are bound from view, so
// they must stay declared after it, since members are initialised in declaration order.
class TableKeys : public ::testing::Test {
protected:
    std::unique_ptr<TableView> view = BuildTable(1.0);
    TableWindow& window = view->window;
    TableDialogs& dialogs = view->dialogs;
    ImageElement& table = *view->window.Elements().Pic1;
};

TEST_F(TableKeys, AltThenCOpensTheChatWindowWhereTheTablePlacesIt) {
    SendKey(table, Qt::Key_Alt, Qt::AltModifier);
    SendKey(table, Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(dialogs.Talk.isVisible());
    const QRect pic1 = table.geometry();
    // The chat window is placed relative to Pic1, truncating each product: with Pic1 1016 by 768
    // at top 20, as the places tests expect at scale 1, it lands int(304.8) = 304 right of window
    // x plus Pic1's left, and 20 + int(526.08) = 546 below window y.
    EXPECT_EQ(dialogs.Talk.pos(), QPoint(window.x() + pic1.left() + int(0.3 * pic1.width()),
                                         window.y() + pic1.top() + int(0.685 * pic1.height())));
    EXPECT_TRUE(dialogs.Talk.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The same keys in the chat window close it.
    SendKey(*dialogs.Talk.Text1, Qt::Key_Alt, Qt::AltModifier);
    SendKey(*dialogs.Talk.Text1, Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(dialogs.Talk.isVisible());
}

// Adding Shift to the held modifiers keeps the chat window shut, so the chord must be Alt with C
// alone, not any set that includes Alt.
TEST_F(TableKeys, AltShiftCDoesNotOpenTheChatWindow) {
    SendKey(table, Qt::Key_Alt, Qt::AltModifier);
    SendKey(table, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier);
    SendKey(table, Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_FALSE(dialogs.Talk.isVisible());
}

// The chord sent to the chat input line, rather than to the table surface, opens nothing.
TEST_F(TableKeys, TypingCInTheChatInputOpensNothing) {
    QLineEdit& chat = *window.Elements().chat.Chat;
    SendKey(chat, Qt::Key_Alt, Qt::AltModifier);
    SendKey(chat, Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(dialogs.Talk.isVisible());
}

TEST_F(TableKeys, EscapeTogglesTheExitDialogWithTheBackgroundOfTheTableState) {
    bool handRunning = false;
    // The query is read again on every Escape, so changing the captured local between presses is
    // enough to switch the table state without rebuilding anything.
    window.SetHandRunningQuery([&] { return handRunning; });
    QSignalSpy escapes(&window, &TableWindow::EscapePressed);
    SendKey(table, Qt::Key_Escape);
    ASSERT_TRUE(dialogs.frmExit.isVisible());
    // The key of the idle background is kept so the third press, made while a hand runs, can be
    // shown to carry a different pixmap.
    const qint64 idle = dialogs.frmExit.Background().Picture().cacheKey();
    SendKey(table, Qt::Key_Escape);
    EXPECT_FALSE(dialogs.frmExit.isVisible());
    handRunning = true;
    SendKey(table, Qt::Key_Escape);
    EXPECT_TRUE(dialogs.frmExit.isVisible());
    EXPECT_NE(dialogs.frmExit.Background().Picture().cacheKey(), idle);
    // EscapePressed is emitted on each of the three presses, the one that closes the dialog
    // included.
    EXPECT_EQ(escapes.count(), 3);
}

TEST_F(TableKeys, TheExitDialogSaysWhatLeavingCostsInAndOutsideAHand) {
    bool handRunning = false;
    window.SetHandRunningQuery([&] { return handRunning; });
    QLabel& sentence = *dialogs.frmExit.lblLeave;
    SendKey(table, Qt::Key_Escape);
    ASSERT_TRUE(dialogs.frmExit.isVisible());
    EXPECT_EQ(sentence.text(), QStringLiteral("离开本桌，回到游戏大厅。"));
    // This press only closes the dialog, so the next one reopens it after handRunning changes and
    // the sentence can be read again.
    SendKey(table, Qt::Key_Escape);
    handRunning = true;
    SendKey(table, Qt::Key_Escape);
    EXPECT_EQ(
        sentence.text(),
        QStringLiteral("牌局正在进行：现在离开，这一局由电脑替你打完，输赢照常计入你的金币。"));
    EXPECT_TRUE(sentence.isVisible());
    EXPECT_EQ(sentence.textFormat(), Qt::PlainText);
    // Between the sign and the buttons, inside the dialog.
    EXPECT_TRUE(dialogs.frmExit.rect().contains(sentence.geometry()));
    EXPECT_LE(sentence.geometry().bottom(), dialogs.frmExit.pbCloseMe->y());
}

TEST(RulesWindow, FitsOverTheTableAtBothScalesWithEveryExampleDrawn) {
    // Both scales run in one test; ScaledLength turns the design width of 560 into the expected
    // pixel width for each.
    for (double scale : {1.0, 0.78125}) {
        SCOPED_TRACE(scale);
        const auto view = BuildTable(scale);
        RulesWindow& rules = view->dialogs.frmRules;
        const QSize table = view->window.size();
        EXPECT_LT(rules.width(), table.width());
        EXPECT_LT(rules.height(), table.height());
        EXPECT_EQ(rules.width(), ScaledLength(560, scale));
        EXPECT_TRUE(rules.rect().contains(rules.scroller->geometry()));
        EXPECT_TRUE(rules.rect().contains(rules.Image1->geometry()));
        // An ASSERT failure returns from the whole test body, so an empty list ends the checks for
        // both scales instead of letting the loop below pass with nothing in it.
        ASSERT_FALSE(rules.pictures.empty());
        for (QLabel* picture : rules.pictures) {
            EXPECT_FALSE(picture->pixmap().isNull()) << picture->objectName().toStdString();
            // Each example's cards fit beside its caption.
            EXPECT_LT(picture->width(), rules.scroller->width() / 2);
        }
        for (QLabel* label : rules.findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
            }
        }
        EXPECT_GE(rules.titles.size(), 8u);
    }
}

TEST_F(TableKeys, F1HidesTheSmallWindowsAndMinimises) {
    // The same eight windows are shown and then checked; F1 must hide each one, emit the boss key
    // and plug-in key signals once each, and leave the table minimised.
    window.show();
    QSignalSpy bossKey(&window, &TableWindow::BossKeyPressed);
    QSignalSpy pluginKeys(&window, &TableWindow::PluginKeyPressed);
    for (QWidget* w : std::initializer_list<QWidget*>{
             &dialogs.Information, &dialogs.Talk, &dialogs.huifu, &dialogs.VosSet, &dialogs.frmExit,
             &dialogs.Hero, &dialogs.Score, &dialogs.FrmDialect}) {
        w->show();
    }
    SendKey(table, Qt::Key_F1);
    for (QWidget* w : std::initializer_list<QWidget*>{
             &dialogs.Information, &dialogs.Talk, &dialogs.huifu, &dialogs.VosSet, &dialogs.frmExit,
             &dialogs.Hero, &dialogs.Score, &dialogs.FrmDialect}) {
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
    EXPECT_EQ(bossKey.count(), 1);
    ASSERT_EQ(pluginKeys.count(), 1);
    // The plug-in signal's first argument carries the key code the test expects: 112 for F1 here
    // and 114 for F3 in the next test.
    EXPECT_EQ(pluginKeys.at(0).at(0).toInt(), 112);
    EXPECT_TRUE(window.isMinimized());
}

TEST_F(TableKeys, F2ToF6ReachThePlugInOnlyWhileTheChatInputHasNoFocus) {
    QSignalSpy pluginKeys(&window, &TableWindow::PluginKeyPressed);
    SendKey(table, Qt::Key_F3);
    ASSERT_EQ(pluginKeys.count(), 1);
    EXPECT_EQ(pluginKeys.at(0).at(0).toInt(), 114);
    window.show();
    // hasFocus is only true for a widget in the active window, so the table is shown and made
    // active before the ASSERT confirms the chat input holds focus.
    QApplication::setActiveWindow(&window);
    QLineEdit& chat = *window.Elements().chat.Chat;
    chat.setFocus();
    ASSERT_TRUE(chat.hasFocus());
    SendKey(chat, Qt::Key_F6);
    // F6 goes both to the chat input and straight to the table, yet the count stays at the one F3
    // press: while the chat input has focus the key is blocked whichever widget receives it.
    SendKey(table, Qt::Key_F6);
    EXPECT_EQ(pluginKeys.count(), 1);
}

TEST(PopupClosing, AButtonDownOnTheTableHidesThePopups) {
    const auto view = BuildTable(1.0);
    TableDialogs& d = view->dialogs;
    const std::initializer_list<QWidget*> popups = {&d.huifu,  &d.Talk,  &d.FrmDialect,
                                                    &d.VosSet, &d.Score, &d.Hero};
    for (QWidget* w : popups) {
        w->show();
    }
    SendMouse(*view->window.Elements().Pic1, QEvent::MouseButtonPress, Qt::RightButton);
    for (QWidget* w : popups) {
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
}

TEST(PopupClosing, TheSecondSurfaceClosesOnlyDuringASession) {
    const auto view = BuildTable(1.0);
    TableDialogs& d = view->dialogs;
    bool session = false;
    view->window.SetSessionActiveQuery([&] { return session; });
    d.Score.show();
    d.Talk.show();
    d.VosSet.show();
    ImageElement& pic2 = *view->window.Elements().Pic2;
    // Without a session the press on Pic2 leaves Score shown; once the query turns true the same
    // press hides Score and Talk.
    SendMouse(pic2, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(d.Score.isVisible());
    session = true;
    SendMouse(pic2, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_FALSE(d.Score.isVisible());
    EXPECT_FALSE(d.Talk.isVisible());
    EXPECT_TRUE(d.VosSet.isVisible()); // not one of the windows this surface closes
}

TEST(PointerOverTable, HidesTheTooltipBoxAndTheInformationPopup) {
    const auto view = BuildTable(1.0);
    TableElements& e = view->window.Elements();
    QSignalSpy moved(&view->window, &TableWindow::PointerOverTable);
    // The table window is never shown here, so isVisible would be false for the label anyway;
    // isHidden reads the label's own hidden flag, which the move must set.
    e.information.lblShow->show();
    view->dialogs.Information.show();
    SendMouse(*e.Pic1, QEvent::MouseMove);
    EXPECT_TRUE(e.information.lblShow->isHidden());
    EXPECT_FALSE(view->dialogs.Information.isVisible());
    EXPECT_EQ(moved.count(), 1);
}

TEST(MinimiseAndRestore, MinimisingHidesTheBombAndRestoringReports) {
    const auto view = BuildTable(1.0);
    TableWindow& window = view->window;
    window.show();
    QSignalSpy minimised(&window, &TableWindow::Minimised);
    QSignalSpy restored(&window, &TableWindow::Restored);
    window.Elements().information.bombPlayer->show();
    // Each state change of the shown window must emit its signal once; the bomb picture is checked
    // through its own hidden flag.
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(window.Elements().information.bombPlayer->isHidden());
    EXPECT_EQ(minimised.count(), 1);
    window.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(restored.count(), 1);
}

TEST(FrameButtons, MinimiseHidesTheChatWindowsAndCloseAsksLikeTheExitButton) {
    const auto view = BuildTable(1.0);
    TableWindow& window = view->window;
    window.show();
    view->dialogs.Talk.show();
    view->dialogs.VosSet.show();
    QSignalSpy exitClicks(window.Elements().buttons.AnNiu[8], &ImageElement::Clicked);
    // A click on the frame's close image must make the exit button AnNiu[8] emit Clicked once, so
    // closing asks the same way the exit button does.
    Click(*window.Elements().frame.ImgClose[0]);
    EXPECT_EQ(exitClicks.count(), 1);
    Click(*window.Elements().frame.ImgMin[0]);
    EXPECT_FALSE(view->dialogs.Talk.isVisible());
    EXPECT_FALSE(view->dialogs.VosSet.isVisible());
    EXPECT_TRUE(window.isMinimized());
}

TEST(FrameDrag, TheTitleStripMovesTheWindow) {
    const auto view = BuildTable(1.0);
    TableWindow& window = view->window;
    window.move(100, 100);
    window.show();
    view->dialogs.Talk.show();
    QLabel& strip = *window.Elements().frame.LbMove;
    SendMouse(strip, QEvent::MouseButtonPress, Qt::LeftButton, {10, 5});
    EXPECT_FALSE(view->dialogs.Talk.isVisible());
    const QPoint before = window.pos();
    // Built by hand because SendMouse reports held buttons only on a press, while a drag needs
    // Left held during the move; going from (10, 5) to (40, 25) must shift the window by (30, 20).
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 25), strip.mapToGlobal(QPointF(40, 25)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&strip, &move);
    EXPECT_EQ(window.pos(), before + QPoint(30, 20));
}

} // namespace
} // namespace kesto::view
