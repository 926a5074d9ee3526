/*
 * Stages a mid-hand table for a screenshot by writing fixed sample values straight into the view's
 * widgets, with no game state behind them. DressSampleHand places the local hand, the plays at the
 * other seats with their wild marks, seat captions, stacks, bubbles, the clock and chat. It raises
 * the overlays last so they sit above every card. DressSampleDialogs fills the dialog widgets with
 * sample texts, list rows and portraits. Both only set pictures, texts, geometry and visibility,
 * so the view's elements and picture tables must already exist.
 */
#include "tools/kesto-table-shot/sample_hand.h"

#include "client/view/layout/display_scale.h"
#include "client/view/layout/table_layout.h"
#include "client/view/pictures/picture_table.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"

namespace kesto::tools {
namespace {

using kesto::view::ImageElement;
using kesto::view::ScaledLength;
using kesto::view::ShowResourcePicture;
using kesto::view::UsesLargePictures;
namespace pictures = kesto::view::pictures;

// A card's rank is its value modulo 16, so cards are compared as card % 16 against this.
constexpr int kWildRank = 12; // the queens
constexpr int kBombStamp = 814;

// Each call raises the card above its siblings, so where cards in a row overlap, the later one
// covers the earlier.
void ShowFace(kesto::view::TableView& view, ImageElement& image, int face) {
    ShowResourcePicture(view.window.Catalogue(), FacePicture(view.tables, face), image);
    image.show();
    image.raise();
}

} // namespace

void DressSampleHand(kesto::view::TableView& view) {
    auto& e = view.window.Elements();
    const double s = view.scale;
    const auto& catalogue = view.window.Catalogue();

    // The local hand: 17 cards across all suits, the jokers first. The
    // queens are the hand's wild rank and carry its seal.
    const int hand[] = {17, 16, 15, 47, 14, 62, 13, 29, 12, 44, 11, 59, 10, 26, 9, 40, 5};
    const int n = static_cast<int>(std::size(hand));
    for (int k = 0; k < n; ++k) {
        ImageElement& card = *e.cards.cardImage0[static_cast<std::size_t>(k)];
        // Cards 4 and 5 (values 14 and 62, both rank 14) sit 24 units above the 565 row.
        // ScaledLength applies the view scale s to each coordinate.
        card.move(ScaledLength(kesto::view::LocalHandCardLeft(500, n, k), s),
                  ScaledLength(k == 4 || k == 5 ? 565 - 24 : 565, s));
        ShowFace(view, card, hand[k]);
        // Example: 12 % 16 and 44 % 16 are both 12, so the cards at positions 8 and 9 get the wild
        // corner mark.
        if (hand[k] % 16 == kWildRank) {
            kesto::view::ShowResourceOverlay(catalogue, pictures::kWildCornerMark, card);
        }
    }
    // Indicator pictures are counted from rank 3, so rank 12 takes the one nine past
    // kWildIndicatorFirst.
    ShowResourcePicture(catalogue, pictures::kWildIndicatorFirst + kWildRank - 3, *e.cards.Vorla);
    e.cards.Vorla->show();

    // A play at each other seat, in the rows where the play view puts them.
    // The top seat's straight 4 5 6 7 8 holds a wild queen standing for the 6.
    const int plays[3][5] = {{7, 23, 39, 0, 0}, {52, 53, 44, 55, 56}, {18, 0, 0, 0, 0}};
    const double centres[3][2] = {{220, 320}, {560, 330}, {800, 320}};
    std::array<ImageElement*, 27>* rows[3] = {&e.cards.cardImage1, &e.cards.cardImage2,
                                              &e.cards.cardImage3};
    for (int p = 0; p < 3; ++p) {
        // A zero ends a play, so count is the number of leading non-zero cards, at most 5. The
        // last row {18,0,0,0,0} gives 1.
        int count = 0;
        while (count < 5 && plays[p][count] != 0) {
            ++count;
        }
        for (int k = 0; k < count; ++k) {
            ImageElement& card = *(*rows[p])[static_cast<std::size_t>(k)];
            // Cards step 0.22 × 80 = 17.6 apart, starting (0.11·count + 0.39) × 80 left of the
            // centre. For the five-card row at 560 that offset is 75.2, so lefts run from 484.8 to
            // 555.2. The top is the centre y minus 162 plus 40, so 330 gives 208.
            const double left = centres[p][0] - (0.11 * count + 0.39) * 80 + k * 0.22 * 80;
            card.move(ScaledLength(left, s), ScaledLength(centres[p][1] - 1.5 * 108 + 40, s));
            ShowFace(view, card, plays[p][k]);
            if (plays[p][k] % 16 == kWildRank) {
                // Frames are taken at index 5·(p+1), so the middle row uses imgVrkuang[10]. The
                // frame picture is counted from rank 3 like the indicator, here rank 6. The frame
                // copies the card's geometry and is raised over it.
                ImageElement& frame = *e.cards.imgVrkuang[static_cast<std::size_t>(5 * (p + 1))];
                ShowResourcePicture(catalogue, pictures::kWildFrameFirst + 6 - 3, frame);
                frame.setGeometry(card.geometry());
                frame.show();
                frame.raise();
            }
        }
    }

    // Seats: portraits, names, coins and levels.
    const char* names[4] = {"我自己", "清风徐来", "山水之间", "一二三四五六"};
    const char* levels[4] = {"侠客", "少侠", "大侠", "掌门"};
    for (int p = 0; p < 4; ++p) {
        const auto i = static_cast<std::size_t>(p);
        // Portraits are read at every fifth entry of view.tables.portraits, the same entries the
        // dialogs use.
        ShowResourcePicture(catalogue, view.tables.portraits[i * 5], *e.seats.Tou[i]);
        e.seats.Tou[i]->show();
        e.seats.Nid[i]->setText(QString::fromUtf8(names[p]) + QStringLiteral("[VIP] "));
        // The coin captions grow by 23456 per seat: 12000, 35456, 58912, 82368.
        e.seats.Cash[i]->setText(QString::number(12000 + 23456 * p) + QStringLiteral("金币"));
        e.seats.Level[i]->setText(QString::fromUtf8(levels[p]));
    }

    // Stacks of the other seats, the bottom cards, the banker marker.
    const int stacks[3] = {view.tables.stacks[0][3], 630, view.tables.stacks[1][3]};
    for (int p = 0; p < 3; ++p) {
        // At the small scale, each stack uses the picture 10 ids past the large one.
        ShowResourcePicture(catalogue, UsesLargePictures(s) ? stacks[p] : stacks[p] + 10,
                            *e.cards.shanImage[static_cast<std::size_t>(p)]);
        e.cards.shanImage[static_cast<std::size_t>(p)]->show();
    }
    ShowResourcePicture(catalogue, 196, *e.seats.UcDiZhu);
    e.seats.UcDiZhu->show();

    // Bid bubble at the top seat, pass bubble at the right; the turn is ours.
    ShowResourcePicture(catalogue, view.tables.bidBubbles[0], *e.seats.Speak[1]);
    e.seats.Speak[1]->show();
    ShowResourcePicture(catalogue, view.tables.playBubbles[16], *e.seats.Speak[3]);
    e.seats.Speak[3]->show();
    for (ImageElement* button : e.buttons.Operation) {
        button->show();
    }
    e.information.Time_Img->show();
    e.information.Number->setText(QStringLiteral("15"));
    e.information.Number->show();
    // The multiplier 4 and base 50 match the Location caption below.
    e.information.lblBeishu->setText(QStringLiteral("4"));
    e.information.lblBeishu->show();
    e.information.lblDifen_o->setText(QStringLiteral("50"));
    e.information.lblDifen_o->show();
    // The bomb that made it x4 has just gone off, and the own seat grabbed.
    ShowResourcePicture(catalogue, kBombStamp, *e.information.imgStamp);
    e.information.imgStamp->show();
    e.information.imgStamp->raise();
    ShowResourcePicture(catalogue, view.tables.ownBidBubbles[1], *e.seats.Speak[0]);
    e.seats.Speak[0]->show();
    e.chat.Sysmsg[0]->setText(QStringLiteral("清风徐来说道： 快点吧，我等到花儿都谢了"));
    e.chat.Sysmsg[1]->setText(QStringLiteral("山水之间说道： <b>不是标记</b>"));
    e.chat.Chat->setText(QStringLiteral("你好"));
    e.buttons.Location->setText(QStringLiteral("第 3 局  底分 50"));
    view.window.ShowStartPictures(false);
    // The overlays stay above the hand, as the hand view keeps them.
    for (QWidget* overlay : std::initializer_list<QWidget*>{
             e.buttons.imgLocation, e.buttons.Location, e.buttons.imgword1, e.buttons.imgword2,
             e.buttons.Bank, e.information.LbProp}) {
        // Each raise puts its widget above its siblings, so this loop must come after the card and
        // stamp raises. LbProp is raised last and ends on top.
        overlay->raise();
    }
}

void DressSampleDialogs(kesto::view::TableView& view) {
    auto& d = view.dialogs;
    const char* readings[] = {"567", "678"};
    for (int k = 0; k < 2; ++k) {
        d.frmSelect.lbSelect[static_cast<std::size_t>(k)]->setText(QString::fromUtf8(readings[k]));
        d.frmSelect.lbSelect[static_cast<std::size_t>(k)]->setEnabled(true);
        d.frmSelect.lbSelect[static_cast<std::size_t>(k)]->show();
    }
    d.frmOtherExit.Label1->setText(QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！"));
    // The exit dialog as a hand in progress shows it; the settings as they
    // stand at start-up.
    d.frmExit.ShowTableState(true);
    const char* states[] = {"", "开", "开", "绿色", "开"};
    for (int i = 0; i < kesto::view::SettingsWindow::kOptions; ++i) {
        d.VosSet.ShowOptionState(i, QString::fromUtf8(states[i]));
    }
    const char* values[9] = {"清风徐来", "男", "江苏南京", "1520", "100", "88", "2", "60", "41"};
    for (int i = 0; i < 9; ++i) {
        d.Information.Inf[static_cast<std::size_t>(i)]->setText(QString::fromUtf8(values[i]));
        // adjustSize fits each label to its new text, so longer values are not cut off.
        d.Information.Inf[static_cast<std::size_t>(i)]->adjustSize();
    }
    const char* names[4] = {"我自己", "清风徐来", "山水之间", "一二三四五六"};
    for (int p = 0; p < 4; ++p) {
        const auto i = static_cast<std::size_t>(p);
        for (auto* panel : {&d.Score.ID, &d.Hero.ID}) {
            (*panel)[i]->setText(QString::fromUtf8(names[p]));
        }
        ShowResourcePicture(view.window.Catalogue(), view.tables.portraits[i * 5], *d.Score.Tou[i]);
        ShowResourcePicture(view.window.Catalogue(), view.tables.portraits[i * 5], *d.Hero.Tou[i]);
        // Base 50 times multiplier 4 gives the 200 lost in the total. The final-score line goes
        // into the list four places on, State[i + 4].
        d.Score.State[i]->addItems({QStringLiteral("底分：50"), QStringLiteral("倍数：4"),
                                    QStringLiteral("总分：-200金币")});
        d.Score.State[i + 4]->addItem(QStringLiteral("  最终分：-200金币"));
        d.Hero.Grade[i]->addItems({QStringLiteral("200金币"), QStringLiteral("-100金币")});
        d.Hero.sunScore[i]->setText(QStringLiteral("100"));
    }
    d.Hero.Num->addItems({QStringLiteral("1"), QStringLiteral("2")});
    d.Talk.Text1->addItems({QStringLiteral("清风徐来说道： 快点吧，我等到花儿都谢了"),
                            QStringLiteral("你对山水之间说道： 好牌！")});
    d.huifu.List1->addItems(
        {QStringLiteral("大家好，很高兴见到各位！"), QStringLiteral("快点吧，我等到花儿都谢了。")});
    const char* dialects[] = {"普通话", "四川话", "粤语", "东北话"};
    for (int i = 0; i < 4; ++i) {
        d.FrmDialect.Lbl_dialect[static_cast<std::size_t>(i)]->setText(
            QString::fromUtf8(dialects[i]));
        d.FrmDialect.Lbl_dialect[static_cast<std::size_t>(i)]->show();
    }
}

} // namespace kesto::tools
