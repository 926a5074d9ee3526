// The sample props plug-in loaded as the client loads it: QPluginLoader on
// the built module, every call reached by name through the meta-object
// system with the signatures of plugin/CALLS.md.

#include "core/protocol/message_buffer.h"
#include "core/protocol/message_types.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/messages/props_messages.h"

#include <QApplication>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QMetaMethod>
#include <QMetaObject>
#include <QPluginLoader>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using kesto::protocol::MessageBuffer;

// Copies exactly kMessageSize bytes from the buffer, the form Rec_MSG takes, whatever the built
// message's content length.
QByteArray Bytes(const MessageBuffer& m) {
    return QByteArray(reinterpret_cast<const char*>(m.data()),
                      static_cast<qsizetype>(kesto::protocol::kMessageSize));
}

// Every test loads the built module afresh and calls into it only through the meta-object system,
// the way the client reaches the plug-in.
class LoadedPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        loader = std::make_unique<QPluginLoader>(QStringLiteral(KESTO_PROPDLL_FILE));
        // The IID is checked before instance(), so a wrong module fails the test before any of its
        // code runs.
        ASSERT_EQ(loader->metaData().value(QStringLiteral("IID")).toString(),
                  QStringLiteral("VezeDerevu.PropDll"));
        object = loader->instance();
        ASSERT_NE(object, nullptr) << loader->errorString().toStdString();
    }
    // InitExit runs only when an instance exists, and always before unload, so the object is never
    // called after its module is gone.
    void TearDown() override {
        if (object != nullptr) {
            Call("InitExit(int)", Q_ARG(int, 1));
        }
        loader->unload();
    }

    // Finds the method by its exact signature, as the client does; the
    // arguments are Q_ARG(...) values.
    template <typename... Args>
    bool Invoke(const char* signature, QGenericReturnArgument result, Args... args) {
        // indexOfMethod needs the exact signature text; a missing method gives -1, which records a
        // failure and returns false without invoking anything.
        const int index = object->metaObject()->indexOfMethod(signature);
        EXPECT_GE(index, 0) << signature;
        // DirectConnection runs the call on the test thread, so the return value is filled in
        // before invoke returns.
        return index >= 0 && object->metaObject()->method(index).invoke(
                                 object, Qt::DirectConnection, result, args...);
    }
    template <typename... Args> bool Call(const char* signature, Args... args) {
        return Invoke(signature, QGenericReturnArgument(), args...);
    }

    // Returns false both when Initdll reports failure and when the call could not be made, since
    // ok starts false.
    bool Init(int displaySize = 1) {
        bool ok = false;
        EXPECT_TRUE(Invoke(
            "Initdll(QString,QString,QString,qulonglong,QString,int,int)", Q_RETURN_ARG(bool, ok),
            Q_ARG(QString, QStringLiteral("alice")), Q_ARG(QString, QStringLiteral("key")),
            Q_ARG(QString, QStringLiteral("DLL")), Q_ARG(qulonglong, 0),
            Q_ARG(QString, QStringLiteral("vuverovo")), Q_ARG(int, displaySize), Q_ARG(int, 0)));
        return ok;
    }
    // Introduces the test's own player, "alice", on the given seat mask at position 0.
    void Seat(int seatMask) { Introduce(QStringLiteral("alice"), seatMask, 0); }
    void Introduce(const QString& name, int seatMask, int position) {
        bool ok = false;
        EXPECT_TRUE(Invoke("SetUserinfo(QString,QString,int,int,bool,int,QString,QString)",
                           Q_RETURN_ARG(bool, ok), Q_ARG(QString, name), Q_ARG(QString, name),
                           Q_ARG(int, seatMask), Q_ARG(int, position), Q_ARG(bool, true),
                           Q_ARG(int, 1), Q_ARG(QString, QString()),
                           Q_ARG(QString, QStringLiteral("w1"))));
        EXPECT_TRUE(ok);
    }
    // Drains the plug-in's outgoing queue: CheckSendBuff gives the pending count, and GetSendBuff
    // gets the map it returned last time. The loop stops after 51 entries, so a plug-in that never
    // empties its queue cannot hang the test.
    std::vector<QVariantMap> Outputs() {
        std::vector<QVariantMap> out;
        QVariantMap carried;
        for (;;) {
            int pending = 0;
            Invoke("CheckSendBuff()", Q_RETURN_ARG(int, pending));
            if (pending <= 0) {
                break;
            }
            QVariantMap next;
            Invoke("GetSendBuff(QVariantMap)", Q_RETURN_ARG(QVariantMap, next),
                   Q_ARG(QVariantMap, carried));
            // Each returned map is passed back on the next GetSendBuff call, so the first call
            // gets an empty map.
            carried = next;
            out.push_back(carried);
            if (out.size() > 50) {
                break;
            }
        }
        return out;
    }
    QVariantMap Score() { return MapCall("GetScoreInfo()"); }
    // Yields an empty map when the method is missing or returns nothing, so a missing key reads as
    // zero or empty.
    QVariantMap MapCall(const char* signature) {
        QVariantMap value;
        Invoke(signature, Q_RETURN_ARG(QVariantMap, value));
        return value;
    }

    std::unique_ptr<QPluginLoader> loader;
    // Stays null if SetUp fails before instance(), which is why TearDown checks it.
    QObject* object = nullptr;
};

