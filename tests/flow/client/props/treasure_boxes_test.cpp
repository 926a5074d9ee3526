// The treasure-box round with real widgets (offscreen): the boxes, the
// choice countdown, the flights, the count-up in LbProp, the prizes and the
// settlement at the end, against a recording plug-in and a stepped TimerProp.

#include "client/net/tick/periodic_timer.h"
#include "client/props/treasure_boxes.h"
#include "client/session/system_messages.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/end_of_hand.h"
#include "tests/flow/client/game/game_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <algorithm>

namespace kesto::testing {
namespace {

using Strings = std::array<std::string, 4>;

// Fifteen box images are handled as three groups of five: image m belongs to group m / 5.
constexpr int kBoxImages = 15;
constexpr int kBoxSide = 50;
constexpr int kPrizeSide = 40;
// A chosen box is centred on this point, so with side 50 its top-left lands at (475, 275).
constexpr int kOpenX = 500;
constexpr int kOpenY = 300;

// Encodes an 8x8 yellow image as PNG so the box picture decodes, unlike the prize picture, which
// is plain text and yields no picture.
std::string PngBytes() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Holds one plug-in call as the SetUp lambda receives it. The defaulted == lets whole call lists
// be compared in EXPECT_EQ.
struct PluginCall {
    std::string call;
    int a;
    bool b;
    bool operator==(const PluginCall&) const = default;
};

class TreasureBoxFlow : public GameFixture {
protected:
    // The hook hands the settlement to props, so after this end of hand the settlement stays
    // pending. handsBefore is taken afterwards, so ExpectSettledOnce's +1 counts only the
    // settlement done by the box round.
    void SetUp() override {
        SitDown();
        ReceiveDeal(ThirteenCards());
        client->Context().hooks.propsTakeOverSettlement = [] { return true; };
        Receive(protocol::BuildEndOfHand(CoinsEndOfHand({300, -100, -100, -100})));
        ASSERT_TRUE(records().settlement.settlementPending);
        // Emptied so that later strip checks see only text written by the round.
        for (QLabel* strip : elements().chat.Sysmsg) {
            session::ClearSystemMessages(strip);
        }
        handsBefore = records().settlement.handCounter;

        for (int i = 0; i < kBoxImages; ++i) {
            auto* image = new view::ImageElement(elements().Pic1, QStringLiteral("ImgProp"), i);
            // Images start hidden, and StartTreasureBoxes decides which to show.
            image->hide();
            images.push_back(image);
        }
        model::PropsState& props = records().props;
        props.propsState = model::kPropsWithBoxes;
        model::TreasureBoxData& data = props.boxes;
        data.boxPlaces.resize(2 * kBoxImages);
        for (int m = 0; m < kBoxImages; ++m) {
            // The first half of the array holds x, with columns 60 apart and groups 320 apart: m =
            // 3 gives 220, the x the first test expects. The second half holds y, which is 500 for
            // every box.
            data.boxPlaces[static_cast<std::size_t>(m)] = 40 + 60 * (m % 5) + 320 * (m / 5);
            data.boxPlaces[static_cast<std::size_t>(m + kBoxImages)] = 500;
        }
        data.openPoint = {kOpenX, kOpenY};
        // x values for positions 0 to 3 come first, then their y values, so position 0 targets
        // (500, 500), position 1 targets (100, 300) and position 3 targets (700, 300).
        data.prizeTargets = {500, 100, 300, 700, 500, 300, 100, 300};
        data.labelAnchor = {512, 200};
        // The first value is the TimerProp interval that the first test reads back. The tests show
        // the second value as the number of Fire calls the count-up takes: 3 shows 0, 500 and then
        // 1500, while 1 shows the final values at once.
        data.timing = {100, 3};
        data.boxPicture = PngBytes();
        data.boxSize = {kBoxSide, kBoxSide};
        data.prizePicture = "not a picture";
        data.prizeSize = {kPrizeSide, kPrizeSide};

        // The test drives this timer through Fire, so each tally step happens exactly when the
        // test asks.
        timerProp = std::make_unique<net::PeriodicTimer>(1000, net::PeriodicTimer::Mode::Manual);
        // Returns the fixture's own vector by reference. Plug-in calls land in calls instead of
        // reaching a real plug-in.
        boxes = std::make_unique<props::TreasureBoxes>(
            client->Context(), [this]() -> std::vector<view::ImageElement*>& { return images; },
            [this](const char* call, int a, bool b) {
                calls.push_back({call, a, b});
            },
            *timerProp);
        timerProp->SetHandler([this] {
            // A Fire while no tally is running is ignored.
            if (records().props.round.tallyRunning) {
                boxes->TallyStep();
            }
        });
    }

