/*
 * Produces a screenshot of the settlement panel over a finished hand. SettleSampleHand deals the
 * sample hand and builds a made-up end-of-hand message, then encodes and decodes it. The rules'
 * settlement runs over that message with fixed seat inputs. Its reveals are written into a sample
 * table state and arranged by rank, and the stacks and bottom cards are hidden. FillPanels copies
 * the settlement's lines into the score and hero panels, and ready marks appear at the other
 * seats. The window is then grabbed, and the score panel is painted over it at the dialog opacity.
 */
#include "tools/kesto-table-shot/settlement_shot.h"

#include "client/view/hand/hand_display.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/end_of_hand.h"
#include "core/rules/card.h"
#include "core/rules/settlement.h"
#include "tools/kesto-table-shot/deal_shot.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <cstdio>
#include <vector>

namespace kesto::tools {
namespace {

using kesto::rules::MakeCard;

// What the panel shows is the client's settlement panel, filled the same
// way: lines in order, the breakdown lists in their colour.
void FillPanels(kesto::view::TableView& view, const kesto::rules::Settlement& s) {
    auto& score = view.dialogs.Score;
    auto& hero = view.dialogs.Hero;
    const char* names[] = {"小明", "左边的老王", "对家", "右手边"};
    // List j of the settlement fills score.State[j], keeping the settlement's order.
    for (std::size_t j = 0; j < s.lists.size(); ++j) {
        for (const std::string& line : s.lists[j]) {
            score.State[j]->addItem(QString::fromStdString(line));
        }
    }
    hero.Num->addItem(QString::fromStdString(s.handNumberLine));
    for (std::size_t p = 0; p < 4; ++p) {
        const auto& result = s.positions[p];
        // Black keeps the panel's own text colour, as the client does.
        const std::uint32_t c = result.listColour;
        // The colour is packed with red in the low byte and blue in bits 16–23, so 0x0000FF gives
        // pure red.
        const QColor colour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        // The kBlack test sits in the loop condition, so a black position leaves every item's
        // colour untouched.
        for (int i = 0; c != kesto::rules::kBlack && i < score.State[p]->count(); ++i) {
            score.State[p]->item(i)->setForeground(colour);
        }
        score.ID[p]->setText(QString::fromUtf8(names[p]));
        // Portraits here are read at every fourth entry.
        const int portrait = view.tables.portraits[p * 4];
        score.Tou[p]->SetPicture(view.window.Catalogue().Pixmap(portrait), portrait);
        score.Tou[p]->show();
        for (const std::string& line : result.gradeLines) {
            hero.Grade[p]->addItem(QString::fromStdString(line));
        }
        // With no caption, the running-total label is set empty.
        hero.sunScore[p]->setText(QString::fromStdString(result.runningTotalCaption.value_or("")));
    }
}

kesto::protocol::EndOfHand SampleEndOfHand() {
    kesto::protocol::EndOfHand e;
    e.seatMask = 1;
    e.baseStake = 100;
    e.currency = kesto::protocol::kCurrencyCoins;
    e.callDoubling = true;
    const std::int64_t subtotals[] = {-1200, 400, 400, 400};
    // Each final is three times its subtotal, and both columns sum to zero: -1200 + 3 × 400 = 0.
    const std::int64_t finals[] = {-3600, 1200, 1200, 1200};
    for (std::size_t k = 0; k < 4; ++k) {
        auto& row = e.rows[k];
        // Row k carries seat bit 1<<k, giving 1, 2, 4 and 8. The own seat is bit 1, as e.seatMask
        // says.
        row.seatMask = static_cast<std::uint8_t>(1u << k);
        row.subtotal = kesto::protocol::SettlementAmount::Of(subtotals[k]);
        row.finalScore = kesto::protocol::SettlementAmount::Of(finals[k]);
    }
    e.rows[0].capCode = kesto::protocol::kCapCoinCap;
    e.rows[1].doublingCode = kesto::protocol::kDoublingGrabbed;
    e.rows[3].doublingCode = kesto::protocol::kDoublingKicked;
    e.rows[2].level = 12;
    // The opposite and the right seat still hold most of their hands: their
    // rows are as long as a hand ends with.
    std::vector<std::uint32_t> left[] = {
        {MakeCard(3, 1), MakeCard(3, 4), MakeCard(9, 2), MakeCard(13, 8), MakeCard(17, 1)}, {}, {}};
    // The second row gets first values 3 to 15, which is 13 cards. The third gets 3 to 14 plus one
    // card with first value 16, also 13. That matches the cardCount the input gives those seats.
    for (std::uint8_t rank = 3; rank <= 15; ++rank) {
        left[1].push_back(MakeCard(rank, 2));
        if (rank < 15) {
            left[2].push_back(MakeCard(rank, 8));
        }
    }
    left[2].push_back(MakeCard(16, 1));
    for (std::size_t b = 0; b < 3; ++b) {
        // The remaining rows carry bits 2, 4 and 8, the three seats other than the own one.
        e.remaining[b].seatMask = static_cast<std::uint8_t>(2u << b);
        e.remaining[b].SetCards(left[b]);
    }
    e.SetNoteText("恭喜发财");
    return e;
}

} // namespace

QPixmap SettleSampleHand(kesto::view::TableView& view) {
    DealSampleHand(view);
    // The made-up message goes through its bytes, as the client reads it.
    const auto message = kesto::protocol::ReadEndOfHand(BuildEndOfHand(SampleEndOfHand()));
    kesto::rules::SettlementInput input;
    input.ownSeatMask = 1;
    input.wealthAtDeal = "2";
    input.tableWealthMultiplier = 2;
    const double coins[] = {52000, 8800, 130000, 2400};
    for (std::size_t p = 0; p < 4; ++p) {
        input.seats[p].coinsAtDeal = coins[p];
        input.seats[p].ledger.coins = coins[p];
        // The own seat has played out, and the other three each hold 13 cards.
        input.seats[p].cardCount = p == 0 ? 0 : 13;
    }
    input.seats[0].isBanker = true;
    input.seats[2].propsTexts = "幸运星 ×2 00255255|双倍卡00000255";
    const kesto::rules::Settlement s = kesto::rules::ComputeSettlement(message, input);

    kesto::model::TableState table = SampleTableState(view.scale);
    kesto::view::HandDisplay hand(view, table, nullptr);
    for (const kesto::rules::CardReveal& reveal : s.reveals) {
        auto& seat = table.seats[static_cast<std::size_t>(reveal.position)];
        int count = 0;
        // Revealed cards go into consecutive slots from firstSlot, each paired with its index.
        // Zero entries are stored but not counted.
        for (std::size_t i = 0; i < reveal.cards.size(); ++i) {
            seat.Slot(reveal.firstSlot + static_cast<int>(i)) = {reveal.cards[i],
                                                                 static_cast<std::int16_t>(i)};
            count += reveal.cards[i] != 0 ? 1 : 0;
        }
        // A refused arrangement is reported on stderr, and the loop goes on with the next reveal.
        if (!hand.ArrangeHandByRank(reveal.position, count, true, reveal.firstSlot)) {
            std::fprintf(stderr, "kesto-table-shot: position %d refused\n", reveal.position);
        }
    }
    // The stacks and the bottom cards go when the cards are revealed.
    for (auto* stack : view.window.Elements().cards.shanImage) {
        stack->hide();
    }
    for (auto* bottom : view.window.Elements().cards.imgDipai) {
        bottom->hide();
    }
    FillPanels(view, s);
    // The others pressed continue while the rows still lie there.
    for (std::size_t p = 1; p < 4; ++p) {
        auto& mark = *view.window.Elements().seats.OK[p];
        const int id = view.tables.readyMarks[p - 1];
        mark.SetPicture(view.window.Catalogue().Pixmap(id), id);
        mark.show();
        mark.raise();
    }

    view.window.show();
    auto& score = view.dialogs.Score;
    score.show();
    // Processing pending events lets the shown widgets lay out and paint before the grab.
    QApplication::processEvents();
    // The grab is taken while the score panel is shown. The panel is then painted over this grab
    // separately, at the dialog opacity.
    QPixmap shot = view.window.grab();
    // Where the client places the panel: centred, 30 pixels lower at the
    // large scale; drawn at the panel's own opacity.
    const int drop = view.scale >= 1.0 ? 30 : 0;
    // Example: a 1000-wide window and a 400-wide panel put the panel at x 300. At scale 1.0 or
    // more, it also drops 30 pixels.
    const QPoint at((view.window.width() - score.width()) / 2,
                    (view.window.height() - score.height()) / 2 + drop);
    QPainter painter(&shot);
    painter.setOpacity(kesto::view::kDialogOpacity);
    painter.drawPixmap(at, score.grab());
    painter.end();
    return shot;
}

} // namespace kesto::tools
