// The panel windows: the history of settled hands in the program folder and
// the score panel loaded from it, the hand list whose lists move as one, the
// profile pop-up over the portraits and the panel buttons AnNiu 4..7 with
// the rules window.

#include "client/game/flow/table_reset.h"
#include "client/game/panel_windows.h"
#include "client/model/hand_history.h"
#include "client/settings/settings_file_io.h"
#include "core/protocol/messages/end_of_hand.h"
#include "tests/flow/client/game/game_fixture.h"

#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kesto::testing {
namespace {

using protocol::EndOfHand;
using protocol::SettlementAmount;

// Own seat 0: row k is screen position k. The own seat wins `ownFinal`,
// position 1 pays it.
EndOfHand HandWon(std::int64_t ownFinal) {
    // Builds a settled hand seen from seat 0 (seatMask 1). For ownFinal 600 the rows' finals are
    // {600, -600, 0, 0}, and each subtotal is half its final: 300, -300, 0, 0.
    EndOfHand e;
    e.seatMask = 1;
    e.baseStake = 50;
    e.currency = protocol::kCurrencyCoins;
    const std::int64_t finals[] = {ownFinal, -ownFinal, 0, 0};
    for (std::size_t k = 0; k < 4; ++k) {
        protocol::EndOfHandRow& row = e.rows[k];
        // Row k carries the mask 1 << k, so rows 0..3 name seats 1, 2, 4 and 8 and match screen
        // positions 0..3.
        row.seatMask = static_cast<std::uint8_t>(1u << k);
        row.subtotal = SettlementAmount::Of(finals[k] / 2);
        row.finalScore = SettlementAmount::Of(finals[k]);
    }
    return e;
}

// The panel's lines as the history gives them back: a stored value loses
// its surrounding blanks, and an empty one comes back as one space.
QStringList AsStored(const QStringList& lines) {
    // Mirrors what a line looks like after a round trip through the history. For example "  abc "
    // comes back as "abc", and "" or "   " comes back as " ".
    QStringList stored;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        stored.push_back(trimmed.isEmpty() ? QStringLiteral(" ") : trimmed);
    }
    return stored;
}

// Every address the client asks the desktop to open, caught before any
// browser sees it.
class AddressCatcher : public QObject {
    Q_OBJECT
public:
    // Routes http, https and file addresses to the slot Open, which is looked up by name. That is
    // why Open sits under public slots and the file ends by including its moc output.
    AddressCatcher() {
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
        }
    }
    // Drops the three handlers so that no later test sends an address to this destroyed object.
    ~AddressCatcher() override {
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }
    std::vector<QUrl> opened;

public slots:
    void Open(const QUrl& address) { opened.push_back(address); }
};

// Each test gets a client whose program folder is a fresh temporary directory, so history files
// never leak between tests.
class PanelsFlow : public GameFixture {
protected:
    // The program folder has to be set before NewClient, because the client built there is the one
    // that writes and reads info.vr in it.
    PanelsFlow() {
        EXPECT_TRUE(folder.isValid());
        environment.programFolder = folder.path().toStdString();
        NewClient();
    }

    // The history is the single file info.vr in the program folder. Each hand has its section,
    // named by model::HistorySection(hand).
    std::filesystem::path HistoryFile() const {
        return std::filesystem::path(folder.path().toStdString()) / "info.vr";
    }
    std::string HistoryBytes() const { return settings::ReadWholeFile(HistoryFile()).bytes; }
    // Reads one key of one hand's section through the same ini reader the settings code uses,
    // rather than by parsing the raw bytes.
    std::string Stored(int hand, const std::string& key) const {
        return settings::classIniFile(HistoryFile()).GetIniKey(model::HistorySection(hand), key);
    }
    // Replaces the whole file in binary mode, so newlines are written as given. The temporary
    // stream closes before the next statement runs.
    void WriteHistory(const std::string& text) {
        std::ofstream(HistoryFile(), std::ios::binary) << text;
    }

