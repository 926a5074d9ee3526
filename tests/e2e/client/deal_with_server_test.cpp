// The client object against kesto-server with three bots, through its user
// interface: the start button deals a hand, thirteen cards are shown face up
// in order, the bidding runs round the table (the local player passes with
// the button), and the banker ends with the bottom cards. With
// KESTO_SHOT_DIR set, the table is saved as pictures at each stage.

#include "client/displays/table_displays.h"
#include "client/view/widgets/image_element.h"
#include "core/rules/card.h"
#include "tests/e2e/client/client_at_server_table.h"
#include "tests/flow/client/session/session_fixture.h"
#include "tests/support/wait_for.h"

#include <QDir>
#include <QPixmap>

namespace kesto::testing {
namespace {

void Shot(app::Client& client, const char* name) {
    const QString dir = qEnvironmentVariable("KESTO_SHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        client.View().window.grab().save(dir + QLatin1Char('/') + QLatin1String(name) +
                                         QStringLiteral(".png"));
    }
}

void DealAndBidAgainstTheServer();

TEST(ClientWithServer, TheStartButtonDealsAHandThatIsBidToABanker) {
    FailIfTheClientEnds(DealAndBidAgainstTheServer);
}

void DealAndBidAgainstTheServer() {
    ClientAtServerTable table({"--bot-delay-ms", "50", "--turn-seconds", "30", "--quiet"});
    ASSERT_TRUE(table.Listening()) << table.Server().Log().toStdString();
    table.Start();
    app::Client& client = table.Client();
    model::ClientRecords& r = client.Records();
    view::TableElements& e = client.View().window.Elements();
    ASSERT_TRUE(WaitFor([&] { return r.session.seatedCount == 4; }, 15000));
    Shot(client, "1-seated");

    emit e.buttons.AnNiu[model::kStartButton]->Clicked();
    model::SeatState& own = r.table.seats[0];
    ASSERT_TRUE(WaitFor([&] { return r.table.handInProgress && own.cardCount == 13; }, 15000))
        << "the table deals";
    Shot(client, "2-dealt");
    // Thirteen pictures face up, left to right in the order of the hand.
    for (int k = 0; k < 13; ++k) {
        const model::CardSlot& slot = own.Slot(k);
        view::ImageElement* card = e.cards.cardImage0[static_cast<std::size_t>(slot.imageIndex)];
        EXPECT_FALSE(card->isHidden()) << k;
        EXPECT_EQ(card->PictureId(), view::FacePicture(client.View().tables,
                                                       view::HandDisplay::FaceIndexOf(slot.card)))
            << k;
        if (k > 0) {
            EXPECT_GT(
                card->x(),
                e.cards.cardImage0[static_cast<std::size_t>(own.Slot(k - 1).imageIndex)]->x());
        }
    }
    EXPECT_TRUE(client.Displays().bottomCards.Showing());

    // The bidding: the local player passes whenever the buttons come.
    bool shotBidding = false;
    const bool bankerKnown = WaitFor(
        [&] {
            if (r.table.myBidPending) {
                if (!shotBidding) {
                    Shot(client, "3-bidding");
                    shotBidding = true;
                }
                emit e.buttons.btnJiaofen[displays::BidButtons::kPassButton]->Clicked();
            }
            for (const model::SeatState& seat : r.table.seats) {
                if (seat.isBanker) {
                    return true;
                }
            }
            return false;
        },
        30000);
    ASSERT_TRUE(bankerKnown) << "the bidding ends with a banker";
    ASSERT_TRUE(WaitFor([&] { return client.Displays().bankerMarker.Showing(); }, 5000));
    Shot(client, "4-banker");

    // The deck is whole: thirteen each, and the banker holds the bottom two.
    int cards = 0;
    for (std::size_t p = 0; p < 4; ++p) {
        const model::SeatState& seat = r.table.seats[p];
        EXPECT_EQ(seat.cardCount, seat.isBanker ? 15 : 13) << p;
        cards += seat.cardCount;
    }
    EXPECT_EQ(cards, 54);
    EXPECT_FALSE(client.Displays().bottomCards.Showing());
    if (own.isBanker) {
        EXPECT_EQ(client.Displays().hand.SelectedPositions().size(), 2u)
            << "the bottom cards come up raised";
    }
}

} // namespace
} // namespace kesto::testing
