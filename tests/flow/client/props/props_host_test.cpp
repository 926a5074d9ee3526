// The props plug-in's host with the real client (offscreen): loading from the
// program folder on the player information, every output the plug-in hands
// back and the bad ones, each way the plug-in can fail, the settlement held
// back until the score information comes, and the shut-down. The plug-in is
// a recording one the tests script through the same library instance.

#include "client/props/props_host.h"
#include "client/session/leaving.h"
#include "client/view/dialogs/information_popup.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/message_types.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/messages/end_of_hand.h"
#include "core/protocol/messages/props_messages.h"
#include "tests/flow/client/game/game_fixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPluginLoader>
#include <QVariantList>
#include <stdexcept>

namespace kesto::testing {
namespace {

QVariantList Ints(std::initializer_list<int> values) {
    QVariantList list;
    for (int v : values) {
        list.push_back(v);
    }
    return list;
}

QVariantMap ValidBoxes() {
    QVariantList places;
    for (int m = 0; m < 30; ++m) {
        places.push_back(100 + m * 10);
    }
    return {{"ok", true},
            {"boxPlaces", places},
            {"openPoint", Ints({400, 300})},
            {"prizeTargets", Ints({1, 2, 3, 4, 5, 6, 7, 8})},
            {"labelAnchor", Ints({400, 200})},
            {"timing", Ints({100, 5})},
            {"boxPicture", QByteArray("GIF89a")},
            {"boxSize", Ints({40, 40})},
            {"prizePicture", QByteArray()},
            {"prizeSize", Ints({20, 20})}};
}

QVariantMap Output(int kind, const QString& text, QVariantList geometry = {},
                   QVariantList style = {}, QByteArray bytes = {}) {
    return {{"kind", kind},   {"text", text},   {"geometry", geometry},
            {"style", style}, {"bytes", bytes}, {"picture", QByteArray()}};
}

class PropsHostFlow : public GameFixture {
public:
    // Public: the tables of cases below prepare the fixture from lambdas.
    ~PropsHostFlow() override {
        client.reset();
        if (loader_) {
            loader_->unload();
        }
    }