    // One hand dealt and settled; returns the score panel's lists after it.
    std::vector<QStringList> PlayHand(std::int64_t ownFinal) {
        // A deal followed by an end of hand is what triggers the settlement, and with it the write
        // of that hand's history section.
        ReceiveDeal(ThirteenCards());
        Receive(protocol::BuildEndOfHand(HandWon(ownFinal)));
        return AllLines();
    }
    std::vector<QStringList> AllLines() {
        std::vector<QStringList> lists;
        for (int j = 0; j < model::kHistoryResultLists; ++j) {
            lists.push_back(panel().Lines(j));
        }
        return lists;
    }

    displays::SettlementPanel& panel() { return displays().settlementPanel; }
    view::TableDialogs& dialogs() { return client->View().dialogs; }
    // Emits Clicked on the AnNiu button at the button's index directly, so it bypasses mouse
    // handling on that element.
    void Press(model::RoundButton button) {
        emit elements().buttons.AnNiu[static_cast<std::size_t>(button)]->Clicked();
    }
    // A synthetic move at local (2, 2), with its global point mapped from the portrait, stands in
    // for the pointer entering the portrait.
    void HoverPortrait(int p) {
        view::ImageElement* portrait = elements().seats.Tou[static_cast<std::size_t>(p)];
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), portrait->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(portrait, &move);
    }
    void LeavePortrait(int p) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(elements().seats.Tou[static_cast<std::size_t>(p)], &leave);
    }

    // The temporary directory is deleted, with its history, when the fixture is destroyed.
    QTemporaryDir folder;
    AddressCatcher addresses;
};

// Counts the "[juNum:" headers by searching again from one past each hit. Three settled hands must
// leave exactly three sections.
TEST_F(PanelsFlow, EverySettledHandWritesItsOwnSectionOfTheHistory) {
    SitDown();
    std::vector<std::vector<QStringList>> hands;
    for (const std::int64_t won : {600, 300, 900}) {
        hands.push_back(PlayHand(won));
    }

    const std::string bytes = HistoryBytes();
    std::size_t sections = 0;
    for (std::size_t at = bytes.find("[juNum:"); at != std::string::npos;
         at = bytes.find("[juNum:", at + 1)) {
        ++sections;
    }
    EXPECT_EQ(sections, 3u);
    for (const char* key : {"[juNum:2]", "name( 3 )=", "PicIndex( 0 )=", "count( 7 )=",
                            "count( 1 )( 2 )=", "count( 3 ) ForeColor="}) {
        EXPECT_NE(bytes.find(key), std::string::npos) << key;
    }
    // The stored value is the panel's line with its leading blanks trimmed, which is why only the
    // text itself is compared.
    EXPECT_EQ(Stored(1, "count( 4 )( 0 )"), "最终分：600金币");
    EXPECT_EQ(Stored(3, "count( 4 )( 0 )"), "最终分：900金币");

    for (int hand = 1; hand <= 3; ++hand) {
        SCOPED_TRACE(hand);
        EXPECT_EQ(Stored(hand, "name( 0 )"), "昵称alice");
        EXPECT_EQ(Stored(hand, "name( 2 )"), "昵称bot2");
        EXPECT_EQ(Stored(hand, "PicIndex( 1 )"), records().table.panelIdentity[1].portrait);
        EXPECT_EQ(Stored(hand, "count( 0 ) ForeColor"), "0");
        for (int j = 0; j < model::kHistoryResultLists; ++j) {
            const QStringList& lines = hands[static_cast<std::size_t>(hand - 1)][j];
            // For every hand and every list, the count key holds the list's length, and each line
            // key holds that line trimmed.
            ASSERT_EQ(Stored(hand, model::CountKey(j)), std::to_string(lines.size()));
            for (int k = 0; k < lines.size(); ++k) {
                EXPECT_EQ(Stored(hand, model::LineKey(j, k)), lines[k].trimmed().toStdString());
            }
        }
    }
}