TEST_F(LoadedPlugin, DeclaresEveryCallWithItsExactSignature) {
    const char* calls[] = {
        "Initdll(QString,QString,QString,qulonglong,QString,int,int)",
        "GetBaoInfo()",
        "SetUserinfo(QString,QString,int,int,bool,int,QString,QString)",
        "ClearUser(int)",
        "Rec_MSG(QByteArray)",
        "InitShowEnd()",
        "InitShowNext(bool)",
        "rec_state(int,bool)",
        "CheckSendBuff()",
        "GetSendBuff(QVariantMap)",
        "GetScoreInfo()",
        "ShowGif(int,bool)",
        "setbankstate(int)",
        "SetKeyDown(int)",
        "ShowVrVideo(int,bool,int)",
        "FixBuffPos()",
        "UpdataMyProp(bool)",
        "InitExit(int)",
    };
    for (const char* call : calls) {
        // Each signature must resolve exactly, parameter types and spelling included, because the
        // client looks calls up by these strings.
        EXPECT_GE(object->metaObject()->indexOfMethod(call), 0) << call;
    }
}

TEST_F(LoadedPlugin, TreasureBoxLayoutHasTheShapesTheClientChecks) {
    struct Case {
        int displaySize;
        int centreX;
    };
    // Both display sizes run on the same loaded instance, so the second Initdll call must lay out
    // the boxes again. Display size 1 puts the open point's x at 512, and size 2 puts it at 400.
    for (const Case& c : {Case{1, 512}, Case{2, 400}}) {
        ASSERT_TRUE(Init(c.displaySize));
        const QVariantMap info = MapCall("GetBaoInfo()");
        EXPECT_TRUE(info.value("ok").toBool());
        const QVariantList places = info.value("boxPlaces").toList();
        // 30 values in all: the 15 boxes' lefts, then their 15 tops, each inside 0 to 1023.
        ASSERT_EQ(places.size(), 30);
        for (const QVariant& v : places) {
            EXPECT_GE(v.toInt(), 0);
            EXPECT_LT(v.toInt(), 1024);
        }
        // Lefts of boxes 0..14, then their tops: each group of five is a row.
        for (int group = 0; group < 3; ++group) {
            for (int k = 1; k < 5; ++k) {
                // For group 1 and k = 1, m = 6: box 6 must share box 5's top (places[21] ==
                // places[20]) and lie to its right (places[6] > places[5]).
                const int m = 5 * group + k;
                EXPECT_EQ(places[15 + m].toInt(), places[15 + m - 1].toInt()) << m;
                EXPECT_GT(places[m].toInt(), places[m - 1].toInt()) << m;
            }
        }
        EXPECT_EQ(info.value("openPoint").toList().value(0).toInt(), c.centreX);
        EXPECT_EQ(info.value("openPoint").toList().size(), 2);
        EXPECT_EQ(info.value("prizeTargets").toList().size(), 8);
        EXPECT_EQ(info.value("labelAnchor").toList().size(), 2);
        const QVariantList timing = info.value("timing").toList();
        ASSERT_EQ(timing.size(), 2);
        EXPECT_GT(timing[0].toInt(), 0);
        // The first timing value must be positive and the second at least 1.
        EXPECT_GE(timing[1].toInt(), 1);
        for (const char* picture : {"boxPicture", "prizePicture"}) {
            // Both pictures must decode as images; the box picture must also be exactly 60 by 48.
            const QImage image = QImage::fromData(info.value(picture).toByteArray());
            EXPECT_FALSE(image.isNull()) << picture;
        }
        EXPECT_EQ(QImage::fromData(info.value("boxPicture").toByteArray()).size(), QSize(60, 48));
        EXPECT_EQ(info.value("boxSize").toList().size(), 2);
        EXPECT_EQ(info.value("prizeSize").toList().size(), 2);
    }
}