    QString ToolsFolder() const {
        return QString::fromStdString(environment.programFolder) + "/plugin/tools/";
    }
    // The plug-in in the program folder, opened by the test as well: the
    // client gets the same root object, which the test scripts and reads.
    void Install(const QString& built = QStringLiteral(KESTO_RECORDING_PLUGIN)) {
        QDir().mkpath(ToolsFolder());
        const QString file = ToolsFolder() + "libPropDll.so";
        ASSERT_TRUE(QFile::copy(built, file));
        loader_ = std::make_unique<QPluginLoader>(file);
        plugin_ = loader_->instance();
        ASSERT_NE(plugin_, nullptr) << loader_->errorString().toStdString();
    }
    void InstallGarbage() {
        QDir().mkpath(ToolsFolder());
        QFile file(ToolsFolder() + "libPropDll.so");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    template <typename T> void Script(const char* method, const T& value) {
        ASSERT_TRUE(
            QMetaObject::invokeMethod(plugin_, method, Qt::DirectConnection,
                                      QArgument<T>(QMetaType::fromType<T>().name(), value)));
    }
    QStringList Recorded() {
        QStringList calls;
        EXPECT_TRUE(QMetaObject::invokeMethod(plugin_, "Recorded", Qt::DirectConnection,
                                              Q_RETURN_ARG(QStringList, calls)));
        return calls;
    }
    QStringList RecordedNamed(const QString& name) {
        return Recorded().filter(QRegularExpression("^" + name + "\\("));
    }
    void ClearRecorded() { QMetaObject::invokeMethod(plugin_, "ClearRecorded"); }

    void Seated() {
        SitDown();
        ASSERT_EQ(props().propsState, model::kPropsLoaded);
        ClearRecorded();
    }

    model::PropsState& props() { return records().props; }
    props::PropsHost& host() { return client->Props(); }
    QLabel* LbProp() { return elements().information.LbProp; }

    // A program folder of its own for each case: a library once loaded from
    // a path may stay in memory, so no two cases share one.
    void FreshProgramFolder() {
        client.reset();
        if (loader_) {
            loader_->unload();
            loader_.reset();
        }
        plugin_ = nullptr;
        caseRoots_.push_back(std::make_unique<QTemporaryDir>());
        environment.programFolder = TemporaryProgramFolder(*caseRoots_.back());
        NewClient();
    }

    std::unique_ptr<QPluginLoader> loader_;
    QObject* plugin_ = nullptr;
    QTemporaryDir workingFolder;
    std::vector<std::unique_ptr<QTemporaryDir>> caseRoots_;
};

TEST_F(PropsHostFlow, LoadsOnThePlayerInformationAndIntroducesEveryPlayer) {
    Install();
    SitDown();
    EXPECT_EQ(props().propsState, model::kPropsLoaded);
    EXPECT_TRUE(props().propsPolling);
    const QStringList calls = Recorded();
    ASSERT_EQ(calls.size(), 6);
    EXPECT_TRUE(calls[0].startsWith("Initdll(alice,k1,DLL,window,vuverovo,"))
        << calls[0].toStdString();
    EXPECT_TRUE(calls[0].endsWith(",0)"));
    EXPECT_EQ(calls[1], "GetBaoInfo()");
    EXPECT_EQ(calls[2], "SetUserinfo(昵称alice,alice,1,0,false,0,农民,m3)");
    EXPECT_EQ(calls[3], "SetUserinfo(昵称bot1,bot1,2,1,false,0,农民,m3)");
    EXPECT_EQ(calls[5], "SetUserinfo(昵称bot3,bot3,8,3,false,0,农民,m3)");
    EXPECT_FALSE(elements().buttons.Bank->isHidden());
    EXPECT_TRUE(elements().information.ImgProp[0]->isHidden());
}

// The box data decide between a plug-in with and without the round; every
// field out of shape means no boxes.
TEST_F(PropsHostFlow, BoxDataOutOfShapeMeansNoBoxes) {
    struct Case {
        const char* name;
        const char* field;
        QVariant value;
        std::int16_t state;
    };
    QVariantList places29 = ValidBoxes()["boxPlaces"].toList();
    places29.removeLast();
    QVariantList farPlace = ValidBoxes()["boxPlaces"].toList();
    farPlace[7] = 10001;
    const Case cases[] = {
        {"valid", "ok", true, model::kPropsWithBoxes},
        {"not offered", "ok", false, model::kPropsLoaded},
        {"29 places", "boxPlaces", places29, model::kPropsLoaded},
        {"place out of range", "boxPlaces", farPlace, model::kPropsLoaded},
        {"zero steps", "timing", Ints({100, 0}), model::kPropsLoaded},
        {"short target list", "prizeTargets", Ints({1, 2, 3}), model::kPropsLoaded},
        {"text for a list", "openPoint", QString("400,300"), model::kPropsLoaded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::PropsState fresh;
        records().props = fresh;
        QVariantMap info = ValidBoxes();
        info[c.field] = c.value;
        if (!plugin_) {
            Install();
            LogIn();
        }
        Script("SetBaoInfo", info);
        ASSERT_TRUE(host().LoadProps());
        EXPECT_EQ(props().propsState, c.state);
        EXPECT_EQ(host().BoxImages().size(), c.state == model::kPropsWithBoxes ? 15u : 1u);
        for (view::ImageElement* image : host().BoxImages()) {
            EXPECT_TRUE(image->isHidden());
            EXPECT_FALSE(image->isEnabled());
        }
    }
}

TEST_F(PropsHostFlow, ActsOnEachKindOfOutputAndIgnoresBadOnes) {
    Install();
    Seated();
    QByteArray message(272, '\0');
    message[3] = static_cast<char>(protocol::kTypePropsB);
    message[100] = 0x5A;

    // kind 0: a chat line
    Script("QueueOutput", Output(0, "宝箱开了"));
    Step();
    QListWidget* history = client->View().dialogs.Talk.Text1;
    ASSERT_GT(history->count(), 0);
    EXPECT_EQ(history->item(history->count() - 1)->text(), "宝箱开了");
    // kind 0, over-long: cut before it reaches the chat
    const int before = history->count();
    Script("QueueOutput", Output(0, QString(5000, QChar(u'长'))));
    Step();
    int shown = 0;
    for (int i = before; i < history->count(); ++i) {
        shown += static_cast<int>(history->item(i)->text().count(QChar(u'长')));
    }
    EXPECT_GT(shown, 0);
    EXPECT_LE(shown, props::kMaxPluginText);

    // kind 1 with 3 geometry entries: nothing; with 4: the timed label
    Script("QueueOutput", Output(1, "标签", Ints({100, 20, 5})));
    Step();
    EXPECT_TRUE(LbProp()->isHidden());
    Script("QueueOutput",
           Output(1, "<b>标签</b>", Ints({120, 30, 50, 60}), Ints({200, 2, 12, 0x0000FF, 2})));
    Step();
    EXPECT_FALSE(LbProp()->isHidden());
    EXPECT_EQ(LbProp()->text(), "<b>标签</b>");
    EXPECT_EQ(LbProp()->textFormat(), Qt::PlainText);
    EXPECT_EQ(LbProp()->geometry(), QRect(50, 60, 120, 30));
    EXPECT_EQ(LbProp()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(host().TimerProp().Interval(), 200);
    host().TimerProp().Fire();
    EXPECT_FALSE(LbProp()->isHidden());
    host().TimerProp().Fire();
    EXPECT_TRUE(LbProp()->isHidden());
    EXPECT_FALSE(host().TimerProp().IsRunning());

    // kind 2: 272 bytes go to the server unchanged, 271 do not
    socket.sent.clear();
    Script("QueueOutput", Output(2, "", {}, {}, message.left(271)));
    Script("QueueOutput", Output(2, "", {}, {}, message));
    Step(4);
    ASSERT_EQ(socket.SentMessages().size(), 1u);
    EXPECT_EQ(Bytes(socket.SentMessages()[0]), message);

    // kind 3: a whisper to position 2; "7" names nobody
    QLineEdit* input = elements().chat.Chat;
    input->clear();
    Script("QueueOutput", Output(3, "7"));
    Step();
    EXPECT_TRUE(input->text().isEmpty());
    Script("QueueOutput", Output(3, "2.2"));
    Step();
    EXPECT_TRUE(input->text().contains("昵称bot2")) << input->text().toStdString();

    // kind 5: the profile of position 1; kind 9 is nobody's
    Script("QueueOutput", Output(9, "1"));
    Step();
    EXPECT_FALSE(client->View().dialogs.Information.isVisible());
    Script("QueueOutput", Output(5, "1"));
    Step();
    EXPECT_TRUE(client->View().dialogs.Information.isVisible());
    EXPECT_EQ(props().propsState, model::kPropsLoaded);
}

TEST_F(PropsHostFlow, KeyOutputPressesTheKeyOnTheTable) {
    Install();
    Seated();
    client->View().window.setFocus();
    Script("QueueOutput", Output(4, "114"));
    Step();
    // F3 on the table surface goes back to the plug-in as its key.
    EXPECT_EQ(RecordedNamed("SetKeyDown"), QStringList{"SetKeyDown(114)"});
}

// Each way the plug-in fails leaves it disabled and the hand dealt.
TEST_F(PropsHostFlow, AFailingPlugInIsDisabledAndTheHandGoesOn) {
    struct Case {
        const char* name;
        std::function<void(PropsHostFlow&)> prepare;
    };
    const Case cases[] = {
        {"library that does not load", [](PropsHostFlow& t) { t.InstallGarbage(); }},
        {"Initdll throws",
         [](PropsHostFlow& t) {
             t.Install();
             t.Script("SetThrowingCall", QString("Initdll"));
         }},
        {"SetUserinfo throws",
         [](PropsHostFlow& t) {
             t.Install();
             t.Script("SetThrowingCall", QString("SetUserinfo"));
         }},
        {"SetUserinfo refuses",
         [](PropsHostFlow& t) {
             t.Install();
             t.Script("SetUserAnswer", false);
         }},
        {"CheckSendBuff throws",
         [](PropsHostFlow& t) {
             t.Install();
             t.Script("SetThrowingCall", QString("CheckSendBuff"));
         }},
        {"CheckSendBuff missing",
         [](PropsHostFlow& t) { t.Install(QStringLiteral(KESTO_LACKING_PLUGIN)); }},
        {"only in the working folder",
         [](PropsHostFlow& t) {
             QDir().mkpath(t.workingFolder.path() + "/plugin/tools");
             QFile::copy(KESTO_RECORDING_PLUGIN,
                         t.workingFolder.path() + "/plugin/tools/libPropDll.so");
             QDir::setCurrent(t.workingFolder.path());
         }},
    };
    const QString startFolder = QDir::currentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshProgramFolder();
        c.prepare(*this);
        SitDown();
        Step(2);
        EXPECT_EQ(props().propsState, model::kPropsDisabled);
        EXPECT_FALSE(props().propsPolling);
        ReceiveDeal(ThirteenCards());
        EXPECT_TRUE(records().table.handInProgress);
        QDir::setCurrent(startFolder);
    }
}

TEST_F(PropsHostFlow, InitdllRefusalIsTriedAgainAtTheNextPlayerInformation) {
    Install();
    Script("SetInitAnswer", false);
    LogIn();
    Receive(protocol::BuildPlayerInfo(Player("alice", 0, 0)));
    EXPECT_EQ(props().propsState, model::kPropsNotLoaded);
    EXPECT_FALSE(props().propsPolling);
    Script("SetInitAnswer", true);
    Receive(protocol::BuildPlayerInfo(Player("bot1", 1, 0)));
    EXPECT_EQ(props().propsState, model::kPropsLoaded);
    EXPECT_EQ(RecordedNamed("Initdll").size(), 2);
}

// What reaches the plug-in from the table: each event and the one call it
// must make.
TEST_F(PropsHostFlow, TableEventsReachThePlugIn) {
    Install();
    Seated();
    struct Case {
        const char* name;
        std::function<void()> act;
        QString expected;
    };
    const Case cases[] = {
        {"warehouse button", [this] { emit elements().buttons.Bank->Clicked(); },
         "setbankstate(0)"},
        {"round button 5", [this] { emit elements().buttons.AnNiu[5]->Clicked(); },
         "setbankstate(2)"},
        {"Esc on the table", [this] { emit client->View().window.EscapePressed(); },
         "setbankstate(2)"},
        {"F4 for the plug-in", [this] { emit client->View().window.PluginKeyPressed(115); },
         "SetKeyDown(115)"},
        {"table restored", [this] { emit client->View().window.Restored(); }, "FixBuffPos()"},
        {"message type nobody handles", [this] { Receive(protocol::MessageBuffer::OfType(77, 1)); },
         "Rec_MSG(272,77)"},
        {"props message 44", [this] { Receive(protocol::BuildPropsMessage(44, 1, 3)); },
         "Rec_MSG(272,44)"},
        {"chat relay of kind 260",
         [this] {
             protocol::MessageBuffer relay = protocol::MessageBuffer::OfType(19, 2);
             relay.SetU32BE(protocol::kChatKindByte, protocol::kChatKindPropsRelayB);
             Receive(relay);
         },
         "Rec_MSG(272,19)"},
        {"hover on the props element",
         [this] {
             QEvent enter(QEvent::Enter);
             QCoreApplication::sendEvent(elements().information.Proponeself, &enter);
         },
         "ShowVrVideo(0,true,0)"},
        {"leaving through the exit dialog", [this] { client->Props().LeavingByExitDialog(); },
         "UpdataMyProp(false)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRecorded();
        c.act();
        EXPECT_EQ(Recorded(), QStringList{c.expected});
    }
}

class PropsSettlementFlow : public PropsHostFlow {
protected:
    void EndHand() { Receive(protocol::BuildEndOfHand(CoinsEndOfHand({300, -100, -100, -100}))); }
    QVariantMap Score(int result) {
        return {{"result", result},
                {"settlementTexts", QStringList{"道具|加成", "", "", ""}},
                {"coinWins", QVariantList{5.0, 0.0, 0.0, 1.5}},
                {"boxNames", QStringList{"a", "b", "c", "d"}},
                {"boxItems", QStringList{"", "", "", ""}}};
    }
};

TEST_F(PropsSettlementFlow, SettlementWaitsForTheScoreInformation) {
    Install();
    Seated();
    ReceiveDeal(ThirteenCards());
    EXPECT_EQ(RecordedNamed("InitShowNext"), QStringList{"InitShowNext(true)"});
    Receive(protocol::BuildPropsMessage(protocol::kTypePropsScore, 1, 0));
    EXPECT_TRUE(props().scoreReady);
    EXPECT_EQ(RecordedNamed("Rec_MSG"), QStringList{"Rec_MSG(272,46)"});
    Script("SetScoreInfo", Score(0));
    EndHand();
    EXPECT_TRUE(records().settlement.settlementPending);
    EXPECT_EQ(props().scoreWaitPhase, 1);
    EXPECT_EQ(RecordedNamed("InitShowEnd").size(), 1);
    Step(3);
    EXPECT_TRUE(records().settlement.settlementPending);
    EXPECT_EQ(records().settlement.handCounter, 0);

    Script("SetScoreInfo", Score(1));
    Step();
    EXPECT_FALSE(records().settlement.settlementPending);
    EXPECT_FALSE(props().scoreReady);
    EXPECT_EQ(records().settlement.handCounter, 1);
    // The delivered lines reached the score panel.
    QStringList panel;
    for (int list = 0; list < 4; ++list) {
        panel += client->Displays().settlementPanel.Lines(list);
    }
    EXPECT_TRUE(panel.join('\n').contains("加成")) << panel.join('\n').toStdString();
    EXPECT_EQ(props().boxNames[3], "d");
    EXPECT_EQ(props().scoreWaitPhase, 2);
    EXPECT_EQ(RecordedNamed("InitShowNext").last(), "InitShowNext(false)");
}

TEST_F(PropsSettlementFlow, PlugInFailingWhileTheSettlementWaitsSettlesTheHand) {
    Install();
    Seated();
    ReceiveDeal(ThirteenCards());
    Receive(protocol::BuildPropsMessage(protocol::kTypePropsScore, 1, 0));
    EndHand();
    ASSERT_TRUE(records().settlement.settlementPending);
    Script("SetThrowingCall", QString("GetScoreInfo"));
    Step();
    EXPECT_EQ(props().propsState, model::kPropsDisabled);
    EXPECT_FALSE(records().settlement.settlementPending);
    EXPECT_EQ(records().settlement.handCounter, 1);
}

// An end of the hand that the plug-in held back fails only when it is settled
// at last, from the tick: the client ends through its exit path (exit 6),
// exactly as for a message that fails at once. An exception must never
// unwind into Qt's event loop.
TEST_F(PropsSettlementFlow, AHeldSettlementThatFailsEndsTheClientThroughTheExitPath) {
    Install();
    Seated();
    ReceiveDeal(ThirteenCards());
    Receive(protocol::BuildPropsMessage(protocol::kTypePropsScore, 1, 0));
    EndHand();
    ASSERT_TRUE(records().settlement.settlementPending) << "the plug-in holds it";
    // Whatever fails inside the settlement (a damaged block of remaining
    // cards, the history): here the history's hook.
    client->Context().hooks.recordHand = [](int) { throw std::runtime_error("cannot settle"); };
    Script("SetScoreInfo", Score(1));
    const int restores = lobby.restores;
    EXPECT_TERMINATES(Step(), session::ExitCode::HandlerFailure);
    EXPECT_EQ(lobby.restores, restores + 1) << "the lobby comes back first";
}

// The plug-in going away in the middle of its treasure-box round: the saved
// end of the hand is settled once, at that moment, unless the table itself
// goes (the client closes, or the player leaves it).
TEST_F(PropsSettlementFlow, APlugInGoneDuringItsRoundSettlesTheHandOnce) {
    enum class End { ShutDown, ThrowingCall, ClientCloses, PlayerLeaves };
    struct Case {
        const char* name;
        End end;
        int settled;
    };
    const Case cases[] = {
        {"shut down, as for a reconnection", End::ShutDown, 1},
        {"a call that throws", End::ThrowingCall, 1},
        {"the client closes", End::ClientCloses, 0},
        {"the player leaves the table", End::PlayerLeaves, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshProgramFolder();
        Install();
        Script("SetBaoInfo", ValidBoxes());
        SitDown();
        // Every settlement records the hand: counted here, since leaving the
        // table starts the hand numbers again.
        int settlements = 0;
        std::function<void(int)>& recordHand = client->Context().hooks.recordHand;
        recordHand = [&settlements, record = recordHand](int hand) {
            ++settlements;
            if (record) {
                record(hand);
            }
        };
        ASSERT_EQ(props().propsState, model::kPropsWithBoxes);
        ReceiveDeal(ThirteenCards());
        Receive(protocol::BuildPropsMessage(protocol::kTypePropsScore, 1, 0));
        Script("SetScoreInfo", Score(1));
        EndHand();
        Step();
        ASSERT_TRUE(props().round.boxCountdownRunning);
        ASSERT_TRUE(props().round.holdsSettlement);
        ASSERT_EQ(settlements, 0);

        switch (c.end) {
        case End::ShutDown:
            host().ShutDownProps(0);
            break;
        case End::ThrowingCall:
            Script("SetThrowingCall", QString("CheckSendBuff"));
            Step();
            break;
        case End::ClientCloses:
            host().ShutDownProps(1);
            break;
        case End::PlayerLeaves:
            session::ResetSession(client->Context());
            break;
        }
        EXPECT_EQ(settlements, c.settled);
        EXPECT_FALSE(props().round.holdsSettlement);
        EXPECT_FALSE(records().settlement.settlementPending);
        // Nothing of the round is left to settle the hand a second time.
        Step(200);
        host().TimerProp().Fire();
        EXPECT_EQ(settlements, c.settled);
        EXPECT_TRUE(LbProp()->isHidden());
    }
}

// A lost connection: the plug-in hears of it and its display goes while the
// connection is brought back.
TEST_F(PropsHostFlow, ALostConnectionTellsThePlugInAndShutsItsDisplayDown) {
    Install();
    Seated();
    socket.connected = false;
    emit socket.ClosedByPeer();
    Step(2);
    EXPECT_EQ(Recorded(), (QStringList{"rec_state(3,false)", "InitExit(0)"}));
    EXPECT_EQ(props().propsState, model::kPropsNotLoaded);
}

// The table closes while the settlement waits for the plug-in: the plug-in
// is shut down once that settlement has run, not before.
TEST_F(PropsSettlementFlow, ATableClosedWhileTheSettlementWaitsShutsThePlugInDownAfterIt) {
    Install();
    Seated();
    ReceiveDeal(ThirteenCards());
    Receive(protocol::BuildPropsMessage(protocol::kTypePropsScore, 1, 0));
    EndHand();
    ASSERT_EQ(props().scoreWaitPhase, 1);
    props().closeAfterSettlement = true; // what a table-closed message sets now
    Step();
    EXPECT_EQ(RecordedNamed("InitExit"), QStringList{}) << "the settlement still waits";
    Script("SetScoreInfo", Score(1));
    Step();
    EXPECT_EQ(records().settlement.handCounter, 1);
    EXPECT_EQ(RecordedNamed("InitExit"), QStringList{"InitExit(0)"});
    EXPECT_EQ(props().propsState, model::kPropsNotLoaded);
    EXPECT_FALSE(props().closeAfterSettlement);
}

// Closing the client shuts the plug-in down for good.
TEST_F(PropsHostFlow, ClosingTheClientShutsThePlugInDownForGood) {
    Install();
    Seated();
    host().Close();
    EXPECT_EQ(Recorded(), QStringList{"InitExit(1)"});
    EXPECT_FALSE(host().Calls().HasObject());
}

TEST_F(PropsHostFlow, ShutDownClearsTheDisplayAndALaterLoadStartsAgain) {
    Install();
    Seated();
    Script("QueueOutput", Output(1, "标签", Ints({120, 30, 50, 60}), Ints({200, 5})));
    Step();
    ASSERT_FALSE(LbProp()->isHidden());
    host().ShutDownProps(0);
    EXPECT_EQ(RecordedNamed("InitExit"), QStringList{"InitExit(0)"});
    EXPECT_EQ(props().propsState, model::kPropsNotLoaded);
    EXPECT_FALSE(props().propsPolling);
    EXPECT_TRUE(LbProp()->isHidden());
    EXPECT_FALSE(host().TimerProp().IsRunning());
    Receive(protocol::BuildPlayerInfo(Player("bot1", 1, 0)));
    EXPECT_EQ(props().propsState, model::kPropsLoaded);
    EXPECT_EQ(RecordedNamed("Initdll").size(), 1);
}

} // namespace
} // namespace kesto::testing