TEST_F(PanelsFlow, AnEarlierHandComesBackIntoTheScorePanel) {
    SitDown();
    const std::vector<QStringList> first = PlayHand(600);
    PlayHand(300);
    // The second hand has to change list 4; otherwise reloading hand 1 would prove nothing.
    ASSERT_NE(panel().Lines(4), first[4]);

    game::ShowHandRecord(client->Context(), 1);
    for (int j = 0; j < model::kHistoryResultLists; ++j) {
        // Lines that come back from the file have the AsStored form: trimmed, with an empty line
        // as " ".
        EXPECT_EQ(panel().Lines(j), AsStored(first[static_cast<std::size_t>(j)])) << "list " << j;
    }
    EXPECT_EQ(dialogs().Score.ID[3]->text(), QStringLiteral("昵称bot3"));
}

TEST_F(PanelsFlow, ANewTableVisitOverwritesTheEarlierVisitsSectionsFromOneUpward) {
    // A file left by an earlier visit: section 1 holds an extra key, and section 2 is a second
    // hand.
    WriteHistory("[juNum:1]\nname( 0 )=old\ncount( 0 )=9\nstale=kept\n"
                 "[juNum:2]\nname( 0 )=second\n");
    SitDown();
    PlayHand(600);
    // The first hand of the new visit writes section 1 again, key by key. Its count now matches
    // the panel, not the old 9.
    EXPECT_EQ(Stored(1, "name( 0 )"), "昵称alice");
    EXPECT_EQ(Stored(1, "count( 0 )"), std::to_string(panel().Lines(0).size()));
    EXPECT_EQ(Stored(1, "stale"), "kept") << "only the hand's own keys are replaced";
    // Section 2 is beyond this visit's single hand, so it stays untouched.
    EXPECT_EQ(Stored(2, "name( 0 )"), "second");
}

// A damaged section loads as far as it goes. Before each case the panel
// shows the good hand 9: two lines "old" in every list, breakdowns in red.
struct DamagedCase {
    // Each case gives the hand to show and the text written under [juNum:5]; an empty text writes
    // no section 5 at all.
    const char* name;
    int hand;
    std::string section;
    // Lines per list afterwards; -1: the list kept hand 9's lines.
    std::array<int, 8> counts;
    // True when list 0's colour is expected to change to green, meaning loading went past the
    // counts to the colour keys.
    bool coloursLoaded;
    std::vector<std::pair<int, QString>> firstLines; // list, its line 0
};