TEST_F(LoadedPlugin, GreetsThenSaysHelloToTheServerForItsOwnSeat) {
    ASSERT_TRUE(Init());
    // Right after Initdll the queue holds only the greeting, a kind 0 text.
    auto first = Outputs();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].value("kind").toInt(), 0);
    EXPECT_EQ(first[0].value("text").toString(),
              QStringLiteral("道具已加载，点击【仓库】查看物品"));

    Seat(4);
    // Introducing the own seat queues one kind 2 output: a props hello to the server for seat mask
    // 4.
    auto hello = Outputs();
    ASSERT_EQ(hello.size(), 1u);
    EXPECT_EQ(hello[0].value("kind").toInt(), 2);
    const QByteArray bytes = hello[0].value("bytes").toByteArray();
    ASSERT_EQ(bytes.size(), 272);
    const MessageBuffer m(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), 272));
    EXPECT_EQ(m.Type(), kesto::protocol::kTypePropsB);
    EXPECT_EQ(m.SeatMask(), 4);
    EXPECT_EQ(kesto::protocol::PropsMessageKind(m), kesto::protocol::kPropsKindHello);
    EXPECT_EQ(kesto::protocol::ReadPropsRequestAccount(m), "alice");
    // The two bytes at offset 260 must be left zero by the plug-in.
    EXPECT_EQ(m.U16LE(260), 0) << "the session token bytes are the server's";
}

TEST_F(LoadedPlugin, ScoreInfoWaitsForTheHandsOutcomeAndCarriesThePrize) {
    ASSERT_TRUE(Init());
    Seat(1);
    // Drains the greeting and hello, so later outputs come only from the cases.
    Outputs();
    struct Case {
        const char* what;
        QByteArray message;
        int result;
        qlonglong coins;
        QString item;
    };
    kesto::protocol::PropsBoxOutcome round;
    round.round = true;
    round.handNumber = 3;
    round.prizeCoins = 270;
    round.prizeItem = "记牌器";
    round.coinsAfter = 10270;
    // A default outcome for hand 4, with no round flag, still completes a hand: result 1 with no
    // coins and no item.
    kesto::protocol::PropsBoxOutcome none;
    none.handNumber = 4;
    const QByteArray roundBytes = Bytes(kesto::protocol::BuildPropsBoxOutcome(1, round));
    // The cases run in order on one plug-in: "nothing yet", a truncated message and another seat's
    // outcome must all leave the result at 0.
    const Case cases[] = {
        {"nothing yet", {}, 0, 0, {}},
        {"too short", roundBytes.left(100), 0, 0, {}},
        {"for another seat", Bytes(kesto::protocol::BuildPropsBoxOutcome(2, round)), 0, 0, {}},
        {"a prize", roundBytes, 1, 270, QStringLiteral("记牌器")},
        {"no round", Bytes(kesto::protocol::BuildPropsBoxOutcome(1, none)), 1, 0, {}},
    };
    for (const Case& c : cases) {
        // The "nothing yet" case sends nothing and only reads the score.
        if (!c.message.isEmpty()) {
            Call("Rec_MSG(QByteArray)", Q_ARG(QByteArray, c.message));
        }
        const QVariantMap score = Score();
        EXPECT_EQ(score.value("result").toInt(), c.result) << c.what;
        if (c.result != 1) {
            continue;
        }
        EXPECT_EQ(score.value("coinWins").toList().value(0).toLongLong(), c.coins) << c.what;
        EXPECT_EQ(score.value("boxItems").toStringList().value(0), c.item) << c.what;
        // The first box name is "恭喜获得" only when coins were won; otherwise it is empty.
        EXPECT_EQ(score.value("boxNames").toStringList().value(0),
                  c.coins > 0 ? QStringLiteral("恭喜获得") : QString())
            << c.what;
        EXPECT_EQ(score.value("boxNames").toStringList().size(), 4) << c.what;
        // A second read straight after gives result 0, so each outcome is handed to the client
        // once.
        EXPECT_EQ(Score().value("result").toInt(), 0) << c.what << ": delivered once";
    }
    // The client's round shows the prize in the label a notice would take.
    for (const QVariantMap& out : Outputs()) {
        // The prize raises no kind 1 timed label, since the client's own round uses that label.
        EXPECT_NE(out.value("kind").toInt(), 1);
    }
}

