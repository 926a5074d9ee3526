/*
 * Builds a sample table state and runs a scripted deal through the client's hand display and deal
 * animation, so the table tool can picture a deal. SampleTableState scales fixed seat anchors to
 * the display scale. DealSampleHand fills seat 0 with a fixed 13-card deal, shows it in batches of
 * three with an animation step between batches, then arranges the hand and lays out the two bottom
 * cards. A countdown in the animation's wait callback calls the optional mid-deal shot once.
 */
#include "tools/kesto-table-shot/deal_shot.h"

#include "client/model/table_state.h"
#include "client/view/hand/deal_animation.h"
#include "client/view/hand/deal_layout.h"
#include "client/view/hand/hand_display.h"
#include "client/view/layout/display_scale.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/show_picture.h"
#include "core/rules/card.h"

#include <array>
#include <cstdio>

namespace kesto::tools {
namespace {

using kesto::rules::MakeCard;
using kesto::view::ScaledLength;

// The anchors the table reset writes (centre x, base line y of each seat's row).
constexpr int kAnchors[4][4] = {
    {500, 400, 0, 0}, {220, 320, 100, 330}, {560, 240, 250, 280}, {800, 320, 600, 330}};

// A deal of 13 in the order the server sends it; the sevens are wild.
const std::array<kesto::rules::CardValue, 13> kSampleDeal{
    MakeCard(9, 2),  MakeCard(3, 8),  MakeCard(14, 4),     MakeCard(7, 1, true), MakeCard(17, 1),
    MakeCard(12, 8), MakeCard(9, 8),  MakeCard(5, 4),      MakeCard(15, 2),      MakeCard(4, 8),
    MakeCard(11, 1), MakeCard(13, 2), MakeCard(7, 4, true)};
// Two bottom cards, one for each imgDipai element filled below.
const std::array<kesto::rules::CardValue, 2> kBottomCards{MakeCard(16, 1), MakeCard(10, 4)};

// Four batches of three cover cards 0..11, and a fifth batch with no step after it takes the rest,
// which is card 12.
constexpr int kBatch = 3;
constexpr int kBatchesWithSteps = 4;
// The shot is taken at this wait of the step after the second batch: the
// first flight's steps plus two of the second.
constexpr int kMidFlightWaitLarge = 3 + 2;
constexpr int kMidFlightWaitSmall = 2 + 2;

} // namespace

// Each of the sixteen anchor values goes through ScaledLength at scale s and is stored as int16_t.
kesto::model::TableState SampleTableState(double s) {
    kesto::model::TableState table;
    for (std::size_t p = 0; p < 4; ++p) {
        for (std::size_t a = 0; a < 4; ++a) {
            table.seats[p].layoutAnchor[a] =
                static_cast<std::int16_t>(ScaledLength(kAnchors[p][a], s));
        }
    }
    return table;
}

void DealSampleHand(kesto::view::TableView& view, const std::function<void()>& midDealShot) {
    const double s = view.scale;
    kesto::model::TableState table = SampleTableState(s);
    kesto::view::HandDisplay hand(view, table, nullptr);
    hand.Reset();

    // -1 means the countdown is not armed. It is armed after batch 1, so earlier waits never
    // trigger the shot.
    int waitsLeftToShot = -1;
    kesto::view::DealAnimation animation(
        view,
        [&](int) {
            // The post-decrement fires on the wait that finds the counter at 0 and leaves it at
            // -1, so the shot runs once. Armed at 5, it fires on the sixth wait after arming.
            if (waitsLeftToShot >= 0 && waitsLeftToShot-- == 0 && midDealShot) {
                midDealShot();
            }
        },
        nullptr);
    // The deal is never told to stop.
    auto dealing = [] { return true; };
    auto bad = [](int k) { std::fprintf(stderr, "kesto-table-shot: slot %d refused\n", k); };

    animation.DealStep(kesto::view::deal::kFirstStep, dealing);
    auto& own = table.seats[0];
    for (const auto card : kSampleDeal) {
        // Cards enter with image index -1 and get their own index only when shown in their batch.
        own.Slot(own.cardCount) = {card, -1};
        ++own.cardCount;
    }
    int k = 0;
    for (int batch = 0; batch <= kBatchesWithSteps; ++batch) {
        // Batches 0..3 end three cards further on (3, 6, 9, 12), and batch 4 ends at cardCount,
        // 13. The `k < own.cardCount` test keeps a batch from running past the hand.
        const int end = batch < kBatchesWithSteps ? k + kBatch : own.cardCount;
        for (; k < end && k < own.cardCount; ++k) {
            own.Slot(k).imageIndex = static_cast<std::int16_t>(k);
            if (!hand.ShowDealtCard(k)) {
                bad(k);
            }
        }
        // From the first batch on, the other three seats count 13 cards each, so their stacks
        // appear.
        if (batch == 0) {
            for (int p = 1; p < 4; ++p) {
                table.seats[static_cast<std::size_t>(p)].cardCount = 13;
            }
        }
        if (batch == 1) {
            waitsLeftToShot =
                kesto::view::UsesLargePictures(s) ? kMidFlightWaitLarge : kMidFlightWaitSmall;
        }
        // Batches 0..2 are followed by a middle step and batch 3 by the last step, and nothing
        // follows batch 4.
        if (batch < kBatchesWithSteps) {
            animation.DealStep(batch + 1 < kBatchesWithSteps ? kesto::view::deal::kMiddleStep
                                                             : kesto::view::deal::kLastStep,
                               dealing);
        }
    }
    // Arranges all 13 cards by rank once the deal is done. A refusal is reported as slot -1.
    if (!hand.ArrangeHandByRank(0, own.cardCount, false, 0)) {
        bad(-1);
    }
    hand.RecordHandCentre();

    // The bottom cards lie face up in the large card pictures until the banker takes them.
    auto& e = view.window.Elements();
    for (std::size_t b = 0; b < kBottomCards.size(); ++b) {
        kesto::view::ImageElement& card = *e.cards.imgDipai[b];
        // The large bottom-card size of 82x108, scaled to the display.
        card.resize(ScaledLength(82, s), ScaledLength(108, s));
        card.SetFit(kesto::view::ImageElement::Fit::Stretch);
        kesto::view::ShowResourcePicture(
            view.window.Catalogue(), kesto::view::HandDisplay::FaceIndexOf(kBottomCards[b]), card);
        card.show();
    }
}

} // namespace kesto::tools