TEST_F(PanelsFlow, ADamagedOrMissingSectionLoadsBoundedlyAsFarAsItGoes) {
    // Hand 9 is the known starting state: every one of the 8 lists holds two "old" lines, and
    // colour keys 0..3 are 255.
    std::string good = "[juNum:9]\nname( 0 )=nine\n";
    for (int j = 0; j < 8; ++j) {
        good += model::CountKey(j) + "=2\n" + model::LineKey(j, 0) + "=old\n" +
                model::LineKey(j, 1) + "=old\n";
    }
    for (int k = 0; k < 4; ++k) {
        good += model::ColourKey(k) + "=255\n"; // 0xBBGGRR: red
    }
    // Count 1 for lists 1..7. The cases below take a tail of this string, starting at the list
    // where their own keys end.
    const std::string allCounts = "count( 1 )=1\ncount( 2 )=1\ncount( 3 )=1\ncount( 4 )=1\n"
                                  "count( 5 )=1\ncount( 6 )=1\ncount( 7 )=1\n";
    // 65280 is 0x00FF00, which is checked below through ListColour(0).
    const std::string green = "count( 0 ) ForeColor=65280\n";
    constexpr int kCap = model::kMaxHistoryLines;
    // The cases as traced by the expectations. A missing section or hand 0 leaves all lists as
    // they were. An empty count at list 2 stops loading there, so lists 0 and 1 change and no
    // colour loads. A count of 0 gives an empty list and the lists after it are still read. Absurd
    // counts clamp: 2000000000 and the 20-digit value become kCap, while -5, "abc" and the
    // negative 20-digit value become 0.
    const DamagedCase cases[] = {
        {"missing section", 5, "", {-1, -1, -1, -1, -1, -1, -1, -1}, false, {}},
        {"count of list 2 empty",
         5,
         "count( 0 )=1\ncount( 0 )( 0 )=a\ncount( 1 )=1\ncount( 1 )( 0 )=b\ncount( 2 )=\n" +
             allCounts.substr(allCounts.find("count( 3 )")) + green,
         {1, 1, -1, -1, -1, -1, -1, -1},
         false,
         {{0, "a"}, {1, "b"}, {2, "old"}}},
        {"list of no lines, the next still read",
         5,
         "count( 0 )=0\ncount( 1 )=1\ncount( 1 )( 0 )=b\n" +
             allCounts.substr(allCounts.find("count( 2 )")) + green,
         {0, 1, 1, 1, 1, 1, 1, 1},
         true,
         {{1, "b"}, {2, " "}}},
        {"empty line values",
         5,
         "count( 0 )=3\ncount( 0 )( 0 )=a\ncount( 0 )( 1 )=\n" + allCounts + green,
         {3, 1, 1, 1, 1, 1, 1, 1},
         true,
         {{0, "a"}}},
        {"absurd counts",
         5,
         "count( 0 )=2000000000\ncount( 1 )=-5\ncount( 2 )=abc\ncount( 3 )=99999999999999999999\n"
         "count( 4 )=-99999999999999999999\ncount( 5 )=1\ncount( 6 )=1\ncount( 7 )=1\n" +
             green,
         {kCap, 0, 0, kCap, 0, 1, 1, 1},
         true,
         {{0, " "}}},
        {"hand 0", 0, "", {-1, -1, -1, -1, -1, -1, -1, -1}, false, {}},
    };
    SitDown();
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the file from scratch: hand 9, plus that case's section 5 if it has
        // one.
        WriteHistory(good + (c.section.empty() ? "" : "[juNum:5]\n" + c.section));
        // Showing hand 9 first resets the panel to the known state, and the assert on colour 255
        // confirms it before the case runs.
        game::ShowHandRecord(client->Context(), 9);
        ASSERT_EQ(panel().ListColour(0), 255u);

        game::ShowHandRecord(client->Context(), c.hand);
        for (int j = 0; j < 8; ++j) {
            const QStringList lines = panel().Lines(j);
            // A count of -1 in the case means the list still has to show hand 9's two lines.
            if (c.counts[j] < 0) {
                EXPECT_EQ(lines, (QStringList{"old", "old"})) << "list " << j;
            } else {
                EXPECT_EQ(lines.size(), c.counts[j]) << "list " << j;
            }
        }
        for (const auto& [list, line] : c.firstLines) {
            // value(0) yields an empty QString on an empty list instead of failing.
            EXPECT_EQ(panel().Lines(list).value(0), line) << "list " << list;
        }
        if (c.coloursLoaded) {
            EXPECT_EQ(panel().ListColour(0), 0x00FF00u);
            // List 1 has no colour key in any section 5, so after a load it shows the value 0.
            EXPECT_EQ(panel().ListColour(1), 0u) << "no colour key: the panel's own";
        } else {
            EXPECT_EQ(panel().ListColour(0), 255u);
        }
        // The names always load, empty where the section has none.
        EXPECT_EQ(dialogs().Score.ID[0]->text(), c.hand == 0 ? QStringLiteral("nine") : QString());
    }
}

// The two spoilers run one after the other. The second finds the first's info.vr folder still
// there and also points the context at a path below a regular file.
TEST_F(PanelsFlow, AHistoryFileThatCannotBeWrittenCostsOnlyTheRecord) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const std::filesystem::path programFolder(folder.path().toStdString());
    const Case cases[] = {
        {"a folder named info.vr", [&] { std::filesystem::create_directory(HistoryFile()); }},
        {"the program folder is a file",
         [&] {
             std::ofstream(programFolder / "file") << "x";
             // The trailing slash makes paths in the program folder resolve below "file", which is
             // not a directory.
             client->Context().programFolder = (programFolder / "file").string() + "/";
         }},
    };
    SitDown();
    int hands = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        PlayHand(600);
        PlayHand(300);
        // Hand totals add up across the cases: 2 after the first case and 4 after the second.
        hands += 2;
        // The hand counter and the hand list grow even though nothing could be written.
        EXPECT_EQ(records().settlement.handCounter, hands);
        EXPECT_EQ(dialogs().Hero.Num->count(), hands);
        // This is the in-memory line of the last hand (300), with its two leading blanks, because
        // nothing was reloaded from a file.
        EXPECT_EQ(panel().Lines(4), QStringList{"  最终分：300金币"});
        EXPECT_TRUE(dialogs().Score.isVisible());
        // A failed write leaves the start button unlocked.
        EXPECT_FALSE(records().table.buttonLocked[model::kStartButton]) << "the way on is open";
        // Nothing to load either: the panel keeps what it shows.
        game::ShowHandRecord(client->Context(), 1);
        EXPECT_EQ(panel().Lines(4), QStringList{"  最终分：300金币"});
    }
}