    // An empty name marks a position without a box: the third test opens boxes only for the named
    // positions, and with no names nobody takes part.
    void Deliver(const Strings& names, const Strings& items, std::array<double, 4> wins) {
        records().props.boxNames = names;
        records().props.boxItems = items;
        records().settlement.coinWins = wins;
    }
    // One second of the 50 ms tick while the countdown runs.
    void CountdownSecond() {
        // Twenty 50 ms steps make one second. The loop stops as soon as the countdown ends, so no
        // step runs past it.
        for (int i = 0; i < 20 && records().props.round.boxCountdownRunning; ++i) {
            boxes->CountdownStep();
        }
    }
    QString Caption() { return elements().information.LbProp->text(); }
    QLabel* Label() { return elements().information.LbProp; }
    // A box counts as open to the player when it is both shown and clickable.
    bool Open(int box) { return !images[box]->isHidden() && images[box]->isEnabled(); }
    int FlightWaits() {
        // In these tests each flight adds five such waits: 5 after the chosen box flies, and 10
        // once the prize has flown too.
        return static_cast<int>(std::count(wait.waits.begin(), wait.waits.end(), 37));
    }
    QStringList ChatTail(int n) {
        QListWidget* list = client->View().dialogs.Talk.Text1;
        QStringList out;
        // Starting at max(0, count - n) returns every item when the list holds fewer than n.
        for (int i = std::max(0, list->count() - n); i < list->count(); ++i) {
            out << list->item(i)->text();
        }
        return out;
    }
    // Checks that exactly one settlement ran and that it left neither the timer nor the tally
    // running.
    void ExpectSettledOnce() {
        EXPECT_EQ(records().settlement.handCounter, handsBefore + 1);
        EXPECT_FALSE(records().settlement.settlementPending);
        EXPECT_FALSE(timerProp->IsRunning());
        EXPECT_FALSE(records().props.round.tallyRunning);
    }

