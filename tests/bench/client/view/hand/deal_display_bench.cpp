// CPU time of showing one whole deal on the table: the four deal steps with
// their flights, thirteen dealt cards and the arrangement by rank, at scale 1,
// offscreen. The designed waits (20 ms a flight step) are left out: the
// yield returns at once, so what remains is the work between the waits.

#include "client/model/table_state.h"
#include "client/view/hand/deal_animation.h"
#include "client/view/hand/deal_layout.h"
#include "client/view/hand/hand_display.h"
#include "client/view/layout/display_scale.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_view.h"
#include "core/rules/card.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using kesto::rules::MakeCard;

QApplication& App() {
    static int argc = 1;
    static char name[] = "hand_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return app;
}

const kesto::rules::CardValue kDeal[13] = {
    MakeCard(9, 2),  MakeCard(3, 8),  MakeCard(14, 4),     MakeCard(7, 1, true), MakeCard(17, 1),
    MakeCard(12, 8), MakeCard(9, 8),  MakeCard(5, 4),      MakeCard(15, 2),      MakeCard(4, 8),
    MakeCard(11, 1), MakeCard(13, 2), MakeCard(7, 4, true)};

void BM_WholeDealDisplay(benchmark::State& state) {
    App();
    kesto::view::PictureCatalogue catalogue;
    kesto::view::TableView view(catalogue, kesto::view::kFullScale);
    view.window.show();
    App().processEvents();
    kesto::model::TableState table;
    table.seats[0].layoutAnchor = {500, 400, 0, 0};
    kesto::view::HandDisplay hand(view, table, nullptr);
    kesto::view::DealAnimation animation(
        view, [](int) {}, nullptr);
    const auto dealing = [] { return true; };
    namespace deal = kesto::view::deal;
    const int kinds[4] = {deal::kMiddleStep, deal::kMiddleStep, deal::kMiddleStep, deal::kLastStep};

    for (auto _ : state) {
        hand.Reset();
        table.seats[0].cardCount = 0;
        animation.DealStep(deal::kFirstStep, dealing);
        for (const auto card : kDeal) {
            table.seats[0].Slot(table.seats[0].cardCount++) = {card, -1};
        }
        int k = 0;
        for (int batch = 0; batch < 5; ++batch) {
            const int end = batch < 4 ? k + 3 : 13;
            for (; k < end; ++k) {
                table.seats[0].Slot(k).imageIndex = static_cast<std::int16_t>(k);
                benchmark::DoNotOptimize(hand.ShowDealtCard(k));
            }
            if (batch < 4) {
                animation.DealStep(kinds[batch], dealing);
            }
        }
        benchmark::DoNotOptimize(hand.ArrangeHandByRank(0, 13, false, 0));
        hand.RecordHandCentre();
        // Let the window repaint what moved, as it would between the waits.
        App().processEvents();
    }
}
BENCHMARK(BM_WholeDealDisplay)->Unit(benchmark::kMicrosecond);

} // namespace