// Sixteen hands give the hand list enough rows to scroll.
TEST_F(PanelsFlow, TheHandListsListsMoveAsOneAndADoubleClickLoadsThatHand) {
    SitDown();
    std::vector<std::vector<QStringList>> hands;
    for (int n = 1; n <= 16; ++n) {
        hands.push_back(PlayHand(100 * n));
    }
    view::HeroPanel& hero = dialogs().Hero;
    Press(model::kHistoryButton);
    ASSERT_TRUE(hero.isVisible());
    const auto rowCentre = [](QListWidget* list, int row) {
        return list->visualItemRect(list->item(row)).center();
    };
    // The row at viewport point (1, 1) is the top row the list is scrolled to.
    const auto topRow = [](QListWidget* list) { return list->indexAt(QPoint(1, 1)).row(); };

    hero.Num->scrollToTop();
    // A click on row 3 of Num sets row 3 as current in every Grade list, and none of them scrolls.
    QTest::mouseClick(hero.Num->viewport(), Qt::LeftButton, {}, rowCentre(hero.Num, 3));
    for (QListWidget* grade : hero.Grade) {
        EXPECT_EQ(grade->currentRow(), 3);
        EXPECT_EQ(topRow(grade), 0);
    }

    // Scrolled part of the way: every list can show the same top row.
    QListWidget* picked = hero.Grade[2];
    // Scrolls only Grade[2] so that row 2 is at its top. The click below then has to carry both
    // the current row and the scroll position to the others.
    picked->scrollToItem(picked->item(2), QAbstractItemView::PositionAtTop);
    ASSERT_EQ(topRow(picked), 2);
    QTest::mouseClick(picked->viewport(), Qt::LeftButton, {}, rowCentre(picked, 6));
    for (QListWidget* list : {hero.Num, hero.Grade[0], hero.Grade[1], hero.Grade[3]}) {
        EXPECT_EQ(list->currentRow(), 6);
        EXPECT_EQ(topRow(list), 2);
    }

    dialogs().Score.hide();
    // The score panel is hidden first, so that its reappearance shows the double click did the
    // loading.
    QTest::mouseDClick(picked->viewport(), Qt::LeftButton, {}, rowCentre(picked, 6));
    EXPECT_TRUE(dialogs().Score.isVisible());
    // Rows count from 0 and hands from 1, so row 6 holds hand 7 (index 6 in hands).
    EXPECT_EQ(panel().Lines(4), AsStored(hands[6][4])) << "row 6 is hand 7";
}

