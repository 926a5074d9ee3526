// The chat at a seated table: lines out through the send gate, whispers by
// the portraits, stock phrases from the phrase window, and what arrives: the
// chat window, the message strip, the blinking chat button, the bubbles and
// the phrase voices. The local player sits at seat 0, so seat k is screen
// position k.

#include "client/chat/speech_bubbles.h"
#include "client/chat/table_chat.h"
#include "client/session/system_messages.h"
#include "client/sound/sound_system.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/pictures/picture_table.h"
#include "client/view/widgets/image_element.h"
#include "client/view/widgets/picture_buttons.h"
#include "core/protocol/gbk.h"
#include "core/protocol/messages/chat_message.h"
#include "tests/flow/client/game/game_fixture.h"
#include "tests/unit/client/sound/sound_test_files.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <fstream>

namespace kesto::testing {
namespace {

// These are written to chat.ini as [Phrase1] and [Phrase2]. Phrase numbers in messages count from
// 1, so list 2 number 2 is the second entry here.
const std::vector<std::string> kList1 = {"大家好！", "快点吧，等得花儿都谢了！"};
const std::vector<std::string> kList2 = {"打得好！", "再见！"};

// This fixture seats the local player at seat 0 and gives the client a scratch install that holds
// the phrase file.
class ChatFlow : public GameFixture {
protected:
    ChatFlow() {
        // The phrase file and programFolder are in place before NewClient, so the client is
        // created against this install.
        WritePhraseFile();
        environment.programFolder = install.ProgramFolder();
        NewClient();
    }

    void SetUp() override {
        // Each test starts seated after four steps. Everything sent so far is cleared, so SentChat
        // sees only the test's own traffic.
        SitDown();
        Step(4);
        socket.sent.clear();
    }

    void WritePhraseFile() {
        std::filesystem::create_directories(install.ProgramFolder());
        std::string text;
        const std::vector<std::string>* lists[] = {&kList1, &kList2};
        // For kList1 this writes "[Phrase1]", then "num=2", then keys 1 and 2, each line ending in
        // CR LF.
        for (int l = 0; l < 2; ++l) {
            text += "[Phrase" + std::to_string(l + 1) +
                    "]\r\nnum=" + std::to_string(lists[l]->size()) + "\r\n";
            for (std::size_t k = 0; k < lists[l]->size(); ++k) {
                text += std::to_string(k + 1) + "=" + (*lists[l])[k] + "\r\n";
            }
        }
        // The settings files are GBK on disk.
        std::ofstream(std::filesystem::path(install.ProgramFolder()) / "chat.ini", std::ios::binary)
            << protocol::Utf8ToGbk(text);
    }

    chat::TableChat& chat() { return client->Chat(); }
    QLineEdit* input() { return elements().chat.Chat; }
    QListWidget* history() { return client->View().dialogs.Talk.Text1; }
    QString LastHistoryLine() {
        // Returns an empty string when the history is empty.
        return history()->count() ? history()->item(history()->count() - 1)->text() : QString();
    }
    // The list items of the last line shown: a long line wraps, its
    // following items indented by a space.
    std::vector<const QListWidgetItem*> LastLineItems() {
        std::vector<const QListWidgetItem*> items;
        // Walks back over continuation items, those that start with a space; item 0 is never
        // treated as one. With an empty history i starts at -1 and nothing is collected.
        int i = history()->count() - 1;
        while (i > 0 && history()->item(i)->text().startsWith(QLatin1Char(' '))) {
            --i;
        }
        for (; i >= 0 && i < history()->count(); ++i) {
            items.push_back(history()->item(i));
        }
        return items;
    }
    QString LastLine() {
        QString line;
        for (const QListWidgetItem* item : LastLineItems()) {
            // The first item is taken whole, and each continuation drops its leading space, which
            // undoes the wrap.
            line += line.isEmpty() ? item->text() : item->text().mid(1);
        }
        return line;
    }

