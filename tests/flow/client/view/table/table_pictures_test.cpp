// Pictures on the table: the tables name pictures the catalogue holds, the
// loader keeps the old picture for an unknown id, buttons change pictures
// with the pointer, and building decodes each picture once.

#include "client/view/widgets/show_picture.h"
#include "tests/flow/client/view/table/table_fixture.h"

#include <gtest/gtest.h>

namespace kesto::view {
namespace {

using testing::BuildTable;
using testing::SendMouse;
using testing::SharedCatalogue;

// Zero entries are not checked; every other id must be in the shared catalogue, and a failure
// names the table, the index and the id.
template <std::size_t N> void ExpectHeld(const std::array<int, N>& table, const char* what) {
    for (std::size_t k = 0; k < N; ++k) {
        if (table[k] != 0) {
            EXPECT_TRUE(SharedCatalogue().Has(table[k]))
                << what << " entry " << k << " id " << table[k];
        }
    }
}

TEST(PictureTablesAgainstTheCatalogue, EveryEntryNamesAHeldPicture) {
    // Both scales are checked because the tables are built for a scale.
    for (double scale : {1.0, 0.78125}) {
        const PictureTables t = BuildPictureTables(scale);
        ExpectHeld(t.faces, "faces");
        ExpectHeld(t.roundButtons, "round");
        ExpectHeld(t.roundPressed, "pressed");
        ExpectHeld(t.dialogButtons, "dialog");
        ExpectHeld(t.bidButtons, "bid");
        ExpectHeld(t.playBubbles, "play bubbles");
        ExpectHeld(t.bidBubbles, "bid bubbles");
        ExpectHeld(t.portraits, "portraits");
        ExpectHeld(t.readyMarks, "ready");
        for (const auto& stack : t.stacks) {
            ExpectHeld(stack, "stacks");
        }
        // Play buttons: every entry but the pressed ones of the first three.
        for (int j = 0; j < 6; ++j) {
            const ButtonPictures p = PlayButtonPictures(t, j);
            EXPECT_TRUE(SharedCatalogue().Has(p.normal)) << j;
            EXPECT_TRUE(SharedCatalogue().Has(p.hover)) << j;
            if (p.pressed != 0) {
                // A nonzero pressed id must be absent from the catalogue, which is why the play
                // button test below expects the hover picture to stay on a press.
                EXPECT_FALSE(SharedCatalogue().Has(p.pressed)) << j;
            }
        }
        // Every card face shows a picture as large as the other faces of its set.
        const QSize face = SharedCatalogue().SizeOf(FacePicture(t, 3));
        for (int f : {14, 15, 16, 17, 30, 47, 63}) {
            EXPECT_EQ(SharedCatalogue().SizeOf(FacePicture(t, f)), face) << f;
        }
    }
}

TEST(ShowResourcePicture, AnUnknownIdLeavesTheOldPicture) {
    ImageElement element(nullptr, QStringLiteral("probe"));
    // Id 150 must load first so the failures below have a picture to keep; each listed id must
    // return false and leave both the id and the pixmap, compared by cacheKey, unchanged.
    ASSERT_TRUE(ShowResourcePicture(SharedCatalogue(), 150, element));
    const qint64 shown = element.Picture().cacheKey();
    for (int id : {0, -1, 180, 999, 100000}) {
        EXPECT_FALSE(ShowResourcePicture(SharedCatalogue(), id, element)) << id;
        EXPECT_EQ(element.PictureId(), 150) << id;
        EXPECT_EQ(element.Picture().cacheKey(), shown) << id;
    }
    EXPECT_FALSE(ShowNamedPicture(SharedCatalogue(), QStringView(u"no_such_picture"), element));
    EXPECT_EQ(element.PictureId(), 150);
    // A held id still loads after the failures.
    EXPECT_TRUE(ShowResourcePicture(SharedCatalogue(), 151, element));
    EXPECT_EQ(element.PictureId(), 151);
}

TEST(TableBuild, BuildingTheTableAgainDecodesNothing) {
    // The shared catalogue may already hold pictures from other tests; a
    // catalogue of its own shows what one build costs.
    PictureCatalogue catalogue;
    TableView first(catalogue, 1.0);
    const int decoded = catalogue.DecodeCount();
    EXPECT_GT(decoded, 10);
    first.window.grab(); // painting the frame decodes its pieces once
    const int painted = catalogue.DecodeCount();
    TableView second(catalogue, 1.0);
    second.window.grab();
    // Neither the second build nor its painting adds to the count left by the first paint, so
    // every picture, frame pieces included, is decoded once per catalogue.
    EXPECT_EQ(catalogue.DecodeCount(), painted);
}

class ButtonPicturesTest : public ::testing::TestWithParam<double> {};

TEST_P(ButtonPicturesTest, RoundButtonsShowNormalHoverPressedAndBackToNormal) {
    const double s = GetParam();
    const auto view = BuildTable(s);
    TableElements& e = view->window.Elements();
    const PictureTables& t = view->tables;
    ImageElement& send = *e.buttons.AnNiu[0];
    ImageElement& start = *e.buttons.AnNiu[2];
    // send is round button 0 and start round button 2; send uses round entries 0 and 1 for normal
    // and hover, and start begins on entry 4.
    EXPECT_EQ(send.PictureId(), t.roundButtons[0]);
    EXPECT_EQ(start.PictureId(), t.roundButtons[4]);

    SendMouse(send, QEvent::MouseMove);
    EXPECT_EQ(send.PictureId(), t.roundButtons[1]);
    SendMouse(send, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(send.PictureId(), t.roundPressed[0]);
    // The release leaves the pointer over the button, so it goes back to hover, not to normal.
    SendMouse(send, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(send.PictureId(), t.roundButtons[1]);

    // The start button is pressed with the last pressed entry while it shows start.
    SendMouse(start, QEvent::MouseMove);
    SendMouse(start, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(start.PictureId(), t.roundPressed[9]);

    // A move over Pic1 returns both buttons to their normal pictures.
    SendMouse(*e.Pic1, QEvent::MouseMove);
    EXPECT_EQ(send.PictureId(), t.roundButtons[0]);
    EXPECT_EQ(start.PictureId(), t.roundButtons[4]);

    // Outside the start state the start button shows entry 6 instead.
    view->window.ShowStartPictures(false);
    EXPECT_EQ(start.PictureId(), t.roundButtons[6]);
}

TEST_P(ButtonPicturesTest, PlayButtonsKeepTheirHoverPictureWhenPressed) {
    const auto view = BuildTable(GetParam());
    TableElements& e = view->window.Elements();
    const PictureTables& t = view->tables;
    ImageElement& play = *e.buttons.Operation[0];
    EXPECT_EQ(play.PictureId(), t.playButtons[0]);
    SendMouse(play, QEvent::MouseMove);
    SendMouse(play, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(play.PictureId(), t.playButtons[1]); // entry 2 is not in the catalogue
    SendMouse(*e.Pic1, QEvent::MouseMove);
    EXPECT_EQ(play.PictureId(), t.playButtons[0]);
}

TEST_P(ButtonPicturesTest, PhraseAndWarehouseButtonsGoBackToTheirNormalPictures) {
    const double s = GetParam();
    const auto view = BuildTable(s);
    TableElements& e = view->window.Elements();
    // At scale 1 imgword1 shows 516 and hovers to 518 while imgword2 rests on 517; at 0.78125 the
    // same run is 520, 522 and 521. Bank uses 600 and 601 at both scales.
    const int phraseNormal = s == 1.0 ? 516 : 520;
    SendMouse(*e.buttons.imgword1, QEvent::MouseMove);
    SendMouse(*e.buttons.imgword2, QEvent::MouseMove);
    SendMouse(*e.buttons.Bank, QEvent::MouseMove);
    EXPECT_EQ(e.buttons.imgword1->PictureId(), phraseNormal + 2);
    EXPECT_EQ(e.buttons.Bank->PictureId(), 601);
    SendMouse(*e.Pic1, QEvent::MouseMove);
    EXPECT_EQ(e.buttons.imgword1->PictureId(), phraseNormal);
    EXPECT_EQ(e.buttons.imgword2->PictureId(), phraseNormal + 1);
    EXPECT_EQ(e.buttons.Bank->PictureId(), 600);
}

INSTANTIATE_TEST_SUITE_P(BothScales, ButtonPicturesTest, ::testing::Values(1.0, 0.78125));

TEST(FrameButtons, HoverPressedAndRestoreOnTheBackground) {
    const auto view = BuildTable(1.0);
    FrameElements& f = view->window.Elements().frame;
    // The other ImgClose entries hold the state pictures: shows(k) is true when ImgClose[0]
    // carries the same pixmap data as entry k, with 1 normal, 2 hover and 3 pressed.
    const auto shows = [&](int k) {
        return f.ImgClose[0]->Picture().cacheKey() ==
               f.ImgClose[static_cast<std::size_t>(k)]->Picture().cacheKey();
    };
    EXPECT_TRUE(shows(1));
    SendMouse(*f.ImgClose[0], QEvent::MouseMove);
    EXPECT_TRUE(shows(2));
    SendMouse(*f.ImgClose[0], QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(shows(3));
    // Released outside the button at (-5, -5), it still returns to hover; only the move over the
    // window's background brings back the normal picture.
    SendMouse(*f.ImgClose[0], QEvent::MouseButtonRelease, Qt::LeftButton, {-5, -5});
    EXPECT_TRUE(shows(2));
    SendMouse(view->window, QEvent::MouseMove, Qt::NoButton, {100, 5});
    EXPECT_TRUE(shows(1));
}

} // namespace
} // namespace kesto::view