TEST_F(PanelsFlow, HoveringAPortraitShowsThatPlayersProfileBesideTheSeat) {
    SitDown();
    view::TableWindow& window = client->View().window;
    // A fixed window position makes the expected popup positions computable below.
    window.move(100, 50);
    view::InformationPopup& popup = dialogs().Information;
    model::PlayerInfo& player = records().custom[2];
    player.gender = 1;
    player.location = "<b>杭州</b>";
    player.points = 1234;
    player.credit = 99.5;
    player.logins = 7;
    player.wins = 3;
    player.losses = 4;

    const int x0 = window.x() + elements().Pic1->x();
    const int y0 = window.y() + elements().Pic1->y();
    const int w = window.width();
    const int h = window.height();
    // The own seat's drop depends on the view's scale. For a window 600 high the popup sits 252
    // below Pic1 at scale 1 or more, and 180 below it otherwise.
    const double ownDrop = client->View().scale >= 1.0 ? 0.42 : 0.3;
    // Seats 1..3 sit 0.11 of the height below Pic1, shifted right by 0, one third and two thirds
    // of the width.
    const QPoint expected[4] = {{x0, static_cast<int>(y0 + ownDrop * h)},
                                {x0, static_cast<int>(y0 + 0.11 * h)},
                                {x0 + w / 3, static_cast<int>(y0 + 0.11 * h)},
                                {x0 + (2 * w) / 3, static_cast<int>(y0 + 0.11 * h)}};
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        // Hiding before each hover makes every position check come from a fresh showing.
        popup.hide();
        HoverPortrait(p);
        ASSERT_TRUE(popup.isVisible());
        EXPECT_EQ(popup.pos(), expected[p]);
    }
    // After the loop the popup still shows the last player hovered, at position 3.
    EXPECT_EQ(popup.Inf[0]->text(), QStringLiteral("昵称bot3"));

    popup.hide();
    HoverPortrait(2);
    // Nine fields in order. The location keeps its markup as literal text, because every label is
    // set to plain text.
    const QStringList values = {"昵称bot2", "男", "<b>杭州</b>", "1234", "99.5",
                                "7",        "0",  "3",           "4"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(popup.Inf[static_cast<std::size_t>(i)]->text(), values[i]) << i;
        EXPECT_EQ(popup.Inf[static_cast<std::size_t>(i)]->textFormat(), Qt::PlainText);
    }
    // A player with no name counts as an empty seat.
    records().custom[3].name.clear();
    HoverPortrait(3);
    EXPECT_FALSE(popup.isVisible()) << "an empty seat shows nothing";
}

TEST_F(PanelsFlow, TheProfileFollowsThePointerAndGoesWhenItLeavesThePortrait) {
    SitDown();
    view::InformationPopup& popup = dialogs().Information;
    HoverPortrait(2);
    ASSERT_TRUE(popup.isVisible());
    const QPoint besideSeat2 = popup.pos();

    // Straight to another portrait: that player's profile, beside his seat.
    HoverPortrait(1);
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.Inf[0]->text(), QStringLiteral("昵称bot1"));
    EXPECT_NE(popup.pos(), besideSeat2);

    // A late leave of the portrait before does not take the new profile away.
    LeavePortrait(2);
    EXPECT_TRUE(popup.isVisible());
    // Off the portrait (out of the window, or anywhere but the table), gone.
    LeavePortrait(1);
    EXPECT_FALSE(popup.isVisible());
    HoverPortrait(1);
    EXPECT_TRUE(popup.isVisible()) << "back on the portrait, back again";
}