    void Enter(const QString& line) {
        // Appends rather than replaces, so a whisper prefix already in the field is kept.
        input()->setText(input()->text() + line);
        chat().OnEnter();
    }

    // The chat messages that went out since the last look.
    std::vector<protocol::ChatMessage> SentChat() {
        // Stepping first lets anything the client queued go out. Clearing afterwards means the
        // next call sees only newer messages.
        Step(4);
        std::vector<protocol::ChatMessage> out;
        for (const protocol::MessageBuffer& m : socket.SentMessages()) {
            if (m.Type() == protocol::kTypeChat) {
                out.push_back(protocol::ReadChatMessage(m));
            }
        }
        socket.sent.clear();
        return out;
    }

    static protocol::MessageBuffer Line(int seat, const std::string& text, int target = 0,
                                        int list = 0, int number = 0) {
        protocol::ChatMessage c;
        // Seat k becomes mask 1<<k, so seat 3 gives 8, and seat -1 gives mask 0, a line with no
        // sender. target is a mask as well: 1 is the local seat 0, 4 is seat 2.
        c.senderSeatMask = seat < 0 ? 0 : static_cast<std::uint8_t>(1u << seat);
        c.whisperTarget = static_cast<std::uint8_t>(target);
        c.phraseList = static_cast<std::uint8_t>(list);
        c.phraseNumber = static_cast<std::uint8_t>(number);
        c.text = text;
        return protocol::BuildChatMessage(c);
    }

    sound::test::ScratchInstall install;
};

TEST_F(ChatFlow, EnterIsHeldBackFor800MillisecondsTheSendButtonIsNot) {
    // Goes out with the local sender mask 1 and the nickname prefix that the client adds.
    Enter(QStringLiteral("hi"));
    auto sent = SentChat();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "昵称alice说道： hi");
    EXPECT_EQ(sent[0].senderSeatMask, 1);
    EXPECT_EQ(sent[0].whisperTarget, 0);

    // Inside the 800 ms hold this Enter sends nothing, leaves a notice in the history and still
    // empties the field.
    Enter(QStringLiteral("again"));
    EXPECT_TRUE(SentChat().empty());
    EXPECT_EQ(LastHistoryLine(), QStringLiteral("（发送消息太快！）"));
    EXPECT_TRUE(input()->text().isEmpty());

    // The send button is not held back, so both lines go out one right after the other.
    for (const char* line : {"one", "two"}) {
        input()->setText(QString::fromUtf8(line));
        chat().OnSendButton();
    }
    sent = SentChat();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].text, "昵称alice说道： two");

    // Firing the chat timer by hand ends the hold without waiting for it.
    chat().TimerChat().Fire();
    Enter(QStringLiteral("later"));
    EXPECT_EQ(SentChat().size(), 1u);
}

TEST_F(ChatFlow, APortraitStartsAWhisperToItsSeat) {
    emit elements().seats.Tou[2]->Clicked();
    EXPECT_EQ(input()->text(), QStringLiteral("你对昵称bot2说 ："));
    input()->setText(input()->text() + QStringLiteral("see you"));
    // Another portrait: the old prefix goes, the typed text stays.
    emit elements().seats.Tou[3]->Clicked();
    EXPECT_EQ(input()->text(), QStringLiteral("你对昵称bot3说 ：see you"));
    chat().OnEnter();
    auto sent = SentChat();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "see you");
    // The prefix is stripped from the text, and the target is seat 3's mask, 1<<3 = 8.
    EXPECT_EQ(sent[0].whisperTarget, 8);

    // Only the prefix: nothing goes.
    chat().TimerChat().Fire();
    emit elements().seats.Tou[1]->Clicked();
    chat().OnEnter();
    EXPECT_TRUE(SentChat().empty());
}