    std::vector<view::ImageElement*> images;
    std::vector<PluginCall> calls;
    std::unique_ptr<net::PeriodicTimer> timerProp;
    std::unique_ptr<props::TreasureBoxes> boxes;
    int handsBefore = 0;
};

TEST_F(TreasureBoxFlow, TheLocalPlayerPicksABoxAndItsWinsCountUp) {
    Deliver({"我", "东", "西", "北"}, {"钥匙", "", "", ""}, {1500, -30, 0, 0});
    records().props.boxes.boxPlaces[4] = 100000; // held inside the table
    boxes->StartTreasureBoxes();

    for (int m = 0; m < kBoxImages; ++m) {
        EXPECT_EQ(Open(m), m < 5) << m;
    }
    EXPECT_EQ(images[3]->geometry(), QRect(220, 500, kBoxSide, kBoxSide));
    EXPECT_TRUE(images[3]->HasPicture());
    // An x of 100000 is pulled back inside the table, so the box's right edge sits on its last
    // pixel.
    EXPECT_EQ(images[4]->geometry().right(), elements().Pic1->width() - 1);
    EXPECT_EQ(Caption(), QStringLiteral("请选择一个宝箱打开\n5"));
    // 18 units of width, centred on the anchor.
    EXPECT_EQ(Label()->geometry(), QRect(512 - 126, 200, 252, 50));
    EXPECT_EQ(Label()->textFormat(), Qt::PlainText);

    boxes->OnBoxClicked(7); // not his box
    EXPECT_FALSE(records().props.round.boxOpened);
    boxes->OnBoxClicked(2);
    EXPECT_EQ(records().props.round.chosenBox[0], 2);
    // The chosen box flies to the open point, and the other boxes of its group are hidden.
    EXPECT_EQ(FlightWaits(), 5);
    EXPECT_EQ(images[2]->pos(), QPoint(kOpenX - kBoxSide / 2, kOpenY - kBoxSide / 2));
    for (int m = 0; m < 5; ++m) {
        EXPECT_TRUE(images[m]->isHidden()) << m;
    }
    // Only ShowGif has reached the plug-in so far, and the tally timer now runs at the 100 ms
    // interval.
    EXPECT_EQ(calls, (std::vector<PluginCall>{{"ShowGif", 1, true}}));
    EXPECT_TRUE(timerProp->IsRunning());
    EXPECT_EQ(timerProp->Interval(), 100);
    // Two win lines and one item: 90 high; name 2 + digits 4 + 4 = 10 units.
    EXPECT_EQ(Label()->geometry(), QRect(512 - 70, 200, 140, 90));
    // Readable on either table colour: gold and bold, not small and red.
    EXPECT_EQ(Label()->palette().color(QPalette::WindowText), QColor(255, 215, 0));
    EXPECT_TRUE(Label()->font().bold());

    // A second click does nothing; the countdown stops at its next second.
    boxes->OnBoxClicked(1);
    // The countdown stops here without a second flight, which shows that the second click started
    // nothing.
    CountdownSecond();
    EXPECT_FALSE(records().props.round.boxCountdownRunning);
    EXPECT_EQ(FlightWaits(), 5);

    // A negative win counts nothing up; the zero win has no line.
    timerProp->Fire();
    // Each win is padded to the width of the widest final win (four characters for 1500), so 0
    // gets three trailing spaces and -30 gets one.
    EXPECT_EQ(Caption(), QStringLiteral("我0   金币\n东0   金币"));
    timerProp->Fire();
    EXPECT_EQ(Caption(), QStringLiteral("我500 金币\n东0   金币"));
    // The hand is not settled while the count-up is still running.
    EXPECT_EQ(records().settlement.handCounter, handsBefore);
    // The strip as the prize starts its flight (the settlement writes it
    // afterwards).
    QString strip;
    wait.onWait = [&] { strip = session::FirstSystemMessage(elements().chat.Sysmsg[0]); };
    timerProp->Fire();
    // The final step adds the item as its own line under its owner's win. The same lines go to the
    // chat and, joined by spaces, to the strip.
    EXPECT_EQ(Caption(), QStringLiteral("我1500金币\n钥匙\n东-30 金币"));
    EXPECT_EQ(ChatTail(3), (QStringList{"我1500金币", "钥匙", "东-30 金币"}));
    EXPECT_EQ(strip, QStringLiteral("我1500金币 钥匙 东-30 金币"));

    // The prize (a picture that does not decode: nothing) flies to him.
    EXPECT_EQ(images[2]->geometry(), QRect(500, 500, kPrizeSide, kPrizeSide));
    EXPECT_FALSE(images[2]->isHidden());
    EXPECT_FALSE(images[2]->HasPicture());
    EXPECT_EQ(FlightWaits(), 10);
    EXPECT_EQ(calls, (std::vector<PluginCall>{
                         {"ShowGif", 1, true}, {"ShowGif", 1, false}, {"InitShowNext", 0, false}}));
    ExpectSettledOnce();
    EXPECT_FALSE(Label()->isHidden()) << "the tally stays until the table is cleared";
}

TEST_F(TreasureBoxFlow, WithoutAClickABoxOpensAtZeroAndOneStepShowsTheFinalTally) {
    Deliver({"我", "东", "", ""}, {}, {300, -40, 0, 0});
    records().props.boxes.timing = {100, 1};
    draw = 0.625; // 2.5 rounds to 2
    boxes->StartTreasureBoxes();
    // Shown before the countdown so the test can see them hidden from the first second on.
    elements().cards.imgDipai[0]->show();
    elements().cards.imgDipai[1]->show();

    // The caption counts down one per second from 5, and no box flies before zero.
    for (const char* seconds : {"4", "3", "2", "1"}) {
        CountdownSecond();
        EXPECT_TRUE(elements().cards.imgDipai[0]->isHidden());
        EXPECT_EQ(Caption(), QStringLiteral("请选择一个宝箱打开\n") + seconds);
        EXPECT_EQ(FlightWaits(), 0);
    }
    CountdownSecond();
    EXPECT_FALSE(records().props.round.boxCountdownRunning);
    // With no click, the draw picks box 2 of the player's group at zero.
    EXPECT_EQ(records().props.round.chosenBox[0], 2);
    EXPECT_EQ(FlightWaits(), 5);
    // Two counted lines: the one-caption height.
    EXPECT_EQ(Label()->height(), 50);

    timerProp->Fire();
    // With one tally step the first Fire shows the final values, padded to three characters.
    EXPECT_EQ(Caption(), QStringLiteral("我300金币\n东-40金币"));
    EXPECT_EQ(calls, (std::vector<PluginCall>{
                         {"ShowGif", 1, true}, {"ShowGif", 1, false}, {"InitShowNext", 0, false}}));
    ExpectSettledOnce();
}

TEST_F(TreasureBoxFlow, OnlyOtherPlayersOpenTheirDrawnBoxesAtTwoSeconds) {
    Deliver({"", "东", "", "北"}, {}, {0, 200, 0, 100});
    records().props.boxes.timing = {100, 2};
    draw = 0.375; // 1.5 rounds to 2
    boxes->StartTreasureBoxes();

    // Position 1 has group 0, position 3 group 1; nobody may click.
    for (int m = 0; m < kBoxImages; ++m) {
        EXPECT_EQ(!images[m]->isHidden(), m < 10) << m;
        EXPECT_TRUE(m >= 10 || !images[m]->isEnabled()) << m;
    }
    // Position 1 draws box 2 in group 0, and position 3 draws box 7 in group 1 (5 + 2). Positions
    // without a name keep -1.
    EXPECT_EQ((records().props.round.chosenBox), (std::array<std::int16_t, 4>{-1, 2, -1, 7}));
    EXPECT_EQ(Caption(), QStringLiteral("请等待其他玩家打开宝箱\n5"));
    // At 14 px per unit, 22 units make 308 px, centred by subtracting 154.
    EXPECT_EQ(Label()->geometry(), QRect(512 - 154, 200, 308, 50));
    boxes->OnBoxClicked(2);
    EXPECT_FALSE(records().props.round.boxOpened);

    for (const char* seconds : {"4", "3"}) {
        CountdownSecond();
        // From the next second on, the caption switches to a shorter waiting text.
        EXPECT_EQ(Caption(), QStringLiteral("请等待玩家打开宝箱\n") + seconds);
    }
    EXPECT_EQ(FlightWaits(), 0);
    // The third second ends the countdown at two seconds left, and the drawn boxes open then.
    CountdownSecond();
    EXPECT_FALSE(records().props.round.boxCountdownRunning);
    EXPECT_EQ(FlightWaits(), 10) << "both boxes flew, one after the other";
    for (int m = 0; m < kBoxImages; ++m) {
        EXPECT_TRUE(images[m]->isHidden()) << m;
    }
    // Four counted lines: 120 high; name 2 + digits 3 + 4 = 9 units.
    EXPECT_EQ(Label()->geometry(), QRect(512 - 63, 200, 126, 120));

    timerProp->Fire();
    EXPECT_EQ(Caption(), QStringLiteral("东0  金币\n北0  金币"));
    timerProp->Fire();
    EXPECT_EQ(Caption(), QStringLiteral("东200金币\n北100金币"));
    // Each box ends at its owner's prize target.
    EXPECT_EQ(images[2]->pos(), QPoint(100, 300));
    EXPECT_EQ(images[7]->pos(), QPoint(700, 300));
    // Twenty waits make four flights in all: two boxes and two prizes.
    EXPECT_EQ(FlightWaits(), 20);
    ExpectSettledOnce();
}

TEST_F(TreasureBoxFlow, WithoutParticipantsTheHandIsSettledAtOnce) {
    Deliver({}, {}, {0, 0, 0, 0});
    // With no participants nobody gets a box, and only InitShowNext reaches the plug-in before the
    // hand settles.
    boxes->StartTreasureBoxes();
    EXPECT_FALSE(records().props.round.boxCountdownRunning);
    for (view::ImageElement* image : images) {
        EXPECT_TRUE(image->isHidden());
    }
    EXPECT_EQ(calls, (std::vector<PluginCall>{{"InitShowNext", 0, false}}));
    ExpectSettledOnce();
}

TEST_F(TreasureBoxFlow, TheHostFinishesTheSettlementWhenItAsksTo) {
    int afterSettlements = 0;
    // The round is rebuilt with a fifth argument, a callback run after the settlement. The check
    // inside it proves that the hand counter has already moved.
    boxes = std::make_unique<props::TreasureBoxes>(
        client->Context(), [this]() -> std::vector<view::ImageElement*>& { return images; },
        [this](const char* call, int a, bool b) {
            calls.push_back({call, a, b});
        },
        *timerProp,
        [&] {
            EXPECT_EQ(records().settlement.handCounter, handsBefore + 1) << "after the settlement";
            ++afterSettlements;
        });
    Deliver({"", "", "北", ""}, {}, {0, 0, 70, 0});
    boxes->StartTreasureBoxes();
    // Three seconds bring the countdown to two, when the only participant's box opens.
    for (int s = 0; s < 3; ++s) {
        CountdownSecond();
    }
    timerProp->Fire();
    timerProp->Fire();
    timerProp->Fire();
    EXPECT_EQ(afterSettlements, 1);
    // With the callback given, InitShowNext is not sent to the plug-in, and the callback runs
    // exactly once instead.
    EXPECT_EQ(calls, (std::vector<PluginCall>{{"ShowGif", 1, true}, {"ShowGif", 1, false}}));
    ExpectSettledOnce();
}

} // namespace
} // namespace kesto::testing