TEST_F(PanelsFlow, ThePanelButtonsToggleTheirPanelsAndHideOrOpenTheRest) {
    SitDown();
    PlayHand(600);
    view::ScorePanel& score = dialogs().Score;
    view::HeroPanel& hero = dialogs().Hero;
    score.hide();
    // The file's section 1 differs from what the panel last showed, so the panel's lines reveal
    // whether the record button reads the file.
    const std::string pinned =
        "[juNum:1]\n" + model::CountKey(0) + "=1\n" + model::LineKey(0, 0) + "=from the file\n";
    WriteHistory(pinned);

    Press(model::kRecordButton);
    EXPECT_TRUE(score.isVisible());
    EXPECT_EQ(panel().Lines(0), QStringList{"from the file"}) << "the latest hand is loaded";
    const QRect table = client->View().window.frameGeometry();
    // The score panel is centred on the table's frame, allowing 1 pixel for rounding.
    EXPECT_LE(std::abs(score.geometry().center().x() - table.center().x()), 1);
    Press(model::kRecordButton);
    EXPECT_FALSE(score.isVisible());

    Press(model::kHistoryButton);
    EXPECT_TRUE(hero.isVisible());
    Press(model::kHistoryButton);
    EXPECT_FALSE(hero.isVisible());
    // A locked button ignores the press, even when the press would hide its panel.
    records().table.buttonLocked[model::kHistoryButton] = true;
    Press(model::kHistoryButton);
    EXPECT_FALSE(hero.isVisible()) << "a locked button does nothing";

    Press(model::kRulesButton);
    EXPECT_TRUE(dialogs().frmRules.isVisible());
    Press(model::kRulesButton);
    EXPECT_FALSE(dialogs().frmRules.isVisible());
    // Opening and closing the rules window asks the desktop to open no address.
    EXPECT_TRUE(addresses.opened.empty());

    QSignalSpy pluginKeys(&client->View().window, &view::TableWindow::PluginKeyPressed);
    const std::initializer_list<QWidget*> windows = {
        &score, &hero, &dialogs().Talk, &dialogs().huifu, &dialogs().VosSet, &dialogs().frmRules};
    for (QWidget* w : windows) {
        w->show();
    }
    // The hide button hides all six windows and minimises the table. It also emits
    // PluginKeyPressed exactly once, with the value 112.
    Press(model::kHideButton);
    for (QWidget* w : windows) {
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
    EXPECT_TRUE(client->View().window.isMinimized());
    ASSERT_EQ(pluginKeys.count(), 1);
    EXPECT_EQ(pluginKeys[0][0].toInt(), 112);
}

// The panels never stand over the game: the next deal takes them away, the
// own turn too, and one opened during the own turn stays clear of the own
// hand and the turn's buttons.
TEST_F(PanelsFlow, ThePanelsStepAsideForTheNextHandAndTheOwnTurn) {
    SitDown();
    PlayHand(600);
    view::ScorePanel& score = dialogs().Score;
    view::HeroPanel& hero = dialogs().Hero;
    // Settling a hand shows the score panel by itself, so only the other two panels need a button
    // press.
    ASSERT_TRUE(score.isVisible()) << "the settlement shows the score panel";
    Press(model::kHistoryButton);
    ASSERT_TRUE(hero.isVisible());
    Press(model::kRulesButton);
    ASSERT_TRUE(dialogs().frmRules.isVisible());

    ReceiveDeal(ThirteenCards());
    EXPECT_FALSE(score.isVisible());
    EXPECT_FALSE(hero.isVisible());
    EXPECT_FALSE(dialogs().frmRules.isVisible());

    Press(model::kRecordButton);
    ASSERT_TRUE(score.isVisible());
    // The assert that follows, bid buttons offered at position 0, makes this the own bid turn.
    Receive(protocol::BuildBidState({2, 0, protocol::kBidCall, 1}));
    ASSERT_TRUE(displays().bidButtons.Offered(0));
    EXPECT_FALSE(score.isVisible()) << "the own bid turn takes the panel away";

    // Maps a widget's rectangle to global coordinates so that it compares with a panel's frame
    // geometry.
    const auto onScreen = [](const QWidget* w) {
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    };
    for (model::RoundButton button :
         {model::kRecordButton, model::kHistoryButton, model::kRulesButton}) {
        Press(button);
        QWidget* shown = button == model::kRecordButton    ? static_cast<QWidget*>(&score)
                         : button == model::kHistoryButton ? static_cast<QWidget*>(&hero)
                                                           : &dialogs().frmRules;
        ASSERT_TRUE(shown->isVisible());
        const QRect panel = shown->frameGeometry();
        for (view::ImageElement* b : elements().buttons.btnJiaofen) {
            // Only visible bid buttons count, since hidden ones cannot be covered.
            if (!b->isHidden()) {
                EXPECT_FALSE(panel.intersects(onScreen(b))) << shown->objectName().toStdString();
            }
        }
        EXPECT_FALSE(panel.intersects(onScreen(elements().cards.cardImage0[0])))
            << shown->objectName().toStdString() << " covers the own hand";
        // Closes the panel again so that each panel is checked on its own.
        Press(button);
    }
}

TEST_F(PanelsFlow, ThePanelsMoveByDraggingTheirSurfaceAndCloseByTheirPicture) {
    SitDown();
    // Builds the event at the global point, mapped into the target. A release carries no held
    // buttons; the other events carry b.
    const auto send = [](QWidget& target, QEvent::Type type, QPoint global, Qt::MouseButton b) {
        QMouseEvent event(type, QPointF(target.mapFromGlobal(global)), QPointF(global), b,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b),
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &event);
    };
    for (view::DialogWindow* panel :
         std::initializer_list<view::DialogWindow*>{&dialogs().Score, &dialogs().Hero}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        panel->move(200, 100);
        panel->show();
        QWidget& surface = panel->Background();
        const QPoint grip = panel->pos() + QPoint(30, 20);
        send(surface, QEvent::MouseButtonPress, grip, Qt::RightButton);
        // The moves are sent with no button held. A drag therefore follows from the earlier left
        // press, not from the move's button state.
        send(surface, QEvent::MouseMove, grip + QPoint(50, 50), Qt::NoButton);
        EXPECT_EQ(panel->pos(), QPoint(200, 100)) << "only the left button drags";
        send(surface, QEvent::MouseButtonRelease, grip, Qt::RightButton);

        send(surface, QEvent::MouseButtonPress, grip, Qt::LeftButton);
        send(surface, QEvent::MouseMove, grip + QPoint(40, -30), Qt::NoButton);
        send(surface, QEvent::MouseButtonRelease, grip + QPoint(40, -30), Qt::LeftButton);
        // The left drag by (40, -30) moves the panel from (200, 100) to (240, 70).
        EXPECT_EQ(panel->pos(), QPoint(240, 70));
        send(surface, QEvent::MouseMove, grip, Qt::NoButton);
        EXPECT_EQ(panel->pos(), QPoint(240, 70)) << "released: the panel stays";

        // Image1 is the panel's close picture.
        emit panel->findChild<view::ImageElement*>(QStringLiteral("Image1"))->Clicked();
        EXPECT_FALSE(panel->isVisible());
    }
}