TEST_F(ChatFlow, ReceivedLinesAreFilteredPlainOneLineAndBlinkTheChatButton) {
    session::ClearSystemMessages(elements().chat.Sysmsg[0]);
    session::ClearSystemMessages(elements().chat.Sysmsg[1]);
    // The line carries markup and an embedded newline. The expected text turns the newline into a
    // space and drops the final word.
    Receive(Line(1, "昵称bot1说道： <b>hi</b>\n[系统] fake shit"));
    const QString shown = QStringLiteral("昵称bot1说道： <b>hi</b> [系统] fake ");
    // Wrapped at the list's width, the following lines indented by a space;
    // the line break inside the text makes no line of its own.
    QString joined;
    for (int i = 0; i < history()->count(); ++i) {
        const QString part = history()->item(i)->text();
        EXPECT_FALSE(part.contains(QLatin1Char('\n')));
        joined += i == 0 ? part : part.mid(1);
    }
    EXPECT_EQ(joined, shown);
    EXPECT_EQ(session::FirstSystemMessage(elements().chat.Sysmsg[0]), shown);
    // Plain text format, so the markup is shown as characters and not rendered.
    EXPECT_EQ(elements().chat.Sysmsg[0]->textFormat(), Qt::PlainText);

    // The chat button blinks for 8 steps of 8 ticks and ends normal.
    view::PictureButtons& round = client->View().window.RoundButtons();
    const view::ButtonPictures pictures = round.States().Pictures(model::kChatWindowButton);
    EXPECT_TRUE(client->Transport().timers.IsArmed(net::Slot::ChatBlink));
    // Step(8) brings the first change, to the hover picture. After 8 * 8 more steps the timer is
    // disarmed and the normal picture is back.
    Step(8);
    EXPECT_EQ(elements().buttons.AnNiu[model::kChatWindowButton]->PictureId(), pictures.hover);
    Step(8 * 8);
    EXPECT_FALSE(client->Transport().timers.IsArmed(net::Slot::ChatBlink));
    EXPECT_EQ(elements().buttons.AnNiu[model::kChatWindowButton]->PictureId(), pictures.normal);

    // Whispers name both sides, the local player as "你"; the strip moves up.
    Receive(Line(2, "psst", 1));
    EXPECT_EQ(LastLine(), QStringLiteral("【悄悄话】昵称bot2对你说道： psst"));
    // Seat -1 sends mask 0. The newest line takes strip 1, and the whisper moves up to strip 0.
    Receive(Line(-1, "系统消息"));
    EXPECT_EQ(session::FirstSystemMessage(elements().chat.Sysmsg[0]),
              QStringLiteral("【悄悄话】昵称bot2对你说道： psst"));
    EXPECT_EQ(session::FirstSystemMessage(elements().chat.Sysmsg[1]), QStringLiteral("系统消息"));
}