TEST_F(LoadedPlugin, TheWarehouseOpensAsksForTheItemsAndListsThem) {
    ASSERT_TRUE(Init());
    Seat(2);
    Outputs();
    auto* plugin = object;
    Call("setbankstate(int)", Q_ARG(int, 0));
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Scans every top-level widget; the visible one named PropWarehouse is the warehouse that
        // setbankstate(0) opened.
        if (w->objectName() == QStringLiteral("PropWarehouse") && w->isVisible()) {
            window = w;
        }
    }
    ASSERT_NE(window, nullptr);
    auto asks = Outputs();
    ASSERT_EQ(asks.size(), 1u);
    const QByteArray bytes = asks[0].value("bytes").toByteArray();
    ASSERT_EQ(bytes.size(), 272);
    EXPECT_EQ(static_cast<unsigned char>(bytes[3]), kesto::protocol::kTypePropsB);
    // Byte 3 holds the message type and the low four bits of byte 6 hold the seat mask, here 2.
    EXPECT_EQ(static_cast<unsigned char>(bytes[6]) & 0x0F, 2);

    const QByteArray list =
        Bytes(kesto::protocol::BuildPropsItemList(2, {{"双倍卡", 2}, {"<b>改名卡</b>", 1}}));
    Call("Rec_MSG(QByteArray)", Q_ARG(QByteArray, list));
    QStringList shown;
    for (QLabel* label : window->findChildren<QLabel*>(QStringLiteral("PropWarehouseItem"))) {
        // With plain text format, "<b>" appears as written instead of turning the name bold; each
        // label reads "name × count".
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        shown << label->text();
    }
    EXPECT_EQ(shown,
              QStringList({QStringLiteral("双倍卡 × 2"), QStringLiteral("<b>改名卡</b> × 1")}));
    Call("setbankstate(int)", Q_ARG(int, 0)); // closes it again
    // Pending events are processed before visibility is checked again.
    QApplication::processEvents();
    (void)plugin;
    bool stillOpen = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        stillOpen =
            stillOpen || (w->objectName() == QStringLiteral("PropWarehouse") && w->isVisible());
    }
    EXPECT_FALSE(stillOpen);
}