// ResetTable clears the totals only when the hand counter is 0.
TEST_F(PanelsFlow, TheTableResetClearsTheTotalsOnlyBeforeTheVisitsFirstHand) {
    SitDown();
    PlayHand(600);
    QLabel* total = dialogs().Hero.sunScore[0];
    ASSERT_FALSE(total->text().isEmpty());
    game::ResetTable(client->Context());
    EXPECT_FALSE(total->text().isEmpty()) << "hand 1 settled";
    // With the counter at 0 the reset behaves as it would before the visit's first hand.
    records().settlement.handCounter = 0;
    game::ResetTable(client->Context());
    EXPECT_TRUE(total->text().isEmpty());
}

TEST_F(PanelsFlow, TheRulesButtonOpensTheRulesWindowWholeOverTheTableAndNoAddress) {
    SitDown();
    view::RulesWindow& rules = dialogs().frmRules;
    view::TableWindow& table = client->View().window;
    ASSERT_FALSE(rules.isVisible());

    Press(model::kRulesButton);
    ASSERT_TRUE(rules.isVisible());
    // The message is only built when the check fails, and then opened is not empty, so reading its
    // first address is valid.
    EXPECT_TRUE(addresses.opened.empty()) << addresses.opened[0].toString().toStdString();
    const QRect screen = table.screen()->availableGeometry();
    // The whole frame fits in the screen's available area and is centred on the table within 1
    // pixel.
    EXPECT_TRUE(screen.contains(rules.frameGeometry()));
    EXPECT_LE(std::abs(rules.geometry().center().x() - table.frameGeometry().center().x()), 1);
    // The text is longer than the window: it scrolls.
    EXPECT_GT(rules.scroller->widget()->sizeHint().height(), rules.scroller->height());
    EXPECT_EQ(rules.scroller->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // The close picture hides it, and the button opens it again.
    emit rules.Image1->Clicked();
    EXPECT_FALSE(rules.isVisible());
    Press(model::kRulesButton);
    EXPECT_TRUE(rules.isVisible());
    Press(model::kRulesButton);
    EXPECT_FALSE(rules.isVisible());
    EXPECT_TRUE(addresses.opened.empty());
}

} // namespace
} // namespace kesto::testing

#include "panels_flow_test.moc"