TEST_F(ChatFlow, WhispersSentOrReceivedLookDifferentFromPublicLines) {
    Receive(Line(1, "昵称bot1说道： 大家好"));
    const QListWidgetItem* publicLine = history()->item(history()->count() - 1);
    struct Case {
        const char* what;
        int sender;
        int target;
        const char* text;
        const char* shown;
    };
    // Targets are masks: 1 is seat 0, 4 is seat 2 and 2 is seat 1. The own case is seat 0
    // whispering to seat 2.
    const Case cases[] = {
        {"received", 2, 1, "<i>psst</i>", "【悄悄话】昵称bot2对你说道： <i>psst</i>"},
        {"own, back from the server", 0, 4, "来吗", "【悄悄话】你对昵称bot2说道： 来吗"},
        {"between two others", 3, 2, "嘘", "【悄悄话】昵称bot3对昵称bot1说道： 嘘"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Receive(Line(c.sender, c.text, c.target));
        EXPECT_EQ(LastLine(), QString::fromUtf8(c.shown)) << "plain text, marked";
        for (const QListWidgetItem* whisper : LastLineItems()) {
            // Every wrapped item of a whisper has a colour different from the public line's.
            EXPECT_NE(whisper->foreground().color(), publicLine->foreground().color());
        }
        EXPECT_EQ(session::FirstSystemMessage(elements().chat.Sysmsg[1]),
                  QString::fromUtf8(c.shown));
    }
    EXPECT_FALSE(publicLine->text().contains(QStringLiteral("悄悄话")));
}

TEST_F(ChatFlow, OwnLinesComeBackWithYouAndDoNotBlink) {
    // Sender mask 1 is the local seat, so the line shows the local form instead of the nickname
    // and the blink timer stays off.
    Receive(Line(0, "昵称alice说道： 我来了"));
    EXPECT_EQ(LastHistoryLine(), QStringLiteral("你说道： 我来了"));
    EXPECT_FALSE(client->Transport().timers.IsArmed(net::Slot::ChatBlink));
}

TEST_F(ChatFlow, AStockPhraseShowsItsBubbleAndIsSpokenInTheSpeakersVoice) {
    // The voice file name is seat 3's voice slot, then 00, then 0201, which matches list 2 number
    // 1 sent below.
    const std::string slot = records().custom[3].voiceSlot;
    ASSERT_FALSE(slot.empty());
    const std::string voice = install.AddSound("common/pk/v" + slot + "00" + "0201.wav", 0.5);

    Receive(Line(3, "昵称bot3说道： 打得好！", 0, 2, 1));
    chat::SpeakBox* box = chat().Bubbles().Window(3);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("speakbox"));
    EXPECT_EQ(box->property("tag").toString(), QStringLiteral("speak3"));
    EXPECT_EQ(box->labPhrase->text(), QStringLiteral("打得好！"));
    EXPECT_EQ(box->pos(), chat().Bubbles().PlaceOf(3));
    // The played voice is checked only when a sound device could be opened.
    if (client->Sound().DeviceOpen()) {
        EXPECT_EQ(std::filesystem::weakly_canonical(client->Sound().VoiceNowPlaying(3)),
                  std::filesystem::weakly_canonical(voice));
    }

    // The same seat again: the same window, the fade from the start.
    for (int i = 0; i < 40; ++i) {
        box->FadeStep();
    }
    EXPECT_GT(box->Opacity(), 200);
    Receive(Line(3, "昵称bot3说道： 再见！", 0, 2, 2));
    EXPECT_EQ(chat().Bubbles().Window(3), box);
    EXPECT_EQ(box->labPhrase->text(), QStringLiteral("再见！"));
    EXPECT_EQ(box->Opacity(), 0);

    // A number the local list lacks: the line, no bubble.
    Receive(Line(2, "昵称bot2说道： ???", 0, 1, 9));
    EXPECT_EQ(chat().Bubbles().Window(2), nullptr);
    EXPECT_EQ(LastHistoryLine(), QStringLiteral("昵称bot2说道： ???"));
}

TEST_F(ChatFlow, AFadedBubbleIsHiddenWhereItStoodUntilTheNextPhrase) {
    Receive(Line(3, "昵称bot3说道： 打得好！", 0, 2, 1));
    chat::SpeakBox* box = chat().Bubbles().Window(3);
    ASSERT_NE(box, nullptr);
    const QPoint place = box->pos();
    // The loop is capped at 2000 steps, so a fade that never ends fails the assertion instead of
    // hanging.
    for (int i = 0; i < 2000 && box->Fading(); ++i) {
        box->FadeStep();
    }
    ASSERT_FALSE(box->Fading());
    EXPECT_FALSE(box->isVisible()) << "hidden, not moved out of view";
    EXPECT_EQ(box->pos(), place);

    Receive(Line(3, "昵称bot3说道： 再见！", 0, 2, 2));
    EXPECT_TRUE(box->isVisible());
    // The next phrase shows the same window again at its seat's place.
    EXPECT_EQ(box->pos(), chat().Bubbles().PlaceOf(3));
}

