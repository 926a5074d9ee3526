// The elements of the table stand where the table's design puts them, times
// the display scale, and carry the behaviour's names.

#include "client/view/layout/table_layout.h"
#include "tests/flow/client/view/table/table_fixture.h"

#include <QLabel>
#include <cmath>
#include <gtest/gtest.h>

namespace kesto::view {
namespace {

using testing::BuildTable;

// One expected rectangle from the design, in scale-1 pixels; name and index go unchanged to
// TableWindow::Element, and -1 is used for names that are single widgets in the element groups,
// such as Chat and Number.
struct Place {
    const char* name;
    int index;
    // Any field left at 0 is skipped by the check, not only the sizes, so an element designed at
    // left 0 gets no left check.
    double left, top, width, height; // at scale 1; size 0 = the picture's size
};

// Places as the table's design fixes them.
const Place kDesignedPlaces[] = {
    {"cardImage0", 0, 197.6, 565, 90, 120},
    {"cardImage0", 26, 197.6 + 26 * 19.8, 565, 90, 120},
    {"cardImage1", 0, 0, 0, 80, 108}, // size only: the play view places these
    {"cardImage3", 26, 0, 0, 80, 108},
    {"imgCardMove", -1, 0, 0, 80, 108},
    {"imgDipai", 0, 415, 305, 82, 108},
    {"imgDipaiTask", -1, 480, 113, 90, 60},
    {"imgVrkuang", 0, 0, 0, 80, 108},
    {"imgVorla", 0, 0, 0, 50, 75},
    {"Vorla", -1, 920, 92, 0, 0},
    {"Tou", 0, 10, 666, 85, 90},
    {"Tou", 1, 7, 15, 70, 62},
    {"Tou", 2, 347, 15, 70, 62},
    {"Tou", 3, 694, 15, 70, 62},
    {"Nid", 0, 181, 698, 0, 0},
    {"Cash", 0, 181, 722, 0, 0},
    {"Level", 0, 181, 745, 0, 0},
    {"Nid", 1, 165, 13, 0, 0},
    {"Cash", 1, 165, 38, 0, 0},
    {"Level", 1, 165, 62, 0, 0},
    {"Nid", 2, 509, 13, 0, 0},
    {"Cash", 2, 509, 40, 0, 0},
    {"Level", 2, 509, 62, 0, 0},
    {"Nid", 3, 852, 13, 0, 0},
    {"Cash", 3, 852, 40, 0, 0},
    {"Level", 3, 852, 62, 0, 0},
    {"OK", 0, 100, 666, 0, 0},
    {"OK", 1, 7, 85, 0, 0},
    {"OK", 2, 347, 85, 0, 0},
    {"OK", 3, 694, 85, 0, 0},
    {"Operation", 0, 400, 470, 0, 0},
    {"btnJiaofen", 0, 360, 0, 60, 40},
    {"Speak", 1, 110, 355, 0, 0},
    {"Speak", 2, 450, 130, 0, 0},
    {"imgBeishu_o", -1, 8, 608, 80, 40},
    {"lblBeishu", -1, 48, 616, 36, 28},
    {"imgDifen", -1, 8, 0, 80, 40},
    {"lblDifen_o", -1, 40, 576, 36, 28},
    {"Chat", -1, 312, 730, 250, 26},
    {"Sysmsg", 0, 312, 690, 281, 0},
    {"Sysmsg", 1, 312, 0, 281, 0},
    {"Lbchat", -1, 594, 695, 25, 33},
    {"sc_chat", 0, 595, 695, 0, 0},
    {"sc_chat", 1, 594, 723, 0, 0},
    {"AnNiu", 0, 570, 730, 50, 30},
    {"AnNiu", 1, 648, 706, 0, 0},
    {"imgword2", -1, 636, 681, 60, 20},
    {"imgword1", -1, 0, 0, 60, 20},
    {"imgLocation", -1, 626, 653, 0, 0},
    {"Location", -1, 760, 669, 0, 0},
    {"Bank", -1, 690, 666, 0, 0},
    {"Bird", -1, 938, 682, 75, 74},
    {"Number", -1, 0, 0, 27, 24},
    {"lblShow", -1, 0, 0, 240, 0},
    {"imgFaPai", -1, 467, 280, 100, 140},
    {"shanImage", 0, 5, 240, 200, 200},
    {"shanImage", 1, 432, 85, 200, 200},
    {"shanImage", 2, 885, 240, 200, 200},
    {"bombPlayer", -1, 400, 280, 225, 225},
    {"UcDiZhu", -1, 0, 0, 49, 73},
};

class TablePlaces : public ::testing::TestWithParam<double> {};

// lround rounds halves away from zero: card 26 of cardImage0, designed at 197.6 + 26 * 19.8 =
// 712.4, must stand at 712 at scale 1 and at 712.4 * 0.78125 = 556.5625, so 557, at the small
// scale.
int At(double design, double scale) {
    return static_cast<int>(std::lround(design * scale));
}

TEST_P(TablePlaces, DesignedElementsStandAtTheirPlacesTimesTheScale) {
    const double s = GetParam();
    const auto view = BuildTable(s);
    for (const Place& p : kDesignedPlaces) {
        // Each place is found by name; a missing element stops the test before its geometry is
        // read through a null pointer.
        QWidget* element = view->window.Element(QString::fromLatin1(p.name), p.index);
        ASSERT_NE(element, nullptr) << p.name << "[" << p.index << "]";
        const QRect g = element->geometry();
        const std::string what = std::string(p.name) + "[" + std::to_string(p.index) + "]";
        if (p.left != 0) {
            EXPECT_EQ(g.left(), At(p.left, s)) << what;
        }
        if (p.top != 0) {
            EXPECT_EQ(g.top(), At(p.top, s)) << what;
        }
        if (p.width != 0) {
            EXPECT_EQ(g.width(), At(p.width, s)) << what;
        }
        if (p.height != 0) {
            EXPECT_EQ(g.height(), At(p.height, s)) << what;
        }
    }
}

// Rows are checked relative to their first element, so they hold at both scales without listing
// each position.
TEST_P(TablePlaces, RowsFollowTheirFirstElement) {
    const double s = GetParam();
    const auto view = BuildTable(s);
    const ButtonElements& b = view->window.Elements().buttons;
    // The three play buttons stand 1.3 button widths apart.
    const int width = b.Operation[0]->width();
    // The 2-pixel tolerance leaves room for positions rounded to whole pixels.
    EXPECT_NEAR(b.Operation[1]->x() - b.Operation[0]->x(), 1.3 * width, 2);
    EXPECT_NEAR(b.Operation[2]->x() - b.Operation[1]->x(), 1.3 * width, 2);
    // The round buttons after AnNiu(1) follow it to the right.
    for (int i = 2; i <= 4; ++i) {
        // right() is the last pixel column, so each button must start at least one pixel past the
        // one before, on the same row as AnNiu[1].
        EXPECT_GT(b.AnNiu[static_cast<std::size_t>(i)]->x(),
                  b.AnNiu[static_cast<std::size_t>(i - 1)]->geometry().right())
            << i;
        EXPECT_EQ(b.AnNiu[static_cast<std::size_t>(i)]->y(), b.AnNiu[1]->y());
    }
    // Bid buttons 1 to 3 share the row of button 0 and run left to right.
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(b.btnJiaofen[static_cast<std::size_t>(k)]->y(), b.btnJiaofen[0]->y());
        EXPECT_GT(b.btnJiaofen[static_cast<std::size_t>(k)]->x(),
                  b.btnJiaofen[static_cast<std::size_t>(k - 1)]->x());
    }
}

TEST_P(TablePlaces, EveryElementOfTheDesignIsBuiltWithItsVisibility) {
    const double s = GetParam();
    const auto view = BuildTable(s);
    // TableDesign lists the designed elements; each must exist and start hidden or shown exactly
    // as its entry says.
    for (const ElementPlace& place : TableDesign()) {
        const QString name = QString::fromLatin1(place.name.data(), place.name.size());
        QWidget* element = view->window.Element(name, place.index);
        ASSERT_NE(element, nullptr) << place.name << "[" << place.index << "]";
        // isHidden reads the widget's own hidden flag, which is meaningful although the table
        // window is never shown.
        EXPECT_EQ(element->isHidden(), place.hiddenAtStart)
            << place.name << "[" << place.index << "]";
        if (place.name == "Pic1" || place.name == "Pic2") {
            continue; // the surfaces stand in the frame, the rest on Pic1
        }
        // PlaceAt gives the scaled pixel rectangle of the entry; only its top-left corner is
        // compared here.
        const PixelRect r = PlaceAt(place, s);
        EXPECT_EQ(element->pos(), QPoint(r.left, r.top)) << place.name << "[" << place.index << "]";
    }
}

// The named groups and the lookup by name must return the very same widget pointers.
TEST_P(TablePlaces, GroupsReachTheSameWidgetsAsTheirNames) {
    const auto view = BuildTable(GetParam());
    const TableWindow& w = view->window;
    const TableElements& e = w.Elements();
    // Indices 0 to 26 give 27 cards per row, so 26, as used in the designed places, is the last
    // card.
    for (int k = 0; k < 27; ++k) {
        EXPECT_EQ(e.cards.cardImage0[static_cast<std::size_t>(k)], w.Element("cardImage0", k));
        EXPECT_EQ(e.cards.cardImage2[static_cast<std::size_t>(k)], w.Element("cardImage2", k));
    }
    EXPECT_EQ(e.buttons.AnNiu[8], w.Element("AnNiu", 8));
    EXPECT_EQ(e.chat.Sysmsg[1], w.Element("Sysmsg", 1));
    EXPECT_EQ(e.information.Time_Img, w.Element("Time_Img"));
    EXPECT_EQ(e.information.Number, w.Element("Number"));
    EXPECT_EQ(e.frame.ImgClose[0], w.Element("ImgClose", 0));
    // Every element of the groups exists: nothing was left unnamed.
    for (const auto* card : e.cards.cardImage3) {
        EXPECT_NE(card, nullptr);
    }
    EXPECT_NE(e.chat.Chat, nullptr);
    EXPECT_NE(e.seats.UcDiZhu, nullptr);
    EXPECT_NE(e.frame.LbMove, nullptr);
    EXPECT_NE(e.information.ImgProp[0], nullptr);
}

TEST_P(TablePlaces, TheTableFillsTheFrameAndTheFrameButtonsSitTopRight) {
    const double s = GetParam();
    const auto view = BuildTable(s);
    const TableElements& e = view->window.Elements();
    // Pic1 is the designed 1016 by 768 scaled, so 794 by 600 at 0.78125, since 793.75 rounds up;
    // its top of 20 is not scaled.
    EXPECT_EQ(e.Pic1->size(), QSize(At(1016, s), At(768, s)));
    EXPECT_EQ(e.Pic1->y(), 20); // the title strip, 300 twips
    const QRect close = e.frame.ImgClose[0]->geometry();
    // right() + 1 is the exclusive right edge: the close image ends 5 pixels before the window's
    // width and the minimise image ends 2 pixels before the close image begins, at both scales.
    EXPECT_EQ(close.right() + 1, view->window.width() - 5); // 70 twips from the edge
    EXPECT_EQ(e.frame.ImgMin[0]->geometry().right() + 1, close.left() - 2);
    // ImgClose[1] supplies a state picture and stays hidden within the window.
    EXPECT_FALSE(e.frame.ImgClose[1]->isVisibleTo(&view->window));
    EXPECT_TRUE(view->window.windowFlags().testFlag(Qt::FramelessWindowHint));
}

INSTANTIATE_TEST_SUITE_P(BothScales, TablePlaces, ::testing::Values(1.0, 0.78125));

TEST(TableLabels, EveryLabelOfTheTableAndItsWindowsIsPlainText) {
    const auto view = BuildTable(1.0);
    std::vector<QWidget*> windows = {&view->window,
                                     &view->dialogs.frmSelect,
                                     &view->dialogs.frmExit,
                                     &view->dialogs.frmOtherExit,
                                     &view->dialogs.Score,
                                     &view->dialogs.Hero,
                                     &view->dialogs.Information,
                                     &view->dialogs.Talk,
                                     &view->dialogs.huifu,
                                     &view->dialogs.VosSet,
                                     &view->dialogs.FrmDialect};
    int labels = 0;
    for (QWidget* window : windows) {
        // Every QLabel child of the table and of ten dialog windows is counted, so the final check
        // also catches labels going missing.
        for (QLabel* label : window->findChildren<QLabel*>()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
            ++labels;
        }
    }
    EXPECT_GT(labels, 60);
    // With the plain text format checked above, a caption containing tags keeps them as literal
    // characters, and text() returns them unchanged.
    view->window.SetCaption(QStringLiteral("<b>桌</b>"));
    EXPECT_EQ(view->window.Elements().frame.lcaption->text(), QStringLiteral("<b>桌</b>"));
}

TEST(TableDialogs, TheWindowsCarryTheirElements) {
    const auto view = BuildTable(1.0);
    TableDialogs& d = view->dialogs;
    EXPECT_EQ(d.frmSelect.objectName(), "frmSelect");
    // Each reading label of the select dialog exists and starts hidden.
    for (QLabel* reading : d.frmSelect.lbSelect) {
        ASSERT_NE(reading, nullptr);
        EXPECT_TRUE(reading->isHidden());
    }
    // Page 2 starts again at the top of page 1.
    EXPECT_EQ(d.frmSelect.lbSelect[4]->y(), d.frmSelect.lbSelect[0]->y());
    // The select dialog's next and cancel images start on fixed picture ids, and its next label
    // carries a fixed caption.
    EXPECT_EQ(d.frmSelect.imgnext->PictureId(), 890);
    EXPECT_EQ(d.frmSelect.imgCancel->PictureId(), 892);
    EXPECT_EQ(d.frmSelect.lbNext->text(), QStringLiteral("下一页"));
    EXPECT_EQ(d.VosSet.Command2[0]->PictureId(), 877);
    EXPECT_EQ(d.VosSet.Command2[1]->PictureId(), 174);
    EXPECT_EQ(d.VosSet.Command2[3]->PictureId(), 176);
    EXPECT_EQ(d.Information.captions[1]->text(), QStringLiteral("性    别"));
    EXPECT_EQ(d.Hero.Grade.size(), 4u);
    EXPECT_EQ(d.Score.State.size(), 8u);
    // An opacity of 200 out of 255, about 0.784, is expected on both the exit and the chat
    // windows, within 0.01.
    EXPECT_NEAR(d.frmExit.windowOpacity(), 200.0 / 255.0, 0.01);
    EXPECT_NEAR(d.Talk.windowOpacity(), 200.0 / 255.0, 0.01);
}

TEST(TableDialogs, TheReadingsDialogShrinksAtTheSmallScale) {
    // Only the small scale is built here; size and child positions are exact pixel values.
    const auto view = BuildTable(0.78125);
    SelectDialog& select = view->dialogs.frmSelect;
    // 3240 x 2325 twips.
    EXPECT_EQ(select.size(), QSize(216, 155));
    EXPECT_EQ(select.imgnext->pos(), QPoint(23, 121));
    EXPECT_EQ(select.imgCancel->pos(), QPoint(117, 121));
}

} // namespace
} // namespace kesto::view