// The props relays: news of another player's prize (from the server) and
// items shown, told as chat lines naming the player as the client introduced
// them; the warehouse's show button sends the item for the others.
TEST_F(LoadedPlugin, TellsOfOthersPrizesAndShownItemsAndShowsItsOwn) {
    ASSERT_TRUE(Init());
    Seat(1);
    // The test seat is mask 1; "北风" is introduced on mask 4, the seat that every relayed message
    // below names.
    Introduce(QStringLiteral("北风"), 4, 2);
    Outputs();
    MessageBuffer plainChat = kesto::protocol::BuildChatMessage({4, 0, 0, 0, "北风说道： hi"});
    struct Case {
        const char* what;
        MessageBuffer message;
        QString line; // empty: nothing told
        bool notice;  // also a timed label on the table
    };
    const MessageBuffer shown = kesto::protocol::BuildPropsItemShow(4, "<b>双倍卡</b>");
    const QString shownLine = QStringLiteral("【北风】展示了道具【<b>双倍卡</b>】");
    // A line is told only for a seat that was introduced and is not the own seat, and only for an
    // item with a name; a plain chat message is ignored. Only a shown item also raises a timed
    // label.
    const Case cases[] = {
        {"a prize with an item", kesto::protocol::BuildPropsPrizeNews(4, {120, "记牌器"}),
         QStringLiteral("【北风】开出宝箱：120 金币和【记牌器】"), false},
        {"a prize of coins", kesto::protocol::BuildPropsPrizeNews(4, {50, ""}),
         QStringLiteral("【北风】开出宝箱：50 金币"), false},
        {"an item shown", shown, shownLine, true},
        {"news of the own seat", kesto::protocol::BuildPropsPrizeNews(1, {120, ""}), {}, false},
        {"a seat nobody was introduced on",
         kesto::protocol::BuildPropsItemShow(8, "双倍卡"),
         {},
         false},
        {"an item without a name", kesto::protocol::BuildPropsItemShow(4, ""), {}, false},
        {"a chat line", plainChat, {}, false},
    };
    // With an empty line, nothing may be queued. Otherwise the chat line (kind 0) comes first,
    // followed, when a notice is expected, by a kind 1 label with the same text, 4 geometry values
    // and 5 style values.
    auto expectTold = [&](const QString& line, bool notice) {
        const auto told = Outputs();
        if (line.isEmpty()) {
            EXPECT_TRUE(told.empty());
            return;
        }
        // A failed ASSERT here returns only from the lambda; the loop goes on with the next case.
        ASSERT_EQ(told.size(), notice ? 2u : 1u);
        EXPECT_EQ(told[0].value("kind").toInt(), 0);
        EXPECT_EQ(told[0].value("text").toString(), line);
        if (notice) {
            EXPECT_EQ(told[1].value("kind").toInt(), 1);
            EXPECT_EQ(told[1].value("text").toString(), line);
            EXPECT_EQ(told[1].value("geometry").toList().size(), 4);
            EXPECT_EQ(told[1].value("style").toList().size(), 5);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Call("Rec_MSG(QByteArray)", Q_ARG(QByteArray, Bytes(c.message)));
        expectTold(c.line, c.notice);
    }
    // From the end of a hand until its settlement ran, the label may be the
    // treasure-box round's: a chat line only.
    Call("InitShowEnd()");
    Call("Rec_MSG(QByteArray)", Q_ARG(QByteArray, Bytes(shown)));
    expectTold(shownLine, false);
    // InitShowNext ends that stretch, so the same shown item raises its timed label again.
    Call("InitShowNext(bool)", Q_ARG(bool, false));
    Call("Rec_MSG(QByteArray)", Q_ARG(QByteArray, Bytes(shown)));
    expectTold(shownLine, true);

    // Reopens the warehouse, drains its item request and answers with the own seat's list, so the
    // show button has an item to send.
    Call("setbankstate(int)", Q_ARG(int, 0));
    Outputs();
    Call("Rec_MSG(QByteArray)",
         Q_ARG(QByteArray, Bytes(kesto::protocol::BuildPropsItemList(1, {{"双倍卡", 2}}))));
    QPushButton* show = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("PropWarehouse") && w->isVisible()) {
            show = w->findChild<QPushButton*>(QStringLiteral("PropWarehouseShow"));
        }
    }
    ASSERT_NE(show, nullptr);
    show->click();
    const auto sent = Outputs();
    // One click queues three outputs: the show message for the server (kind 2), the player's own
    // chat line, and a timed label (kind 1).
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].value("kind").toInt(), 2);
    const QByteArray bytes = sent[0].value("bytes").toByteArray();
    ASSERT_EQ(bytes.size(), 272);
    const MessageBuffer m(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), 272));
    EXPECT_EQ(m.SeatMask(), 1);
    EXPECT_EQ(kesto::protocol::ReadPropsItemShow(m), std::optional<std::string>("双倍卡"));
    EXPECT_EQ(sent[1].value("text").toString(), QStringLiteral("你展示了道具【双倍卡】"));
    EXPECT_EQ(sent[2].value("kind").toInt(), 1);
    // Closes the warehouse before TearDown calls InitExit.
    Call("setbankstate(int)", Q_ARG(int, 0));
}

} // namespace