TEST_F(ChatFlow, NoBubbleWhileTheTableIsMinimisedAndNoneAfterItComesBack) {
    Receive(Line(1, "昵称bot1说道： 大家好！", 0, 1, 1));
    ASSERT_NE(chat().Bubbles().Window(1), nullptr);
    client->View().window.showMinimized();
    chat().OnMinimised();
    // Minimising hides the existing bubble. A phrase that arrives meanwhile gets only its history
    // line.
    EXPECT_FALSE(chat().Bubbles().Window(1)->isVisible());
    Receive(Line(2, "昵称bot2说道： 大家好！", 0, 1, 1));
    EXPECT_EQ(chat().Bubbles().Window(2), nullptr);
    EXPECT_EQ(LastHistoryLine(), QStringLiteral("昵称bot2说道： 大家好！"));

    client->View().window.showNormal();
    chat().OnRestored();
    // Restoring neither brings the old bubble back nor restarts its fade.
    EXPECT_FALSE(chat().Bubbles().Window(1)->isVisible());
    EXPECT_FALSE(chat().Bubbles().Window(1)->Fading());
}

TEST_F(ChatFlow, ThePhraseWindowSendsADoubleClickedPhraseThroughTheGate) {
    // Opening on list 2 shows only List2, which holds kList2's two entries.
    chat().TogglePhraseWindow(2);
    view::PhraseWindow& huifu = client->View().dialogs.huifu;
    EXPECT_TRUE(huifu.isVisible());
    EXPECT_FALSE(huifu.List1->isVisible());
    ASSERT_EQ(huifu.List2->count(), 2);
    EXPECT_EQ(huifu.List2->item(1)->text(), QStringLiteral("再见！"));

    Enter(QStringLiteral("first"));
    // Index 1 goes out as phrase number 2, counted from 1, even right after a typed line, and the
    // phrase window closes.
    chat().SendPhrase(2, 1);
    const auto sent = SentChat();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].text, "昵称alice说道： 再见！");
    EXPECT_EQ(sent[1].phraseList, 2);
    EXPECT_EQ(sent[1].phraseNumber, 2);
    EXPECT_FALSE(huifu.isVisible());
}

TEST_F(ChatFlow, DialectAnnouncementsSetTheSpeakersDialect) {
    struct Case {
        std::uint32_t id;
        const char* text;
    };
    // These announcements are for seat mask 4, which is seat 2. 7 and 123 become four-digit text,
    // 0 gives 0010, and 1000 leaves the earlier 0123 in place.
    for (const Case c : {Case{7, "0007"}, Case{0, "0010"}, Case{123, "0123"}, Case{1000, "0123"}}) {
        Receive(protocol::BuildDialectAnnouncement(4, c.id));
        EXPECT_EQ(records().custom[2].dialectId, c.text) << c.id;
    }
}

TEST_F(ChatFlow, TheBubbleWindowIsShapedLikeItsPicture) {
    view::PictureCatalogue catalogue;
    const QImage picture =
        catalogue.NamedPixmap(QString::fromLatin1(view::pictures::kSpeakBox1.data())).toImage();
    ASSERT_FALSE(picture.isNull());
    const QRegion shape = chat::RegionFromPicture(picture);
    // Transparent corners fall outside the shape and the middle lies inside it.
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_TRUE(shape.contains(QPoint(picture.width() / 2, picture.height() / 2)));

    // An opaque top-left pixel makes its colour transparent everywhere; the
    // last column never counts.
    QImage square(6, 3, QImage::Format_ARGB32);
    // The red top-left pixel makes red transparent, so only the blue pixels could count. (5,2)
    // lies in column 5 of a 6-wide image, the last column, so the region is the single pixel
    // (2,1).
    square.fill(Qt::red);
    square.setPixel(2, 1, qRgb(0, 0, 255));
    square.setPixel(5, 2, qRgb(0, 0, 255));
    const QRegion runs = chat::RegionFromPicture(square);
    EXPECT_EQ(runs, QRegion(QRect(2, 1, 1, 1)));
}

} // namespace
} // namespace kesto::testing
